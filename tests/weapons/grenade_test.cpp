// The Chucker: charging and throwing, the grenade's faked flight, landing, countdown and
// burst, and the shrapnel's flashes and explosions.
#include "runtime/maths.h"
#include "weapons/chucker_hand.h"
#include "weapons/grenade.h"
#include "weapons_world.h"

namespace {

using namespace weapons_fixture;

class Chucker : public WeaponsWorld {
protected:
    Chucker() {
        myglobal.weapon_using = 6;
        place(obj_index::obj_player, 100, 240);
        place(obj_index::obj_crosshair, 300, 240);
    }
    obj_chucker_hand& hand() {
        if (auto* h = gm::first_of<obj_chucker_hand>(obj_index::obj_chucker_hand)) return *h;
        return *gm::find<obj_chucker_hand>(make(obj_index::obj_chucker_hand, 100, 240));
    }
    void hold_right(int n) {
        gm::feed_mouse_button(gm::mb_right, true);
        steps(n);
    }
    void release_right() {
        gm::feed_mouse_button(gm::mb_right, false);
        steps(1);
    }
    static std::vector<obj_chuckee*> grenades() {
        std::vector<obj_chuckee*> out;
        gm::for_each<obj_chuckee>(obj_index::obj_chuckee, [&out](obj_chuckee& g) { out.push_back(&g); });
        return out;
    }
    static std::vector<obj_shrapnal*> pieces() {
        std::vector<obj_shrapnal*> out;
        gm::for_each<obj_shrapnal>(obj_index::obj_shrapnal, [&out](obj_shrapnal& p) { out.push_back(&p); });
        return out;
    }
    // A grenade thrown as the thrower throws it: from (x, y) at speed power over length.
    obj_chuckee& grenade(gm::real x, gm::real y, gm::real power, gm::real length, gm::real direction = 0) {
        auto& g = *gm::find<obj_chuckee>(make(obj_index::obj_chuckee, x, y, -10));
        g.set_direction(direction);
        g.set_speed(power);
        g.addvalue = power;
        g.my_length = length;
        g.half_of_length = length / 2;
        const gm::real tenth = gm::round(length / 2) / 10;
        for (int k = 0; k < 10; ++k) g.half_length_segments[static_cast<size_t>(k)] = gm::round(tenth * k);
        return g;
    }
};

}  // namespace

TEST_F(Chucker, HoldingTheRightButtonChargesByPointThreeUpToTwenty) {
    const struct {
        int held_steps;
        gm::real power;
    } cases[] = {{1, 0.3}, {10, 3}, {66, 19.8}, {67, 20}, {100, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.held_steps);
        hand().my_power = 0;
        hold_right(c.held_steps);
        EXPECT_NEAR(hand().my_power.v, c.power.v, 1e-9);
        gm::feed_mouse_button(gm::mb_right, false);
        hand().my_power = 0;   // the release below throws nothing
        steps(1);
        gm::instance_destroy(obj_index::obj_chuckee);
    }
}

TEST_F(Chucker, AReleaseThrowsOneGrenadeTowardTheCrosshairWithTheCharge) {
    hand();
    hold_right(10);
    release_right();
    const auto thrown = grenades();
    ASSERT_EQ(thrown.size(), 1u);
    const obj_chuckee& g = *thrown[0];
    EXPECT_EQ(g.direction(), 0);
    EXPECT_EQ(g.speed(), 3);
    EXPECT_EQ(g.addvalue, 3);
    EXPECT_EQ(g.my_length, 200);
    EXPECT_EQ(g.half_of_length, 100);
    for (int k = 0; k < 10; ++k) EXPECT_EQ(g.half_length_segments[static_cast<size_t>(k)], 10 * k);
    EXPECT_EQ(g.depth, -10);
    EXPECT_EQ(hand().my_power, 0);
    EXPECT_EQ(hand().depth, -100);
}

TEST_F(Chucker, TheBoundariesAreWholeTenthsOfHalfTheThrow) {
    place(obj_index::obj_crosshair, 100 + 77, 240);   // half of 77 is 38.5, rounded to the even 38
    hand();
    hold_right(1);
    release_right();
    ASSERT_EQ(grenades().size(), 1u);
    const gm::real expected[10] = {0, 4, 8, 11, 15, 19, 23, 27, 30, 34};   // round(3.8 k)
    for (int k = 0; k < 10; ++k) EXPECT_EQ(grenades()[0]->half_length_segments[static_cast<size_t>(k)], expected[k]) << k;
}

