// Whole headless runs: scripted input reaching the world, and the screenshot.
#include "runtime/platform/headless_runner.h"

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/camera.h"
#include "runtime/input.h"
#include "runtime/objects.h"
#include "runtime/platform/window.h"
#include "runtime/rooms.h"
#include "runtime/world.h"

namespace gm {
namespace {

namespace fs = std::filesystem;

// Whole runs of headless_run are judged from outside: by the code it returns, the picture file it
// leaves, its console output and what a Recorder instance saw. A test fills in a HeadlessRun,
// whose setup callback builds the world, and writes any input script to a temporary directory
// first. Recorder keeps its findings in static fields, so they can be read once the run has
// returned. The return code is asserted before those findings are looked at, since a failed run
// may have left them untouched.
struct PngPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;   // R, G, B, A of each pixel, rows top to bottom
};

// The file decoded by libpng's reader; an empty picture when it is not a PNG.
PngPicture read_png(const std::string& path) {
    // libpng's simplified reader wants the structure zeroed and its version set before the first
    // call.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
    // Set between the two read calls, this makes libpng convert whatever the file stores to four
    // 8-bit channels. PNG_IMAGE_SIZE depends on it, so the buffer is sized afterwards: a 3 by 2
    // picture takes 24 bytes. The row stride of 0 below means tightly packed rows.
    image.format = PNG_FORMAT_RGBA;
    PngPicture picture{static_cast<int>(image.width), static_cast<int>(image.height), {}};
    picture.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr)) return {};
    return picture;
}

// The key counters add up over the run, while the mouse and pad fields are overwritten by each
// step and so end with what the last step saw.
struct Recorder : Instance {
    static inline int held = 0, pressed = 0, released = 0;
    static inline double room_x = 0, room_y = 0;
    static inline bool pad_connected = false, pad_face1 = false;
    static inline double pad_axis = 0;
    // The comparison adds 1 for key 65, the code of 'A', and 0 for any other key.
    void key_held(int vk) override { held += vk == 'A'; }
    void key_pressed(int vk) override { pressed += vk == 'A'; }
    void key_released(int vk) override { released += vk == 'A'; }
    void step() override {
        room_x = mouse_x().value();
        room_y = mouse_y().value();
        pad_connected = gamepad_is_connected(1);
        pad_face1 = gamepad_button_check(1, gp_face1);
        pad_axis = gamepad_axis_value(1, gp_axislh).value();
    }
};

// The process id in the directory name keeps test processes running side by side out of each
// other's files. Tests within one process take turns with the same directory, which is removed
// after each.
class HeadlessRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("vertiloom_headless_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        // Only the counters are cleared, because they accumulate across tests in the same process.
        Recorder::held = Recorder::pressed = Recorder::released = 0;
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string write_script(const std::string& text) {
        fs::path p = dir / "input.txt";
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the path is handed to a run. A second call in the same test replaces the first script.
        std::ofstream(p) << text;
        return p.string();
    }

    // A room with one recorder, its view 0 camera looking at (500, 300), zoomed in twice.
    static void recorder_room() { recorder_room_with_port(1024, 576); }
    // The world is reset first, as the object, camera and room defined afterwards belong to the
    // new one. The room's instance refers to the object by its index, 1. The camera shows 512 by
    // 288 room pixels, half of 1024 by 576 each way.
    static void recorder_room_with_port(double wport, double hport) {
        world().reset();
        ObjectDef def;
        def.index = 1;
        def.name = "obj_recorder";
        define_object<Recorder>(def);
        RoomDef room;
        room.name = "room_record";
        room.views_enabled = true;
        room.views[0] = {.visible = true, .xport = 0, .yport = 0, .wport = wport, .hport = hport,
                         .camera = camera_create_view(500, 300, 512, 288)};
        room.instances.push_back({1, 0, 0});
        room_define(0, room);
    }

    fs::path dir;
};

TEST_F(HeadlessRunnerTest, ThreeFramesWriteAScreenshotOfTheWholeSurface) {
    HeadlessRun run;
    run.frames = 3;
    run.screenshot = (dir / "shot.png").string();
    run.setup = [] { world().reset(); };
    ASSERT_EQ(headless_run(run), 0);
    const PngPicture png = read_png(run.screenshot);
    EXPECT_EQ(png.width, 1024);
    EXPECT_EQ(png.height, 576);
}

// Each 0xRRGGBBAA word of a capture comes back from the file as its own four bytes, alpha too.
TEST_F(HeadlessRunnerTest, ASavedPictureReadsBackWithEveryPixelsColourAndAlpha) {
    // The third pixel is full blue with alpha 0: its colour would be lost if the writer multiplied
    // colour by alpha or dropped clear pixels.
    Capture shot{3, 2, {0xFF000080u, 0x00FF00FFu, 0x0000FF00u, 0x12345678u, 0xFFFFFFFFu, 0x00000000u}};
    const std::string path = (dir / "pixels.png").string();
    ASSERT_TRUE(save_png(shot, path));
    const PngPicture png = read_png(path);
    ASSERT_EQ(png.width, 3);
    ASSERT_EQ(png.height, 2);
    std::vector<uint8_t> expected;
    for (uint32_t p : shot.pixels)
        for (int shift : {24, 16, 8, 0}) expected.push_back(static_cast<uint8_t>(p >> shift));
    EXPECT_EQ(png.rgba, expected);
}

