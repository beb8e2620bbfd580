// The impact objects: how each is entered, how long it shows and what it hurts.
#include "weapons/impacts.h"
#include "weapons/hit_rule.h"
#include "assets/sprite_index.h"
#include "weapons_world.h"

namespace {

using namespace weapons_fixture;

// Each test gets an impact object either by changing another instance or by making it outright,
// then follows it by id, because a lookup by id gives nullptr once the instance is gone.
class Explosions : public WeaponsWorld {
protected:
    // A stand-in that becomes obj as a projectile would, moving at 3 pixels per step and
    // animating at pace 1.
    gm::Instance* changed(int obj, bool perform_events) {
        gm::Instance& mover = *at(make(obj_index::obj_player, 100, 100));
        mover.sprite_index = spr::spr_rocket;
        mover.set_speed(3);
        mover.set_direction(90);
        // Pace 1 and speed 3 differ from what the impact objects set for themselves (pace 0.5, and
        // speed 0 for the big one), so a test can tell whether the events ran.
        mover.image_speed = 1;
        return change_into(mover, obj, perform_events);
    }
    // Steps until the instance is gone; the number of steps it lived.
    int lifetime(int id) {
        int n = 0;
        // The cap turns an explosion that does not end into a wrong count of 500 instead of a
        // hang. An id that is already gone gives 0.
        while (at(id) && n < 500) {
            steps(1);
            ++n;
        }
        return n;
    }
};

}  // namespace

TEST_F(Explosions, HowEachIsEnteredAndHowLongItShows) {
    struct entry_case {
        int object;
        bool perform_events;
        gm::real pace, speed;
        int frames;   // of its sprite; it lives two steps per frame at its own pace
        int lifetime;
    };
    // The frame counts come from the sprites, so the expected lifetimes follow them: 8 frames
    // would last 16 steps at pace 0.5 and 8 steps at pace 1.
    const int small = static_cast<int>(gm::sprite_get_number(spr::spr_explosion_small).v);
    const int big = static_cast<int>(gm::sprite_get_number(spr::spr_explosion_big).v);
    const entry_case cases[] = {
        {obj_index::obj_noexplosion, true, 0, 0, 0, 0},
        {obj_index::obj_noexplosion, false, 0, 0, 0, 0},
        {obj_index::obj_explosion, true, 0.5, 3, small, small * 2},
        {obj_index::obj_explosion, false, 1, 3, small, small},     // keeps the old pace and motion
        {obj_index::obj_big_explosion, true, 0.5, 0, big, big * 2},   // stands where it was
        {obj_index::obj_big_explosion, false, 1, 3, big, big},
    };
    for (const entry_case& c : cases) {
        SCOPED_TRACE(std::to_string(c.object) + (c.perform_events ? " with events" : " without"));
        gm::Instance* inst = changed(c.object, c.perform_events);
        // The id is taken from the returned pointer before any step runs. For obj_noexplosion the
        // lookup by that id already fails here.
        const int id = inst->id;
        if (c.lifetime == 0) {
            EXPECT_EQ(at(id), nullptr);   // gone at the change, never drawn
            continue;
        }
        ASSERT_NE(at(id), nullptr);
        EXPECT_EQ(inst->image_speed, c.pace);
        EXPECT_EQ(inst->speed(), c.speed);
        EXPECT_EQ(inst->sprite_index, c.object == obj_index::obj_explosion ? spr::spr_explosion_small : spr::spr_explosion_big);
        // This comes last because it steps until the instance is gone, after which inst must not
        // be read.
        EXPECT_EQ(lifetime(id), c.lifetime);
    }
    // A frame count of 0 would send the explosion cases down the gone-at-once branch above, so the
    // counts themselves need a lower bound.
    EXPECT_GE(small, 8);
    EXPECT_GE(big, 12);
}