TEST_F(Chucker, AtMostThreeGrenadesAndNeverOneAtPowerZero) {
    hand();
    for (int existing = 0; existing <= 3; ++existing) {
        SCOPED_TRACE(existing);
        gm::instance_destroy(obj_index::obj_chuckee);
        for (int k = 0; k < existing; ++k) grenade(50, 50, 0, 0);
        hand().my_power = 0;
        hold_right(5);
        release_right();
        EXPECT_EQ(static_cast<int>(grenades().size()), existing < 3 ? existing + 1 : 3);
        EXPECT_NEAR(hand().my_power.v, existing < 3 ? 0 : 1.5, 1e-9);   // a refused throw keeps its charge
    }
    gm::instance_destroy(obj_index::obj_chuckee);
    hand().my_power = 0;
    hand().mouse_event({.global = true, .kind = gm::MouseEventKind::released, .button = gm::mb_right});
    EXPECT_EQ(grenades().size(), 0u);   // a release without any charge throws nothing
}

TEST_F(Chucker, AThrowBeforeTheFirstDrawLeavesFromThePlayerTowardTheCrosshair) {
    place(obj_index::obj_player, 200, 100);
    place(obj_index::obj_crosshair, 200, 300);
    obj_chucker_hand& h = hand();   // made now: no Draw has run
    h.my_power = 5;
    h.mouse_event({.global = true, .kind = gm::MouseEventKind::released, .button = gm::mb_right});
    ASSERT_EQ(grenades().size(), 1u);
    EXPECT_EQ(grenades()[0]->x, 200);
    EXPECT_EQ(grenades()[0]->y, 100);
    EXPECT_EQ(grenades()[0]->direction(), 270);
}

TEST_F(Chucker, AnotherWeaponRemovesEveryThrowerAtItsNextDraw) {
    hand();
    make(obj_index::obj_chucker_hand, 100, 240);
    steps(1);
    EXPECT_EQ(count(obj_index::obj_chucker_hand), 2);
    myglobal.weapon_using = 1;
    steps(1);
    EXPECT_EQ(count(obj_index::obj_chucker_hand), 0);
}

TEST_F(Chucker, ArcScalesByTheBandOfItsPlaceAlongTheThrow) {
    std::array<gm::real, 10> b{};
    for (int k = 0; k < 10; ++k) b[static_cast<size_t>(k)] = 10 * k;
    const struct {
        gm::real position, scale;
    } cases[] = {{0, 0.5},  {5, 0.6},  {10, 0.6}, {10.5, 0.7}, {35, 0.9}, {45, 1.0}, {50, 1.0},
                 {55, 0.9}, {85, 0.6}, {90, 0.6}, {90.5, 0.5}, {200, 0.5}};
    for (const auto& c : cases) EXPECT_EQ(arc_scale(c.position, b), c.scale) << c.position.v;
}

TEST_F(Chucker, TheGrenadeRisesFallsLandsCountsDownAndBursts) {
    obj_chuckee& g = grenade(100, 240, 5, 100);   // lands 50 pixels out
    const int id = g.id;
    steps(1);   // the first Step only takes half the throw's length
    EXPECT_EQ(g.doing_the_maths, 1);
    EXPECT_EQ(g.position_of_line, 0);
    std::vector<gm::real> scales;
    int landed_at = -1;
    for (int step = 2; step <= 40 && landed_at < 0; ++step) {
        steps(1);
        scales.push_back(g.image_xscale);
        if (g.count_down_happening == 1) landed_at = step;
    }
    // 0 at the first band, then up to full size and back, landing past half the length.
    const std::vector<gm::real> expected = {0.5, 0.6, 0.7, 0.8, 0.9, 1.0, 0.9, 0.8, 0.7, 0.6, 0.5, 0.5};
    EXPECT_EQ(scales, expected);
    EXPECT_EQ(landed_at, 13);
    EXPECT_EQ(g.alarm[0].steps(), 60);
    // It slides on, losing a tenth of its speed each step, at half size.
    const gm::real speed_after_landing = g.speed();
    steps(1);
    EXPECT_NEAR(g.speed().v, speed_after_landing.v - 0.1, 1e-9);
    EXPECT_EQ(g.image_xscale, 0.5);
    steps(100);
    EXPECT_EQ(g.speed(), 0);
    EXPECT_EQ(g.image_speed, 0);
    // Five seconds after landing: twenty pieces.
    while (g.timer > 1) steps(1);
    EXPECT_EQ(g.count_down_happening, 1);
    steps(59);
    ASSERT_NE(at(id), nullptr);
    steps(1);
    EXPECT_EQ(at(id), nullptr);
    const auto burst = pieces();
    ASSERT_EQ(burst.size(), 20u);
    for (const obj_shrapnal* p : burst) {
        EXPECT_EQ(p->image_xscale, 0.2);
        EXPECT_EQ(p->direction(), 179.5);   // the middle of 0 to 359
        EXPECT_NEAR(p->speed().v, 4.5 - 0.15, 1e-9);   // the middle of 3 to 6, slowed in the Step of that frame
    }
}

