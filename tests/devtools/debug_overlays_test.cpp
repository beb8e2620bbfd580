// The debug data overlay, the path tracer, the options frame, the resolution set-up and the
// view emulation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "assets/sprite_index.h"
#include "devtools/debug_data_overlay.h"
#include "devtools/obj_debug_frame_for_options.h"
#include "devtools/obj_path_tracer.h"
#include "devtools/resolution_init.h"
#include "devtools/view_emulation.h"
#include "runtime/camera.h"
#include "runtime/console_capture.h"
#include "runtime/ds_grid.h"
#include "runtime/ds_list.h"
#include "runtime/input.h"
#include "runtime/path.h"
#include "runtime/platform/draw_state.h"
#include "runtime/platform/window.h"
#include "startup/object_indices.h"
#include "tiled_world.h"

namespace {

class DebugOverlays : public TiledWorld {
protected:
    // The base set-up runs first, and then the game begins in the import room, so each test starts
    // with a running room in which it can create instances.
    void SetUp() override {
        TiledWorld::SetUp();
        gm::game_begin(setup_tiled_import());
    }
};

TEST_F(DebugOverlays, TheOverlayListsFrameRatesWeaponAndPads) {
    myglobal.usingkeyboard = 1;
    myglobal.usingjoystick = 0;
    myglobal.weapon_using = 2;
    myglobal.slower_realfps = 59.5;
    // One entry for four pads: the expected lines show 1 for pad 0 and 0 for the pads the array
    // does not hold.
    myglobal.gamepadsactive = {1};
    weaponArrayScript(myglobal.weaponArray, 7, myglobal);   // as the store's Create writes it
    debug_overlay_vars self;
    displayDebugData(self);
    const std::vector<std::string> expected = {
        "Low FPS :- 20000", "Real FPS :- 59.50", "High FPS :- 0", "", "Using :- RPG", "",
        "global.gamepadsactive[0]=1", "global.gamepadsactive[1]=0", "global.gamepadsactive[2]=0",
        "global.gamepadsactive[3]=0", "", "global.gamepad_number=0", "", "Using Keyboard"};
    EXPECT_EQ(self.debug_data, expected);
    EXPECT_EQ(self.disp_debug, 14);
    // Fourteen lines, 12 apart, start at y 180. The last one is drawn at 180 + 13 * 12 = 336, and
    // y_pos then stands one line further on, at 348.
    EXPECT_EQ(self.y_pos, 180 + 12 * 14) << "the last line stood at y 336";
    EXPECT_EQ(gm::draw_get_colour(), 16777215);
    EXPECT_EQ(gm::draw_get_font(), 0);

    // Switched off: nothing drawn, the lines rebuilt; a shorter rebuild keeps the older tail.
    global.debug_on = 0;
    // With neither keyboard nor joystick in use the closing line is not written, so 13 lines are
    // rebuilt over the earlier 14 and index 13 keeps its old text.
    myglobal.usingkeyboard = 0;
    // A value that drawing would overwrite, so finding it unchanged shows that nothing was drawn.
    self.y_pos = -1;
    displayDebugData(self);
    EXPECT_EQ(self.y_pos, -1);
    EXPECT_EQ(self.dd, 13);
    EXPECT_EQ(self.debug_data.size(), 14u);
    EXPECT_EQ(self.debug_data[13], "Using Keyboard");
}

TEST_F(DebugOverlays, TheKeyListsPrintBetweenLinesOfOneSpace) {
    debug_overlay_vars self;
    {
        ConsoleCapture console;
        output_dslist_to_debug(self);
        // With both lists empty just the 15 spacer lines remain.
        EXPECT_EQ(console.lines(), std::vector<std::string>(15, " "));
    }
    // The two lists are read side by side: entry 0 of each is joined by a space into one line. It
    // comes after ten of the spacer lines, at index 10, and brings the total to 16.
    gm::ds_list_add(global.custom_id, "tiled_import,64,96,1,1");
    gm::ds_list_add(global.custom_id_used, "True");
    ConsoleCapture console;
    output_dslist_to_debug(self);
    ASSERT_EQ(console.count(), 16u);
    EXPECT_EQ(console.lines()[10], "tiled_import,64,96,1,1 True");
    EXPECT_EQ(self.idlistcounter, 1);
    EXPECT_EQ(get_path_to_player() + unused_debug_variables() + pause_instructions() + INSTRUCTIONS(), 0);
}

TEST_F(DebugOverlays, ThePathTracerTestsOnceAndReportsARoute) {
    // A case is whether the goal is walled in, the did_make_path value this must give, and whether
    // the success line is printed.
    struct tracer_case {
        bool walled;
        gm::real made;
        bool printed;
    };
    for (const tracer_case c : {tracer_case{false, 1, true}, tracer_case{true, 0, false}}) {
        // Walls and tracers left by the room or by the previous case are removed, so the first
        // case has a free way and the second meets no walls but its own.
        gm::instance_destroy(obj_index::obj_impassable);
        gm::instance_destroy(obj_index::obj_path_tracer);
        const int id = gm::instance_create_depth(100, 300, 0, obj_index::obj_path_tracer);
        // The previous case left this at 1, so in the second round the assertion also shows that a
        // new tracer starts from 0.
        ASSERT_EQ(myglobal.did_i_complete, 0);
        // Offsets from -96 to 96 form a 7 by 7 square around (600, 300). Leaving out the inner 3
        // by 3, where neither offset reaches 64, gives a closed ring of 40 walls, two deep, with
        // the goal at (616, 316) inside it.
        if (c.walled)   // the goal boxed in by a wall thicker than a step
            for (int dx = -96; dx <= 96; dx += 32)
                for (int dy = -96; dy <= 96; dy += 32)
                    if (std::max(std::abs(dx), std::abs(dy)) >= 64)
                        gm::instance_create_depth(600 + dx, 300 + dy, 0, obj_index::obj_impassable);
        auto* tracer = gm::find<obj_path_tracer>(id);
        tracer->mask_index = spr::spr_blocker;   // a body the size of a tile
        tracer->destx = 616;
        tracer->desty = 316;
        tracer->run = 1;
        tracer->run = 1;   // twice before a Step is still one test
        const int paths = gm::path_count();
        ConsoleCapture console;
        // One frame has to cover the whole test: the tracer looks for the route, reports it,
        // deletes its path and sets run back to 0.
        gm::step_frame();
        EXPECT_EQ(myglobal.did_i_complete, 1);
        EXPECT_EQ(myglobal.did_make_path, c.made);
        EXPECT_EQ(console.saw("able to complete path"), c.printed);
        EXPECT_EQ(gm::path_count(), paths) << "its path is deleted";
        EXPECT_EQ(tracer->run, 0);
        EXPECT_EQ(tracer->x, 100) << "it does not move";
    }
}

TEST_F(DebugOverlays, TheOptionsFrameEasesInAndF11KeepsItInPlace) {
    const int id = gm::instance_create_depth(0, 0, 0, obj_index::obj_debug_frame_for_options);
    auto* frame = gm::find<obj_debug_frame_for_options>(id);
    // The slide starts at the display's height and has not moved after creation.
    EXPECT_EQ(frame->slide_from, gm::display_get_height()) << "the easing at 0 moves nothing";
    EXPECT_EQ(frame->slide_delta, 0.02);
    // As on a display 1080 pixels high with the window's top at y 100.
    frame->slide_from = 1080;
    // Fixed ends replace the display's and the window's own values, so the positions below do not
    // depend on the machine.
    frame->slide_to = 100;
    gm::step_frame();
    // Each step moves slide_from by a share of the distance still left, and the share grows. The
    // first step covers 90.4 of 980, about 9 percent; the second covers 184.7 of the remaining
    // 889.6, about 21 percent. The shares compound, so the frame is within a pixel of its goal
    // after 10 steps, long before slide_now reaches 1 at step 25.
    EXPECT_NEAR(frame->slide_from.v, 989.6, 0.05);
    gm::step_frame();
    EXPECT_NEAR(frame->slide_from.v, 804.9, 0.05);
    for (int i = 3; i <= 10; ++i) gm::step_frame();
    EXPECT_NEAR(frame->slide_from.v, 100, 1);
    for (int i = 11; i <= 25; ++i) gm::step_frame();
    EXPECT_EQ(frame->slide_now, 1);
    EXPECT_EQ(frame->slide_from.v, 100);

    gm::feed_key_down(122);   // F11: sending back, to the window's present top
    gm::step_frame();
    gm::feed_key_up(122);
    EXPECT_EQ(frame->slide_delta, -0.02);
    EXPECT_EQ(frame->slide_to, gm::window_get_y());
    // Taken after the step that handled F11, as the starting point for the distance check below.
    const gm::real at = frame->slide_from;
    for (int i = 0; i < 50; ++i) gm::step_frame();
    ASSERT_NE(gm::find<obj_debug_frame_for_options>(id), nullptr) << "not destroyed";
    // After 50 more steps slide_now is still near 1, so the negative delta has not run it down
    // towards 0.
    EXPECT_GE(frame->slide_now.v, 0.98 - 1e-9);
    // The allowed distance is the one the frame had when F11 was handled, so this checks that it
    // has not moved further from its goal. The tiny addition absorbs rounding.
    EXPECT_NEAR(frame->slide_from.v, frame->slide_to.v, std::fabs((at - frame->slide_to).v) + 1e-9);
    gm::feed_key_down(122);   // a second F11 does nothing
    gm::step_frame();
    gm::feed_key_up(122);
    // Had the second press turned the direction round again, the delta would be 0.02.
    EXPECT_EQ(frame->slide_delta, -0.02);
}

TEST(ResolutionInit, TheViewSizeFollowsTheDisplaysShape) {
    struct display_case {
        int w, h;
        gm::real view_w, view_h;
    };
    // The shape counts, not the size: 852 / 480 and 1136 / 640 are both 1.775, and 1600 by 1200 is
    // 4:3 like 1024 by 768. Other shapes get 960 by 640, even 1920 by 1080, whose 1.778 is close
    // to 1.775 but not equal to it.
    const display_case cases[] = {
        {1136, 640, 1136, 640}, {852, 480, 1136, 640},  {1024, 768, 1024, 768}, {1600, 1200, 1024, 768},
        {1920, 1080, 960, 640}, {1280, 1024, 960, 640}, {960, 640, 960, 640},   {1920, 1200, 960, 640},
    };
    for (const display_case& c : cases) {
        resolution_vars self;
        choose_resolution(self, c.w, c.h);
        EXPECT_EQ(self.view_width, c.view_w) << c.w << "x" << c.h;
        EXPECT_EQ(self.view_height, c.view_h) << c.w << "x" << c.h;
        EXPECT_EQ(self.aspect, gm::real(c.w) / gm::real(c.h));
        // The same struct is used twice, to show that values left by the first call do not
        // influence the second.
        choose_resolution(self, c.w, c.h);
        EXPECT_EQ(self.view_width, c.view_w) << "the same again";
    }
    resolution_vars self;
    EXPECT_EQ(resolution_init(self), 0);
    EXPECT_EQ(self.aspect, gm::real(gm::display_get_width()) / gm::real(gm::display_get_height()));
}

// Gives the view tests a suite name of their own; the world and its set-up are those of
// DebugOverlays.
class ViewEmulation : public DebugOverlays {};

TEST_F(ViewEmulation, RoomSetViewReplacesTheCameraOrRefuses) {
    const int room = gm::room_add();
    // View 7 is the last valid index; the refusals below try 8 and -1, just outside the range.
    room_view_settings s{.room = room, .view = 7, .visible = true, .view_x = 10, .view_y = 20, .view_width = 300,
                         .view_height = 200, .port_x = 1, .port_y = 2, .port_width = 600, .port_height = 400,
                         .hborder = 32, .vborder = 16};
    const int cameras = gm::camera_count();
    // The function returns -1 on success as well as on refusal, so the return value tells nothing
    // apart. The camera count and the console lines are what show the difference.
    EXPECT_EQ(DELMEroom_set_view(s), -1);
    EXPECT_EQ(gm::camera_count(), cameras + 1) << "no camera to destroy yet";
    const int first = gm::room_get_camera(room, 7);
    EXPECT_EQ(gm::camera_get_view_width(first), 300);
    EXPECT_EQ(gm::camera_get_view_border_y(first), 16);
    EXPECT_EQ(DELMEroom_set_view(s), -1);
    EXPECT_EQ(gm::camera_count(), cameras + 1) << "the old camera is destroyed";
    EXPECT_FALSE(gm::camera_exists(first));

    struct refusal {
        int room, view;
        const char* said;
    };
    const refusal refusals[] = {{42, 0, "room_set_view: room 42 does not exist"},
                                {room, 8, "room_set_view: view index out of range"},
                                {room, -1, "room_set_view: view index out of range"}};
    // A refusal prints exactly one line and must leave the cameras alone, so the count stays where
    // the replacement left it.
    for (const refusal& r : refusals) {
        ConsoleCapture console;
        s.room = r.room;
        s.view = r.view;
        EXPECT_EQ(DELMEroom_set_view(s), -1);
        EXPECT_EQ(console.lines(), std::vector<std::string>{r.said});
        EXPECT_EQ(gm::camera_count(), cameras + 1);
    }
    s.room = room;
    s.view = 0;
    EXPECT_EQ(DELMEroom_set_view(s), -1) << "view 0 is accepted";
    // View 0 had no camera yet, so this one is added beside the camera of view 7.
    EXPECT_EQ(gm::camera_count(), cameras + 2);
}

TEST_F(ViewEmulation, OneSettingByItsCodeReadsAndWritesTheViewsCamera) {
    const int cam = gm::camera_create_view(40, 50, 640, 360, 0, gm::noone, -1, -1, 8, 9);
    gm::view_set_camera(1, cam);
    view_emulation_vars self;
    // One row writes a setting and then reads two values: the one that was meant to change and its
    // partner, which must stay as it was.
    struct set_case {
        gm::real code, value;
        gm::real (*read)(int);
        gm::real expected, other;   // the read back value, and the other one of its pair
        gm::real (*other_read)(int);
    };
    // These capture nothing, so they convert to the plain function pointers of set_case. The
    // argument is ignored, as they all read view 1.
    auto cam_x = [](int) { return gm::camera_get_view_x(gm::view_get_camera(1)); };
    auto cam_y = [](int) { return gm::camera_get_view_y(gm::view_get_camera(1)); };
    auto border_x = [](int) { return gm::camera_get_view_border_x(gm::view_get_camera(1)); };
    auto border_y = [](int) { return gm::camera_get_view_border_y(gm::view_get_camera(1)); };
    // The order of the rows matters, because they share one camera. Row one expects the y of 50
    // from the camera's creation, while row two expects the x of 100 that row one wrote. The
    // borders work the same way, with 9 from the creation and 64 from row three.
    const set_case cases[] = {
        {0, 100, cam_x, 100, 50, cam_y},
        {1, 70, cam_y, 70, 100, cam_x},
        {5, 64, border_x, 64, 9, border_y},
        {6, 3, border_y, 3, 64, border_x},
    };
    for (const set_case& c : cases) {
        EXPECT_EQ(DELME__view_set_internal(self, c.code, 1, c.value), 0);
        EXPECT_EQ(c.read(1), c.expected) << c.code.v;
        EXPECT_EQ(c.other_read(1), c.other) << c.code.v;
        EXPECT_EQ(DELME__view_get(c.code, 1), c.expected) << c.code.v;
    }
    EXPECT_TRUE(self.__res.is_undefined()) << "camera codes leave __res alone";
    EXPECT_EQ(DELME__view_get(2, 1), 640);
    EXPECT_EQ(DELME__view_get(9, 1), gm::noone);
    // Codes that name no setting read as -1, on either side of the known range.
    EXPECT_EQ(DELME__view_get(17, 1), -1);
    EXPECT_EQ(DELME__view_get(-1, 1), -1);
    EXPECT_EQ(DELME__view_get(15, 1), cam);

    // Code 13 is the port's width. Unlike the camera codes it does write __res, which was
    // undefined until now and becomes 0.
    EXPECT_EQ(DELME__view_set_internal(self, 13, 1, 333), 0);
    EXPECT_EQ(gm::view_get_wport(1), 333);
    EXPECT_EQ(self.__res.as_real(), 0);
    // A recognisable value, so that the next two calls can show that they leave __res alone.
    self.__res = 5;
    EXPECT_EQ(DELME__view_set_internal(self, 17, 1, 1), 0);
    EXPECT_EQ(self.__res.as_real(), 5) << "an unknown code changes nothing";
    EXPECT_EQ(DELME__view_set(self, 13, 1, 999).as_real(), 5) << "applies nothing, hands back __res";
    // Still the 333 from above, not the 999 just passed in.
    EXPECT_EQ(gm::view_get_wport(1), 333);
    EXPECT_EQ(DELME__init_view(), 0);
}

}  // namespace

