// The flame and frost particle stream: where it comes from, how long its particles live,
// and that its systems and types never pile up, whatever the player switches to.
#include "weapons/weapon_effect.h"
#include "weapons_world.h"

namespace {

using namespace weapons_fixture;

class StreamEffect : public WeaponsWorld {
protected:
    StreamEffect() { place(obj_index::obj_player, 320, 240); }
    obj_weapon_effect_creator* effect() {
        return gm::first_of<obj_weapon_effect_creator>(obj_index::obj_weapon_effect_creator);
    }
    // What the player's Step does once the stream has stopped.
    static void end_stream() {
        if (gm::part_system_exists(myglobal.ps)) gm::part_system_destroy(myglobal.ps);
        gm::instance_destroy(obj_index::obj_weapon_effect_creator);
    }
    // The particles emitted in the last step: they have not moved yet.
    static std::vector<gm::ParticleView> newest(int n) {
        std::vector<gm::ParticleView> all;
        gm::part_system_particles(myglobal.ps, all);
        return {all.end() - std::min<long>(n, static_cast<long>(all.size())), all.end()};
    }
};

}  // namespace

TEST_F(StreamEffect, TheEmitterSitsFiftyPixelsTowardThePointer) {
    const struct {
        gm::real mouse_x, mouse_y;
        gm::real at_x, at_y;
    } cases[] = {
        {320, 240, 370, 240},    // on the player: to the right
        {420, 240, 370, 240},
        {320, 440, 320, 290},    // below
        {1000, 240, 370, 240},   // far away: still 50 pixels out
        {340, 240, 330, 240},    // exactly 20 pixels away: the halfway point, 10 out
    };
    myglobal.weapon_using = 3;
    make(obj_index::obj_weapon_effect_creator, 320, 240);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mouse_x.v * 1000 + c.mouse_y.v);
        gm::feed_mouse_move(c.mouse_x, c.mouse_y);
        steps(1);
        for (const gm::ParticleView& p : newest(2)) {
            EXPECT_NEAR(p.x, c.at_x.v, 1e-9);
            EXPECT_NEAR(p.y, c.at_y.v, 1e-9);
        }
    }
}

TEST_F(StreamEffect, TwoParticlesAStepLivingTwentyToFortySteps) {
    for (int row : {3, 4}) {
        SCOPED_TRACE(row);
        myglobal.weapon_using = row;
        make(obj_index::obj_weapon_effect_creator, 320, 240);
        steps(1);
        EXPECT_EQ(gm::part_particles_count(myglobal.ps), 2);
        steps(19);
        EXPECT_EQ(gm::part_particles_count(myglobal.ps), 40);   // none has lived 20 steps yet
        steps(60);
        const int live = gm::part_particles_count(myglobal.ps);
        EXPECT_GT(live, 40);   // lives of 20 to 40 steps: between 40 and 80 live
        EXPECT_LE(live, 80);
        end_stream();
        steps(1);
    }
}

TEST_F(StreamEffect, EachStreamHasItsColoursAdditiveAndFadingOut) {
    const struct {
        int row;
        int first_colour;
    } cases[] = {{3, 65535}, {4, 16777088}};
    for (const auto& c : cases) {
        myglobal.weapon_using = c.row;
        make(obj_index::obj_weapon_effect_creator, 320, 240);
        steps(1);
        const auto fresh = newest(1);
        ASSERT_EQ(fresh.size(), 1u);
        EXPECT_EQ(fresh[0].colour, c.first_colour);
        EXPECT_EQ(fresh[0].alpha, 1);
        EXPECT_TRUE(fresh[0].additive);
        EXPECT_EQ(fresh[0].shape, gm::pt_shape_sphere);
        end_stream();
        steps(1);
    }
}

