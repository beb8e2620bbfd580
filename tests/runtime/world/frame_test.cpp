/*
 * Checks what one call of step_frame() does and in which order: input events, alarms, step events,
 * motion, animation and drawing. Logger instances write a line for each event they receive, and
 * the tests compare those lines after clearing out what creation logged. Input is fed before the
 * step that should see it.
 */
#include "runtime/world/world_fixture.h"

using namespace fixture;

TEST_F(WorldTest, FrameRunsItsPhasesInOrderOverTwoSteps) {
    gm::room_define(0, {.name = "room_test"});
    gm::game_begin();
    int id = gm::instance_create_depth(0, 0, 0, obj_logger);
    auto* logger = gm::find<Logger>(id);
    logger->sprite_index = spr_box;
    logger->image_index = 2.5;   // one step from the end of its 4 frames
    // Set to 2, the alarm is counted down in the first step and fires in the second. W is down for
    // the first step and up for the second, so held and pressed appear once, then released alone.
    logger->alarm[0] = 2;
    gm::feed_key_down('W');
    gm::feed_mouse_button(gm::mb_left, true);
    log().clear();
    gm::step_frame();
    gm::feed_key_up('W');
    gm::step_frame();
    std::vector<std::string> expected = {
        "logger:begin_step", "logger:key_held87", "logger:key_pressed87", "logger:global_press1",
        "logger:step", "logger:end_step", "logger:draw", "logger:draw_end", "logger:draw_gui",
        "logger:begin_step", "logger:alarm0", "logger:key_released87", "logger:step",
        "logger:animation_end", "logger:end_step", "logger:draw", "logger:draw_end", "logger:draw_gui"};
    EXPECT_EQ(log(), expected);
}

// Fractions are dropped: 2.9 acts as 2, and 0.5 acts as 0, which never fires. An alarm that has
// fired rests at -1. The fixtures are defined again after each reset, before anything is created.
TEST_F(WorldTest, AlarmsHoldWholeStepsAndFireOnceAtZero) {
    struct Case { double set; int fires_after; };
    for (Case c : {Case{1, 1}, Case{3, 3}, Case{2.9, 2}, Case{0.5, -1}, Case{0, -1}, Case{-1, -1}}) {
        SCOPED_TRACE(c.set);
        gm::world().reset();
        log().clear();
        define_fixtures();
        auto* logger = gm::find<Logger>(gm::instance_create_depth(0, 0, 0, obj_logger));
        logger->alarm[3] = c.set;
        int fired_at = -1;
        for (int step = 1; step <= 5; ++step) {
            log().clear();
            gm::step_frame();
            for (const auto& line : log())
                if (line == "logger:alarm3") {
                    EXPECT_EQ(fired_at, -1) << "fired twice";
                    fired_at = step;
                }
        }
        EXPECT_EQ(fired_at, c.fires_after);
        if (c.fires_after > 0) {
            EXPECT_EQ(logger->alarm[3], -1);
        }
    }
}

// The instance stays in memory while deactivated, so its alarm can still be read, but lookups and
// counts no longer see it. The alarm resumes from 2, not from the start of a new count, and fires
// two steps after activation.
TEST_F(WorldTest, DeactivatedInstanceNeitherStepsNorCountsItsAlarm) {
    auto* logger = gm::find<Logger>(gm::instance_create_depth(0, 0, 0, obj_logger));
    int id = logger->id;
    logger->alarm[0] = 2;
    gm::instance_deactivate_all(false);
    log().clear();
    for (int i = 0; i < 5; ++i) gm::step_frame();
    EXPECT_TRUE(log().empty());
    EXPECT_FALSE(gm::instance_exists(id));
    EXPECT_EQ(gm::instance_number(obj_logger), 0);
    EXPECT_EQ(logger->alarm[0], 2);

    gm::instance_activate_all();
    gm::step_frame();
    gm::step_frame();
    EXPECT_NE(std::find(log().begin(), log().end(), "logger:alarm0"), log().end());
}

TEST_F(WorldTest, DrawGoesFromHigherDepthToLowerThenCreationOrder) {
    for (auto [name, depth] : {std::pair{"a", 0}, {"b", 10}, {"c", 0}, {"d", -5}}) {
        auto* l = gm::find<Logger>(gm::instance_create_depth(0, 0, depth, obj_logger));
        l->name = name;
    }
    log().clear();
    gm::step_frame();
    std::vector<std::string> draws;
    for (const auto& line : log())
        if (line.ends_with(":draw")) draws.push_back(line);
    EXPECT_EQ(draws, (std::vector<std::string>{"b:draw", "a:draw", "c:draw", "d:draw"}));
}

TEST_F(WorldTest, MotionSavesPreviousPositionThenMoves) {
    auto* b = gm::find<Block>(gm::instance_create_depth(10, 20, 0, obj_block));
    // y grows downwards, so a direction of 90 gives a vertical speed of -3. Adding a horizontal 4
    // makes a 3-4-5 triangle, and one step goes from (10, 20) to (14, 17).
    b->motion_set(90, 3);   // up
    EXPECT_NEAR(b->vspeed().v, -3, 1e-9);
    b->set_hspeed(4);
    EXPECT_NEAR(b->speed().v, 5, 1e-9);
    gm::step_frame();
    EXPECT_EQ(b->xprevious, 10);
    EXPECT_EQ(b->yprevious, 20);
    EXPECT_EQ(b->x, 14);
    EXPECT_EQ(b->y, 17);
}
