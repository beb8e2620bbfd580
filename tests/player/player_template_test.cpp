// The older player template, its statistics object and the older inventory scripts, in the
// template's test room.
#include "player/player_template.h"

#include <gtest/gtest.h>

#include "assets/assets.h"
#include "inventory/inv_panel.h"
#include "inventory/older_inventory_scripts.h"
#include "inventory/slot_inventory.h"
#include "player/obj_player_stats.h"
#include "runtime/ds_map.h"
#include "runtime/input.h"
#include "runtime/number_text.h"
#include "runtime/physics/physics_world.h"
#include "runtime/platform/font.h"
#include "runtime/platform/platform.h"
#include "runtime/random.h"
#include "runtime/renderer.h"
#include "runtime/rooms.h"
#include "runtime/world.h"
#include "game/game_setup.h"
#include "startup/global_store.h"
#include "startup/myglobal_store.h"
#include "startup/object_indices.h"

namespace {

// Runs each test inside the template's own room, built afresh. The platform starts once for the
// whole suite, while the world, input and both global stores are reset for each test. Objects and
// assets are registered before game_begin enters the room, and one step follows, so the room's
// player and statistics objects are there when a test asks for them.
class TemplateRoom : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(gm::platform_init(true)); }
    static void TearDownTestSuite() { gm::platform_shutdown(); }
    void SetUp() override {
        gm::world().reset();
        gm::input_reset();
        myglobal = myglobal_store{};
        global = global_store{};
        gm::random_set_deterministic(true);
        game_register();
        assets_register();
        gm::set_renderer(&gm::platform_renderer());
        gm::game_begin(add_player_template_room());
        step();
    }
    void TearDown() override {
        gm::world().reset();
        gm::input_reset();
        gm::font_store_clear();
    }
    static void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) gm::step_frame();
    }
    // Takes two steps, one with the key down and one with it released, so the next call counts as
    // a new press.
    static void press(int vk) {
        gm::feed_key_down(vk);
        step();
        gm::feed_key_up(vk);
        step();
    }
    // Dereferences the lookup without a check, so it may be called only while the room's instance
    // exists.
    static obj_player_get_rid& body() { return *gm::first_of<obj_player_get_rid>(obj_index::obj_player_get_rid); }
    static obj_player_stats& stats() { return *gm::first_of<obj_player_stats>(obj_index::obj_player_stats); }
};

TEST_F(TemplateRoom, WalksWithTheKeysFacingItsWayAndReadsItsInput) {
    obj_player_get_rid& b = body();
    EXPECT_EQ(b.state, scr_move_state_index);
    const gm::real x0 = b.x;
    gm::feed_key_down('A');
    step(4);
    // Four steps of 3 px each.
    EXPECT_EQ(b.x, x0 - 12);
    EXPECT_EQ(b.image_xscale, -1);
    EXPECT_EQ(b.depth, -b.y);
    // A is still down from above, so left and right cancel to 0.
    gm::feed_key_down('D');
    step();
    scr_get_input(b);
    EXPECT_EQ(b.xaxis, 0);   // both held
    // Once a pad is connected the axes come from its stick, but right_key still reports the held
    // D.
    gm::feed_pad_connect(0, true);
    step();
    scr_get_input(b);
    EXPECT_EQ(b.xaxis, 0);   // a resting stick replaces the keys
    EXPECT_EQ(b.yaxis, 0);
    EXPECT_TRUE(b.right_key);
}

TEST_F(TemplateRoom, ThirdTouchLevelsTheStatisticsUp) {
    obj_player_get_rid& b = body();
    for (int touch = 0; touch < 3; ++touch) {
        const int touched = gm::instance_create_depth(0, 0, 0, obj_index::obj_example1);
        // The collision handler is called directly, without moving anything into contact; it also
        // has to destroy the object that was touched.
        b.collide_player_body(*gm::find<gm::Instance>(touched));
        EXPECT_FALSE(gm::instance_exists(touched));
    }
    const obj_player_stats& s = stats();
    // The third touch raises the level from its start to 2 and sets expr back to 0, while hp and
    // stamina end equal to their new maximums. The values are copied here, after the last touch.
    const std::vector<std::pair<const char*, std::pair<gm::real, double>>> expected = {
        {"level", {s.level, 2}}, {"expr", {s.expr, 0}},       {"maxexpr", {s.maxexpr, 6}},
        {"hp", {s.hp, 7}},       {"maxhp", {s.maxhp, 7}},     {"stamina", {s.stamina, 12}},
        {"maxstamina", {s.maxstamina, 12}}, {"attack", {s.attack, 2}},
    };
    for (const auto& [name, values] : expected) EXPECT_EQ(values.first.value(), values.second) << name;
}