TEST_F(Chucker, AGrenadeBouncesOffBlockedCellsOnEachAxis) {
    struct bounce_case {
        gm::real direction;
        std::vector<std::pair<int, int>> blocked;   // cells (column, row)
        gm::real after;
    };
    // From (350, 250), in cell (10, 7), at 10 pixels a step.
    const bounce_case cases[] = {
        {0, {{11, 7}}, 180},               // the cell to the right: back on the horizontal
        {270, {{10, 8}}, 90},              // the cell below: back on the vertical
        {315, {{11, 7}, {10, 8}}, 135},    // a corner turns it back on both axes
        {315, {{11, 8}}, 315},             // only the diagonal cell: no turn
    };
    for (const bounce_case& c : cases) {
        SCOPED_TRACE(c.direction.v);
        for (auto [column, row] : c.blocked) gm::mp_grid_add_cell(myglobal.playinglevel_grid, column, row);
        obj_chuckee& g = grenade(350, 250, 10, 400, c.direction);
        g.doing_the_maths = 1;   // in flight already
        steps(1);
        EXPECT_EQ(gm::mod(g.direction() + 360, 360), c.after);
        g.instance_destroy();
        gm::mp_grid_clear_all(myglobal.playinglevel_grid);
        steps(1);
    }
}

TEST_F(Chucker, AtPowerZeroAGrenadeNeitherMovesNorLands) {
    obj_chuckee& g = grenade(100, 240, 0, 200);
    steps(400);
    EXPECT_EQ(g.x, 100);
    EXPECT_EQ(g.count_down_happening, 0);
    EXPECT_EQ(g.image_xscale, 0.5);
}

TEST_F(Chucker, ShrapnelSlowsFlashesTenTimesAndExplodes) {
    gm::Instance& p = *at(make(obj_index::obj_shrapnal, 320, 240, -10));
    auto& piece = static_cast<obj_shrapnal&>(p);
    piece.set_speed(4.5);
    const int id = piece.id;
    steps(30);   // 4.5 lost at 0.15 a step
    EXPECT_EQ(piece.speed(), 0);
    steps(120 - 30 - 1);
    EXPECT_EQ(piece.am_i_flashing, 0);   // two seconds: the flashing begins
    steps(1);
    EXPECT_EQ(piece.am_i_flashing, 1);
    std::vector<gm::real> alphas;
    while (object_of(id) == obj_index::obj_shrapnal && alphas.size() < 20) {
        steps(6);   // a tenth of a second per flash
        alphas.push_back(at(id)->image_alpha);
    }
    const std::vector<gm::real> expected = {0, 1, 0, 1, 0, 1, 0, 1, 0, 1};
    EXPECT_EQ(alphas, expected);
    ASSERT_EQ(object_of(id), obj_index::obj_explosion);
    EXPECT_EQ(at(id)->image_speed, 0.5);
}

TEST_F(Chucker, DirectHitsOfGrenadesAndShrapnel) {
    struct hit_case {
        int object;
        bool enemy;   // else a friendly character
        int row_at_hit;
        gm::real health_after;
        int left_behind;
        gm::real left_speed;
    };
    const hit_case cases[] = {
        {obj_index::obj_chuckee, true, 6, 4, obj_index::obj_big_explosion, 0},    // three times the damage
        {obj_index::obj_chuckee, false, 6, 8, obj_index::obj_big_explosion, 2},   // keeps flying
        {obj_index::obj_chuckee, false, 1, 8, -1, 0},
        {obj_index::obj_shrapnal, true, 6, 8, -1, 0},
        {obj_index::obj_shrapnal, false, 6, 8, obj_index::obj_big_explosion, 1.85},   // slowed in its Step first
        {obj_index::obj_shrapnal, true, 0, 10, -1, 0},
    };
    for (const hit_case& c : cases) {
        SCOPED_TRACE(std::to_string(c.object) + (c.enemy ? " on an enemy" : " on a friend"));
        gm::real& health = c.enemy ? enemy_at(330, 230).myhealth : friend_at(330, 230).myhealth;
        myglobal.weapon_using = c.row_at_hit;
        gm::Instance& thrown = *at(make(c.object, 340, 240, -10));
        thrown.set_speed(2);
        const int id = thrown.id;
        steps(1);
        EXPECT_EQ(health, c.health_after);
        EXPECT_EQ(object_of(id), c.left_behind);
        if (at(id)) {
            EXPECT_EQ(at(id)->speed(), c.left_speed);
        }
        gm::instance_destroy(obj_index::obj_weapon_flight);
        gm::instance_destroy(obj_index::obj_enemy_parent);
        gm::instance_destroy(obj_index::obj_goodguy_room1);
        steps(1);
    }
}