TEST_F(HeadlessRunnerTest, KeyHeldForTenFramesGivesTenHeldStepsAndOnePress) {
    HeadlessRun run;
    run.frames = 14;
    // Frames count from 0, so the key is down on frames 2 to 11, ten steps, and the release on
    // frame 12 still falls within the 14 frames run.
    run.input_file = write_script("# hold A from frame 2 to frame 11\n2 key_down 65\n12 key_up 65\n");
    run.setup = recorder_room;
    ASSERT_EQ(headless_run(run), 0);
    EXPECT_EQ(Recorder::held, 10);
    EXPECT_EQ(Recorder::pressed, 1);
    EXPECT_EQ(Recorder::released, 1);
}

TEST_F(HeadlessRunnerTest, MouseMapsThroughTheMovedCameraToRoomCoordinates) {
    HeadlessRun run;
    run.frames = 2;
    // On the 1024 by 576 surface, x is 500 + 200 * 512 / 1024 = 600 and y is 300 + 100 * 288 / 576
    // = 350.
    run.input_file = write_script("0 mouse 200 100\n");
    run.setup = recorder_room;
    ASSERT_EQ(headless_run(run), 0);
    EXPECT_NEAR(Recorder::room_x, 600, 0.01);
    EXPECT_NEAR(Recorder::room_y, 350, 0.01);
}

// The port fills the application surface whatever its size, so a level-sized port changes
// neither the picture's scale nor where the pointer lands.
TEST_F(HeadlessRunnerTest, APortLargerThanTheSurfaceStillFillsIt) {
    HeadlessRun run;
    run.frames = 2;
    run.input_file = write_script("0 mouse 200 100\n");
    // Were the pointer scaled by the port instead of the surface, x would come out near 526.7 (500
    // + 200 * 512 / 3840) rather than 600.
    run.setup = [] { recorder_room_with_port(3840, 3840); };
    ASSERT_EQ(headless_run(run), 0);
    EXPECT_NEAR(Recorder::room_x, 600, 0.01);
    EXPECT_NEAR(Recorder::room_y, 350, 0.01);
}

TEST_F(HeadlessRunnerTest, ScriptedPadEventsReachGamepadState) {
    HeadlessRun run;
    run.frames = 3;
    // The last two lines are bad on purpose: an unknown event and text without a frame number.
    // Each must be reported on the console by its line number, counted from 1, without failing the
    // run or losing the good events before it.
    run.input_file = write_script(
        "0 pad_connect 1\n1 pad_button_down 1 32769\n1 pad_axis 1 32785 -0.75\n"
        "1 no_such_event 3\nnot a line\n");
    run.setup = recorder_room;
    testing::internal::CaptureStdout();
    ASSERT_EQ(headless_run(run), 0);
    std::string console = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(Recorder::pad_connected);
    EXPECT_TRUE(Recorder::pad_face1);
    EXPECT_NEAR(Recorder::pad_axis, -0.75, 1e-6);
    EXPECT_NE(console.find("line 4"), std::string::npos) << console;
    EXPECT_NE(console.find("line 5"), std::string::npos) << console;
}

// The size asked for lasts only for the run: the window's width must be back at its starting value
// afterwards, or later tests in this process would inherit 640 by 360.
TEST_F(HeadlessRunnerTest, TheAskedWindowSizeIsTheScreenshotsAndIsGivenBackAfter) {
    HeadlessRun run;
    run.frames = 2;
    run.window_width = 640;
    run.window_height = 360;
    run.screenshot = (dir / "small.png").string();
    run.setup = [] { world().reset(); };
    ASSERT_EQ(headless_run(run), 0);
    const PngPicture png = read_png(run.screenshot);
    EXPECT_EQ(png.width, 640);
    EXPECT_EQ(png.height, 360);
    EXPECT_EQ(window_get_width(), window_start_width);
}

TEST_F(HeadlessRunnerTest, TheRunBeginsInTheRoomAskedFor) {
    // Being static, it can be used by the creation code without a capture. It stays -1 if that
    // code never runs, as when the run begins in room 0, which has none.
    static int started_in = -1;
    HeadlessRun run;
    run.frames = 1;
    run.setup = [] { world().reset(); };
    run.first_room = [] {
        room_define(0, RoomDef{.name = "room_boot"});
        room_define(1, RoomDef{.name = "room_asked", .creation_code = [] { started_in = room(); }});
        return 1;
    };
    ASSERT_EQ(headless_run(run), 0);
    EXPECT_EQ(started_in, 1);
}

// Both failures give return code 1: a script that cannot be opened, whose path must appear on the
// console, and a finish callback that returns false after an otherwise ordinary run.
TEST_F(HeadlessRunnerTest, AnUnreadableScriptOrAFailedFinishFailsTheRun) {
    HeadlessRun unreadable;
    unreadable.input_file = (dir / "missing.txt").string();
    unreadable.setup = [] { world().reset(); };
    testing::internal::CaptureStdout();
    EXPECT_EQ(headless_run(unreadable), 1);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("missing.txt"), std::string::npos);

    HeadlessRun failing;
    failing.setup = [] { world().reset(); };
    failing.finish = [] { return false; };
    EXPECT_EQ(headless_run(failing), 1);
}

}  // namespace
}  // namespace gm
