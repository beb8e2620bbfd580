// Coins: their timers when left lying, and the player taking them on a built floor.
#include <gtest/gtest.h>

#include "assets/score_sprites.h"
#include "assets/sprite_index.h"
#include "level/population/population_fixture.h"
#include "runtime/random.h"
#include "runtime/rooms.h"
#include "score/obj_coin.h"
#include "score/score_objects.h"
#include "startup/object_indices.h"

namespace {

// Builds a real floor from a fixed seed and takes its player. The coin sprites and score objects
// must be registered before the floor is built, since building it also places the score counter.
class CoinTest : public PopulationTest {
protected:
    void SetUp() override {
        PopulationTest::SetUp();
        assets::register_score_sprites();
        define_score_objects();
        build_and_settle(3189619536);
        player = gm::first_of(obj_index::obj_player);
        ASSERT_NE(player, nullptr);
        // Gives the player a set mask instead of the one its current picture would supply, so
        // which coins it touches does not hang on the animation.
        player->mask_index = spr::spr_tile_probe;
        // Starting from zero lets the tests read the score as exactly what their coins paid.
        myglobal.newplayerscore = 0;
    }
    // Borrowed from the world, which owns the instance.
    gm::Instance* player = nullptr;
};

}  // namespace

TEST_F(CoinTest, TheFloorGetsItsScoreCounter) {
    EXPECT_EQ(all_of(obj_index::obj_coin_total).size(), 1u);
}

// Both coins lie under the player and are taken in the same frame, giving 2 times 15. The second
// frame shows that a taken coin does not pay again.
TEST_F(CoinTest, TakenCoinsPayFifteenEachAndOnlyOnce) {
    const int one = gm::instance_create_depth(player->x, player->y, 0, obj_index::obj_coin);
    const int two = gm::instance_create_depth(player->x + 2, player->y, 0, obj_index::obj_coin);
    gm::step_frame();
    EXPECT_FALSE(gm::instance_exists(one));
    EXPECT_FALSE(gm::instance_exists(two));
    EXPECT_EQ(myglobal.newplayerscore, 30);
    gm::step_frame();
    EXPECT_EQ(myglobal.newplayerscore, 30);
}

TEST_F(CoinTest, AFadingCoinStillPaysFifteen) {
    const int id = gm::instance_create_depth(player->x, player->y, 0, obj_index::obj_coin);
    auto* coin = gm::find<obj_coin>(id);
    ASSERT_NE(coin, nullptr);
    // Sets the fading state by hand instead of waiting for the coin's timer to reach it.
    coin->amifading = 1;
    coin->image_alpha = 0.4;
    gm::step_frame();
    EXPECT_EQ(myglobal.newplayerscore, 15);
}

// Counts frames exactly: full brightness through frame 599, alternating brightness at 601 and 602,
// still there through 1203, gone at 1204. A change to any loop bound shifts all the checks after
// it.
TEST_F(CoinTest, AnUntouchedCoinLiesFlashesAndFadesOut) {
    // Far enough away that the player does not pick it up during the long wait.
    const int id = gm::instance_create_depth(player->x + 600, player->y, 0, obj_index::obj_coin);
    const int flash_at = static_cast<int>(gm::room_speed().v) * 10;
    const int fade_at = static_cast<int>(gm::room_speed().v) * 20;
    EXPECT_EQ(flash_at, 600);
    for (int step = 1; step < flash_at; ++step) gm::step_frame();
    ASSERT_NE(gm::find<obj_coin>(id), nullptr);
    EXPECT_EQ(gm::find<obj_coin>(id)->image_alpha, 1);
    EXPECT_EQ(gm::find<obj_coin>(id)->amiflashing, 0);
    gm::step_frame();
    gm::step_frame();
    const double a = gm::find<obj_coin>(id)->image_alpha.v;
    gm::step_frame();
    const double b = gm::find<obj_coin>(id)->image_alpha.v;
    EXPECT_NE(a, b);   // full and dim on alternate steps
    EXPECT_TRUE((a == 1 && b == obj_coin::dim_alpha) || (b == 1 && a == obj_coin::dim_alpha));
    // 602 frames have run by now, so the loop starts at 603 and stops after 1199, one short of the
    // fade.
    for (int step = flash_at + 3; step < fade_at; ++step) gm::step_frame();
    ASSERT_NE(gm::find<obj_coin>(id), nullptr);
    for (int fade_step = 1; fade_step <= 4; ++fade_step) {
        gm::step_frame();
        ASSERT_NE(gm::find<obj_coin>(id), nullptr) << fade_step;
    }
    gm::step_frame();
    EXPECT_EQ(gm::find<obj_coin>(id), nullptr);
    EXPECT_EQ(myglobal.newplayerscore, 0);
}

TEST_F(CoinTest, DroppedCoinsLieAroundTheKill) {
    // The number and places of the coins are random, so the bounds are checked over twenty drops.
    for (int kill = 0; kill < 20; ++kill) {
        // Given an object instead of an id, this clears all coins, so the count below covers one
        // drop only.
        gm::instance_destroy(obj_index::obj_coin);
        scr_drop_some_coins(*player);
        const auto coins = all_of(obj_index::obj_coin);
        ASSERT_GE(coins.size(), 1u);
        ASSERT_LE(coins.size(), 5u);
        for (const gm::Instance* c : coins) {
            EXPECT_LE(std::abs(c->x.value() - player->x.value()), 10);
            EXPECT_LE(std::abs(c->y.value() - player->y.value()), 10);
        }
    }
}

// With a seed the drop repeats draw for draw in the written order: the count, then for each
// coin its x offset and then its y offset.
TEST_F(CoinTest, ASeededDropDrawsTheXOffsetBeforeTheY) {
    // Coins already lying on the floor would otherwise be counted with the dropped ones.
    gm::instance_destroy(obj_index::obj_coin);
    gm::random_set_seed(77);
    const gm::real n = gm::random(5);
    std::vector<std::pair<double, double>> expected;
    // The limit need not be whole: n = 2.3 runs for i = 0, 1 and 2 and so gives three coins.
    for (gm::real i = 0; i < n; i += 1) {
        // Each draw is a statement of its own. As arguments of one call their order would be open,
        // and the expected list could hold the offsets swapped.
        const gm::real dx = gm::random_range(-10, 10);
        const gm::real dy = gm::random_range(-10, 10);
        expected.push_back({(player->x + dx).v, (player->y + dy).v});
    }
    ASSERT_GE(expected.size(), 2u);   // a seed that gives more than one coin shows the order
    // Setting the same seed again makes the real drop start from the same draws the expected list
    // was made from.
    gm::random_set_seed(77);
    scr_drop_some_coins(*player);
    const auto coins = all_of(obj_index::obj_coin);
    ASSERT_EQ(coins.size(), expected.size());
    for (size_t c = 0; c < coins.size(); ++c) {
        EXPECT_EQ(coins[c]->x.value(), expected[c].first) << "coin " << c;
        EXPECT_EQ(coins[c]->y.value(), expected[c].second) << "coin " << c;
    }
}