TEST_F(StreamEffect, OnlyAThrowerMakesAStream) {
    myglobal.weapon_using = 1;
    make(obj_index::obj_weapon_effect_creator, 320, 240);
    steps(5);
    EXPECT_EQ(gm::part_system_count(), 0);
    EXPECT_EQ(effect()->built_row(), 0);
}

TEST_F(StreamEffect, ShotsTurnTheStreamOfTheirOwnWeaponOnly) {
    myglobal.weapon_using = 3;
    gm::feed_mouse_move(420, 240);               // the emitter 50 pixels right of the player
    place(obj_index::obj_crosshair, 320, 140);   // the aim: straight up
    make(obj_index::obj_weapon_effect_creator, 320, 240);
    make(obj_index::obj_projectile_frostthrower, 320, 240);   // the other thrower's shot
    steps(2);
    // Particles still leave at 62 to 90 degrees: those of the first step have drifted right.
    const auto before = newest(4);
    ASSERT_EQ(before.size(), 4u);
    for (int k = 0; k < 2; ++k) EXPECT_GT(before[static_cast<size_t>(k)].x, 370 + 1e-6);
    make(obj_index::obj_projectile_flamethrower, 320, 240);
    steps(2);
    const auto after = newest(4);
    ASSERT_EQ(after.size(), 4u);
    for (int k = 0; k < 2; ++k) {   // emitted after the flame shot, moved one step: straight up
        EXPECT_NEAR(after[static_cast<size_t>(k)].x, 370, 1e-6);
        EXPECT_LT(after[static_cast<size_t>(k)].y, 240);
    }
}

TEST_F(StreamEffect, SwitchingThrowersRebuildsTheStreamAndNothingLeaks) {
    const int types_before = gm::part_type_count();
    for (int stream = 0; stream < 100; ++stream) {
        myglobal.weapon_using = stream % 2 ? 4 : 3;
        make(obj_index::obj_weapon_effect_creator, 320, 240);
        steps(3);
        // Switched while live: the stream is rebuilt in the other thrower's colours.
        myglobal.weapon_using = stream % 2 ? 3 : 4;
        steps(1);
        ASSERT_EQ(effect()->built_row(), myglobal.weapon_using.to_int());
        EXPECT_EQ(gm::part_system_count(), 1);
        EXPECT_EQ(gm::part_type_count(), types_before + 1);
        EXPECT_GT(gm::part_particles_count(myglobal.ps), 0);
        // A weapon that is no thrower leaves the stream where it is.
        myglobal.weapon_using = 5;
        steps(1);
        EXPECT_EQ(gm::part_system_count(), 1);
        end_stream();
        steps(1);
        ASSERT_EQ(gm::part_system_count(), 0) << stream;
        ASSERT_EQ(gm::part_type_count(), types_before) << stream;
        ASSERT_EQ(gm::part_particles_total(), 0) << stream;
    }
    EXPECT_EQ(myglobal.ps, -1);
    EXPECT_EQ(myglobal.pt_flamethrower, -1);
    EXPECT_EQ(myglobal.pt_frostthrower, -1);
}

TEST_F(StreamEffect, RenewingReplacesEveryEffectByOneAtTheOrigin) {
    myglobal.weapon_using = 3;
    renew_weapon_effects();
    ASSERT_EQ(count(obj_index::obj_weapon_effect_creator), 1);
    EXPECT_EQ(effect()->x, 0);
    const int first = effect()->id;
    make(obj_index::obj_weapon_effect_creator, 50, 50);
    renew_weapon_effects();
    EXPECT_EQ(count(obj_index::obj_weapon_effect_creator), 2);
    gm::for_each(obj_index::obj_weapon_effect_creator, [first](gm::Instance& e) {
        EXPECT_NE(e.id, first);
        EXPECT_EQ(e.x, 0);
    });
    steps(1);
    gm::instance_destroy(obj_index::obj_weapon_effect_creator);
    EXPECT_EQ(gm::part_system_count(), 0);
    EXPECT_EQ(gm::part_type_count(), 0);
}
