// Firing on a real floor with the real player: streams that come and go without leaving
// particle systems or types behind, a switch between the throwers in mid-stream, and a floor
// torn down with everything its weapons set flying.
#include "../frontend/play_world.h"
#include "level/generator/restart_level.h"
#include "runtime/particles.h"
#include "weapons/weapon_effect.h"

namespace {

class Firing : public PlayWorld {
protected:
    void SetUp() override {
        PlayWorld::SetUp();
        gm::set_renderer(nullptr);   // the logic only: nothing is drawn
        // With both throwers collected, one notch of the mouse wheel can go from row 3 to row 4
        // and back.
        myglobal.weapon_collected = 1;
        myglobal.obj_flamethrower_collected = 1;
        myglobal.obj_frostthrower_collected = 1;
    }
    static int live(int obj) { return gm::instance_number(obj); }
};

}  // namespace

// A hundred streams run in the small weapons room; twenty here keep the floor's run short.
TEST_F(Firing, StreamsLeaveNoParticleSystemsTypesOrParticles) {
    // The later checks compare with plain 0 and 1, so the floor itself must start with no systems
    // or types.
    const int systems = gm::part_system_count(), types = gm::part_type_count();
    EXPECT_EQ(systems, 0);
    EXPECT_EQ(types, 0);
    for (int s = 0; s < 20; ++s) {
        // Even rounds use row 3 and odd rounds row 4, ten streams each, so a leftover of either
        // kind shows up.
        const int row = s % 2 ? 4 : 3;
        myglobal.weapon_using = row;
        gm::feed_mouse_button(gm::mb_left, true);
        step(3);
        ASSERT_EQ(live(obj_index::obj_weapon_effect_creator), 1) << s;
        EXPECT_EQ(gm::part_system_count(), 1);
        EXPECT_EQ(gm::part_type_count(), 1);
        EXPECT_GT(gm::part_particles_total(), 0);
        gm::feed_mouse_button(gm::mb_left, false);
        // The creator may outlive the release while its stream fades, so it gets up to 120 steps.
        // The loop stops early once it is gone, and the assertion after it fails if it is not.
        for (int i = 0; i < 120 && live(obj_index::obj_weapon_effect_creator) > 0; ++i) step();
        ASSERT_EQ(live(obj_index::obj_weapon_effect_creator), 0) << s;
        // These are assertions because a leftover system or type would falsify the counts of every
        // later round.
        ASSERT_EQ(gm::part_system_count(), 0) << s;
        ASSERT_EQ(gm::part_type_count(), 0) << s;
        ASSERT_EQ(gm::part_particles_total(), 0) << s;
    }
}

TEST_F(Firing, SwitchingBetweenFlameAndFrostInMidStreamIsSafe) {
    myglobal.weapon_using = 3;
    // The button stays down through all twenty switches, so the stream is not ended by a release
    // in between.
    gm::feed_mouse_button(gm::mb_left, true);
    for (int s = 0; s < 20; ++s) {
        step(2);
        // Round 0 turns the wheel by 1, from row 3 to 4, and round 1 by -1, back to 3. After
        // twenty rounds row 3 is selected again.
        gm::feed_mouse_wheel(s % 2 ? -1 : 1);   // 3 -> 4 -> 3 ...
        step(1);
        ASSERT_EQ(live(obj_index::obj_weapon_effect_creator), 1) << s;
        // One step after the notch the creator must already be built for the new row. The
        // assertion above makes sure there is one to read.
        EXPECT_EQ(gm::first_of<obj_weapon_effect_creator>(obj_index::obj_weapon_effect_creator)->built_row(),
                  myglobal.weapon_using.to_int());
        // Still one system and one type after a switch: those of the old row must be freed, not
        // left beside the new ones.
        EXPECT_EQ(gm::part_system_count(), 1);
        EXPECT_EQ(gm::part_type_count(), 1);
    }
    gm::feed_mouse_button(gm::mb_left, false);
    for (int i = 0; i < 120 && live(obj_index::obj_weapon_effect_creator) > 0; ++i) step();
    EXPECT_EQ(gm::part_system_count(), 0);
    EXPECT_EQ(gm::part_type_count(), 0);
}

TEST_F(Firing, TearingTheFloorDownTakesEverythingTheWeaponsSetFlying) {
    const gm::Instance* player = gm::first_of(obj_index::obj_player);
    ASSERT_NE(player, nullptr);
    const gm::real x = player->x, y = player->y;
    myglobal.weapon_using = 3;
    gm::feed_mouse_button(gm::mb_left, true);
    step(3);
    // The release is fed but not stepped, so the creator and its particles are still live when the
    // floor is torn down.
    gm::feed_mouse_button(gm::mb_left, false);
    ASSERT_EQ(live(obj_index::obj_weapon_effect_creator), 1);
    // The flame shots are not in this list, since the stream makes its own; they are checked
    // separately below.
    const int flying[] = {obj_index::obj_projectile_pistol, obj_index::obj_projectile_rpg,
                          obj_index::obj_projectile_timedbomb, obj_index::obj_projectile_shrapnal_timedbomb,
                          obj_index::obj_chuckee, obj_index::obj_shrapnal, obj_index::obj_explosion,
                          obj_index::obj_big_explosion};
    // No step runs between here and the checks, so none of these can end by its own flight or
    // animation: what is gone was removed by restart_level.
    for (int obj : flying) gm::instance_create_depth(x, y, -10, obj);
    // Without live particles at this point, the zero expected after the teardown would prove
    // nothing.
    EXPECT_GT(gm::part_particles_total(), 0);
    restart_level();
    for (int obj : flying) EXPECT_EQ(live(obj), 0) << obj;
    EXPECT_EQ(live(obj_index::obj_projectile_flamethrower), 0);
    EXPECT_EQ(live(obj_index::obj_weapon_effect_creator), 0);
    EXPECT_EQ(gm::part_system_count(), 0);
    EXPECT_EQ(gm::part_type_count(), 0);
    EXPECT_EQ(gm::part_particles_total(), 0);
    EXPECT_NE(gm::first_of(obj_index::obj_player), nullptr);   // the next floor is there
}

TEST_F(Firing, APistolShotLeavesThePlayerForTheCrosshair) {
    myglobal.weapon_using = 1;
    step(1);   // the crosshair is made
    const gm::Instance* crosshair = gm::first_of(obj_index::obj_crosshair);
    ASSERT_NE(crosshair, nullptr);
    gm::feed_mouse_button(gm::mb_left, true);
    // One step with the button down is enough to fire, and the shot is read before another step
    // could end its flight.
    step(1);
    gm::feed_mouse_button(gm::mb_left, false);
    const gm::Instance* shot = gm::first_of(obj_index::obj_projectile_pistol);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->speed(), 15);
}
