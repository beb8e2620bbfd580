// Deaths of walkers and turrets: the health threshold under the comparison rule, the score,
// the coins and the registry mark paid, and what is left in the dead one's place.
#include "enemies/state_script_index.h"
#include "enemy_world.h"
#include "runtime/maths.h"

namespace {

using namespace enemy_fixture;
namespace si = script_index;

struct threshold_case {
    double health;
    bool dies;
};

class DeathThreshold : public EnemyWorld, public ::testing::WithParamInterface<threshold_case> {};

// No player stands in the room, so the states around the test draw nothing and move nothing.
TEST_P(DeathThreshold, WalkerAndTurretDieAtOrBelowZeroOnly) {
    const threshold_case c = GetParam();
    auto& walker = enemy(160, 160);
    assign_id(walker.id);
    walker.state = si::scr_enemy_attack;
    walker.myhealth = c.health;
    auto& body = turret(320, 256, 45, 0, 90, 200);
    assign_id(body.id);
    body.myhealth = c.health;
    const int walker_id = walker.id, body_id = body.id, gun_id = body.my_turretGun;
    const std::string walker_key = walker.my_id, turret_key = body.my_id;

    steps(1);

    EXPECT_EQ(myglobal.newplayerscore, c.dies ? 200 : 0);
    const int coins = count(obj_index::obj_coin);
    if (c.dies) {
        EXPECT_GE(coins, 2);
        EXPECT_LE(coins, 10);
    } else {
        EXPECT_EQ(coins, 0);
    }
    EXPECT_EQ(registry_flag(walker_key), gm::Value(c.dies ? "False" : "True"));
    EXPECT_EQ(registry_flag(turret_key), gm::Value(c.dies ? "False" : "True"));
    // The dead become explosions in place, under the same ids; the gun goes with its body.
    const gm::Instance* w = gm::world().find(walker_id);
    const gm::Instance* b = gm::world().find(body_id);
    ASSERT_TRUE(w && b);
    EXPECT_EQ(w->object_index, c.dies ? obj_index::obj_explosion : obj_index::obj_enemy_room1);
    EXPECT_EQ(b->object_index, c.dies ? obj_index::obj_explosion : obj_index::obj_turretBase);
    EXPECT_EQ(w->x, 160);
    EXPECT_EQ(b->x, 320);
    EXPECT_EQ(gm::instance_exists(gun_id), !c.dies);
}

INSTANTIATE_TEST_SUITE_P(Cases, DeathThreshold,
                         ::testing::Values(threshold_case{0.1, false}, threshold_case{0.05, false},
                                           threshold_case{0, true}, threshold_case{0.000001, true},
                                           threshold_case{-0.000001, true}, threshold_case{-3, true}));

struct coin_case {
    double unit;   // the draw of random(5), as a fraction
    int coins;
};

class CoinDrop : public EnemyWorld, public ::testing::WithParamInterface<coin_case> {};

TEST_P(CoinDrop, OneCoinForEveryWholeNumberBelowTheDrawEachWithinTenPixels) {
    const coin_case c = GetParam();
    auto& walker = enemy(200, 200);
    walker.state = si::scr_enemy_attack;
    walker.myhealth = 0;
    // random(5), then an x and a y offset per coin: the extremes of -10 and almost 10.
    script_draws({c.unit, 0.0, 0.9999, 0.9999, 0.0, 0.5, 0.5, 0.25, 0.75, 0.0, 0.0});
    const uint64_t before = gm::random_draw_count();

    steps(1);

    EXPECT_EQ(count(obj_index::obj_coin), c.coins);
    EXPECT_EQ(gm::random_draw_count() - before, 1u + 2u * static_cast<unsigned>(c.coins));
    std::vector<gm::Instance*> coins;
    gm::world().collect(obj_index::obj_coin, coins);
    for (const gm::Instance* coin : coins) {
        EXPECT_LE(gm::abs(coin->x - 200), 10);
        EXPECT_LE(gm::abs(coin->y - 200), 10);
    }
    if (coins.empty()) return;
    EXPECT_EQ(coins[0]->x, 190);   // the first offset drawn is x's
    EXPECT_NEAR(coins[0]->y.value(), 209.998, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Cases, CoinDrop,
                         // A draw within 1e-05 of 0 is 0 to the loop's comparison: no coin.
                         ::testing::Values(coin_case{0.0, 0}, coin_case{0.000001, 0}, coin_case{0.001, 1},
                                           coin_case{0.199, 1}, coin_case{0.2, 1}, coin_case{0.21, 2},
                                           coin_case{0.79, 4}, coin_case{0.81, 5}, coin_case{0.9999, 5}));

TEST_F(EnemyWorld, EnemyKilledAwayFromItsPlaceLeavesItsEntryAndOneKilledThereKeepsTheSpotEmpty) {
    auto& moved = enemy(96, 96);
    assign_id(moved.id);
    const std::string placed_key = moved.my_id;
    moved.x = 128;
    moved.state = si::scr_enemy_attack;
    moved.myhealth = 0;
    steps(1);
    EXPECT_EQ(registry_flag(placed_key), gm::Value("True"));

    auto& stayed = enemy(256, 96);
    assign_id(stayed.id);
    stayed.state = si::scr_enemy_attack;
    stayed.myhealth = -1;
    steps(1);
    const int again = gm::instance_create_depth(256, 96, 0, obj_index::obj_enemy_room1);
    EXPECT_FALSE(gm::instance_exists(again));
    // A turret killed on its spot does not come back there either, neither body nor gun.
    auto& body = turret(320, 320, 45, 0, 90, 200);
    assign_id(body.id);
    body.myhealth = 0;
    steps(1);
    const int turrets_before = count(obj_index::obj_turret_parent);
    EXPECT_FALSE(gm::instance_exists(turret_id(320, 320, 45, 0, 90, 200)));
    EXPECT_EQ(count(obj_index::obj_turret_parent), turrets_before);
}

TEST_F(EnemyWorld, DyingWalkerTakesItsPathAlong) {
    const int paths = gm::path_count();   // what earlier tests of this process left
    auto& player = place_player(400, 240);
    auto& walker = enemy(240, 240);
    walker.sight_range = 180;
    walker.state = si::scr_enemy_chase;
    steps(3);
    ASSERT_EQ(gm::path_count(), paths + 1);
    walker.myhealth = 0;
    steps(1);
    EXPECT_EQ(gm::path_count(), paths);
    (void)player;
    // Removed without dying (a floor torn down), the path goes too.
    auto& other = enemy(240, 240);
    other.sight_range = 180;
    other.state = si::scr_enemy_chase;
    steps(2);
    ASSERT_EQ(gm::path_count(), paths + 1);
    gm::instance_destroy(other.id);
    EXPECT_EQ(gm::path_count(), paths);
}

TEST_F(EnemyWorld, FriendlyCharacterNeverDiesAndShowsItsNegativeHealth) {
    auto& guy = friendly(200, 200);
    guy.myhealth = -4.5;
    steps(5);
    EXPECT_TRUE(gm::instance_exists(guy.id));
    EXPECT_EQ(guy.object_index, obj_index::obj_goodguy_room1);
    EXPECT_EQ(myglobal.newplayerscore, 0);
    EXPECT_EQ(count(obj_index::obj_coin), 0);
}

struct recovery_case {
    double spd;
    int recoveries;
    double after;
};

class FrostRecovery : public EnemyWorld, public ::testing::WithParamInterface<recovery_case> {};

TEST_P(FrostRecovery, EveryTwoHundredFortyStepsWhileBelowItsTopSpeedWithNoClamp) {
    const recovery_case c = GetParam();
    auto& walker = enemy(200, 200);
    walker.spd = c.spd;
    steps(240 * c.recoveries);
    EXPECT_NEAR(walker.spd.v, c.after, 1e-9);
    EXPECT_EQ(walker.alarm[1], 240);
}

INSTANTIATE_TEST_SUITE_P(Cases, FrostRecovery,
                         ::testing::Values(recovery_case{2.25, 3, 3}, recovery_case{2.9, 1, 3.15}, recovery_case{3, 2, 3},
                                           recovery_case{3.5, 1, 3.5}, recovery_case{1, 1, 1.25}));

TEST_F(EnemyWorld, OlderEnemyHasTheSpeedBoundsAFrostHitReadsButNoRecovery) {
    auto& older = make<obj_enemy_room2>(obj_index::obj_enemy_room2, 200, 200);
    EXPECT_EQ(older.spd, 3);
    EXPECT_EQ(older.min_speed, 0);
    EXPECT_EQ(older.max_speed, 3);
    EXPECT_EQ(older.myhealth, 10);
    EXPECT_EQ(older.alarm[1], -1);
    older.myhealth = 0;
    steps(1);
    EXPECT_EQ(myglobal.newplayerscore, 100);
}

}  // namespace