namespace {

using DevtoolsLab = TiledWorld;

// The headless tool's lab room runs every unreached tool once.
TEST_F(DevtoolsLab, TheLabRoomShowsEachTool) {
    // Counted before the lab begins, so the comparison at the end covers whatever grids the lab
    // makes.
    const int grids = gm::ds_grid_count();
    gm::game_begin(setup_devtools_lab());
    gm::step_frame();
    EXPECT_EQ(gm::instance_number(obj_index::obj_room_debug), 3);
    EXPECT_EQ(gm::instance_number(obj_index::obj_corridor_debug), 2);
    EXPECT_EQ(gm::instance_number(obj_index::obj_box_bad), 2);
    EXPECT_EQ(gm::instance_number(obj_index::obj_windows_EastWest), 1);
    EXPECT_GT(gm::path_get_number(global.path), 2);
    EXPECT_EQ(myglobal.did_i_complete, 1);
    EXPECT_EQ(myglobal.did_make_path, 1);
    EXPECT_EQ(gm::instance_number(obj_index::obj_debug_frame_for_options), 1);
    gm::room_goto(setup_tiled_import());
    // The room change is carried out in this frame, so the grids can be counted only after it.
    gm::step_frame();
    EXPECT_EQ(gm::ds_grid_count(), grids) << "leaving the lab takes its block grids along";
}

}  // namespace