TEST_F(TemplateRoom, StatisticsClampHpAndRefillStamina) {
    obj_player_stats& s = stats();
    s.hp = -3;
    // Stamina gains 1 a step: 8 after the first, 10 after two more, then it stays there because 10
    // is the maximum before any level is gained.
    s.stamina = 7;
    step();
    EXPECT_EQ(s.hp, 0);
    EXPECT_EQ(s.stamina, 8);
    step(2);
    EXPECT_EQ(s.stamina, 10);
    step(3);
    EXPECT_EQ(s.stamina, 10);
}

TEST_F(TemplateRoom, DashMovesThePhysicsBodyAlongTheFacing) {
    // The world has to exist before a body can be made in it, and the dash moves that body rather
    // than setting x and y.
    gm::physics_world_create(32);
    obj_player_get_rid& b = body();
    ASSERT_TRUE(gm::physics_body_create(b, {}));
    const gm::real y0 = gm::phy_position_y(b);
    // Facing 1 is up, 90 degrees. Speed 3 gives a length of 12, and since y grows downward the
    // step is (0, -12). Starting len at 0 shows that the dash sets it.
    b.face = 1;
    b.len = 0;
    b.spd = 3;
    scr_dash_state(b);
    EXPECT_EQ(b.dir, 90);
    EXPECT_EQ(b.len, 12);
    EXPECT_EQ(b.hspd, 0);
    EXPECT_EQ(b.vspd, -12);
    // No step runs after the call, so the body has been moved by scr_dash_state itself.
    EXPECT_EQ(gm::phy_position_y(b), y0 - 12);
    gm::physics_world_destroy();
}

TEST_F(TemplateRoom, POpensTheBagWithOneHandAndClosingFreesTheHandKeepingItsStack) {
    // Baselines taken while the bag is closed. Each of the three rounds must return to them, so a
    // map left behind or a stack lost in one round shows up at once.
    const int maps = gm::ds_map_count();
    const gm::real bread = ex_inv_count(global.my_inventory, "food_bread");
    for (int round = 0; round < 3; ++round) {
        press('P');
        EXPECT_EQ(global.display_inventory, 1);
        EXPECT_EQ(gm::instance_number(obj_index::obj_inv_bag), 1);
        EXPECT_EQ(gm::instance_number(obj_index::obj_inv_mouse), 1);
        // This reference is good only until the second press of P, which destroys the bag.
        const gm::Instance& bag = *gm::find<gm::Instance>(global.inventory_id);
        // Half of the 1024 by 576 view is (512, 288); the bag sits 100 px left of and above that
        // point.
        EXPECT_EQ(bag.x, 512 - 100);   // kept near the view's centre
        EXPECT_EQ(bag.y, 288 - 100);
        // A stack in hand goes back into the bag when the bag closes.
        ex_inv_switch(global.my_inventory, 0, global.mouse_inventory_id, 0);
        // Without the hand-back the stack would vanish together with the hand, and the bread count
        // below would fall.
        press('P');
        EXPECT_EQ(global.display_inventory, 0);
        EXPECT_EQ(gm::instance_number(obj_index::obj_inv_bag), 0);
        EXPECT_EQ(gm::instance_number(obj_index::obj_inv_mouse), 0);
        EXPECT_EQ(ex_inv_count(global.my_inventory, "food_bread"), bread);
        EXPECT_EQ(gm::ds_map_count(), maps);
    }
}

TEST_F(TemplateRoom, MiddleScreenBagStartsAtTheCallerAndKeepsToTheViewCentre) {
    obj_player_get_rid& b = body();
    display_inventory_middle_screen(b);
    const gm::Instance& bag = *gm::find<gm::Instance>(global.visible_inevtory);
    // Checked before any step: the bag starts at the caller's x, and its own step then moves it to
    // 512 - 100 = 412.
    EXPECT_EQ(bag.x, b.x);
    step();
    EXPECT_EQ(bag.x, 412);
    EXPECT_EQ(gm::instance_number(obj_index::obj_inv_slot), 20);
}

}  // namespace