TEST_F(Explosions, TheSmallOneHurtsTheFirstEnemyItTouchesAndGoes) {
    struct hurt_case {
        int row;
        gm::real health_after;
    };
    // Row 1 takes 2 of 10 health, row 2 takes all 10 and row 0 takes none. The explosion goes in
    // all three cases, so its end does not depend on damage being dealt.
    for (const hurt_case c : {hurt_case{1, 8}, hurt_case{2, 0}, hurt_case{0, 10}}) {
        SCOPED_TRACE(c.row);
        myglobal.weapon_using = c.row;
        test_enemy& first = enemy_at(200, 200);
        // Both enemies stand on the same spot, so only the order in which they were made separates
        // them, and the first one made takes the hit.
        test_enemy& second = enemy_at(200, 200);
        test_friend& bystander = friend_at(200, 200);
        const int id = make(obj_index::obj_explosion, 216, 216);
        steps(1);
        EXPECT_EQ(at(id), nullptr);
        EXPECT_EQ(first.myhealth, c.health_after);
        EXPECT_EQ(second.myhealth, 10);
        EXPECT_EQ(bystander.myhealth, 10);
        // Survivors would be older than the next case's enemies and would take the hit in place of
        // its first.
        gm::instance_destroy(obj_index::obj_enemy_parent);
        gm::instance_destroy(obj_index::obj_goodguy_room1);
        steps(1);
    }
}

TEST_F(Explosions, TheBigOneHurtsNothing) {
    // Row 2 deals 10, as the test above shows, so a hit by mistake would empty the enemy's health.
    myglobal.weapon_using = 2;
    test_enemy& enemy = enemy_at(200, 200);
    make(obj_index::obj_big_explosion, 216, 216);
    // With at least 12 frames at pace 0.5 the explosion lives 24 steps or more, so after 10 it is
    // still there and has had time to hurt.
    steps(10);
    EXPECT_EQ(enemy.myhealth, 10);
    EXPECT_EQ(count(obj_index::obj_big_explosion), 1);
}

TEST_F(Explosions, AnEnemyThatDiesExplodesAndTheExplosionEnds) {
    // A walker does not animate (its pace is 0) and may stand on a late frame of its sprite.
    test_enemy& enemy = enemy_at(300, 300);
    enemy.image_speed = 0;
    enemy.image_index = 40;
    // The change must set both frame and pace: with the enemy's pace of 0 kept, the explosion
    // would stay on one frame and not reach its end.
    gm::Instance* explosion = become_death_explosion(enemy);
    const int id = explosion->id;
    EXPECT_EQ(explosion->object_index, obj_index::obj_explosion);
    EXPECT_EQ(explosion->image_index, 0);
    EXPECT_EQ(explosion->image_speed, 0.5);
    EXPECT_EQ(explosion->x, 300);
    EXPECT_EQ(lifetime(id), 2 * static_cast<int>(gm::sprite_get_number(spr::spr_explosion_small).v));
}

TEST_F(Explosions, AChangedInstanceOnAFrameItsNewSpriteLacksStartsAtTheFirst) {
    gm::Instance& mover = *at(make(obj_index::obj_player, 100, 100));
    mover.sprite_index = spr::spr_explosion_big;
    mover.image_index = 14;
    // No events are performed, so the return to frame 0 comes from the change itself.
    gm::Instance* small = mover.instance_change(obj_index::obj_explosion, false);
    EXPECT_EQ(small->image_index, 0);
    small->image_index = 3;
    // Frame 3 exists in both sprites, so this change keeps it: the reset is only for a frame the
    // new sprite lacks.
    gm::Instance* big = small->instance_change(obj_index::obj_big_explosion, false);
    EXPECT_EQ(big->image_index, 3);
}

TEST_F(Explosions, TheObjectsThatStandForNothingGoAsTheyAreMade) {
    for (int obj : {obj_index::obj_nobullet, obj_index::obj_noweapon}) {
        SCOPED_TRACE(obj);
        // Making these objects must not use up a random number, or later random results would
        // shift.
        const uint64_t draws = gm::random_draw_count();
        const int id = make(obj, 100, 100);
        // The caller still gets a real id, though the instance behind it is already gone.
        EXPECT_NE(id, gm::noone);
        EXPECT_EQ(at(id), nullptr);
        EXPECT_EQ(gm::random_draw_count(), draws);
    }
}
