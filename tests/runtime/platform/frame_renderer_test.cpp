// The room drawn through the headless renderer, checked pixel by pixel.
#include "runtime/camera.h"
#include "runtime/layers.h"
#include "runtime/platform/colour.h"
#include "runtime/platform/draw_shapes.h"
#include "runtime/platform/draw_sprite.h"
#include "runtime/platform/draw_text.h"
#include "runtime/platform/surface.h"
#include "runtime/sprites.h"
#include "runtime/platform/platform_fixture.h"

namespace gm::testing {
namespace {

// Draws sprites, shapes, text, tilemaps, surfaces and the GUI, and compares chosen pixels of the
// finished picture with colours worked out by hand. A drawing test sets up its assets or callback,
// calls start() to place an instance, then runs frames(); the pixel checks must come after that.
// Some callbacks capture locals by reference, so those locals must outlive the frames that use
// them. Pixel words carry red in the top byte and alpha in the lowest, so 0xFF0000FF is opaque
// red.
constexpr uint32_t red = 0xFF0000FF, green = 0x00FF00FF, blue = 0x0000FFFF;

using RoomDrawing = PlatformTest;

// The origin lands on the instance's position: the left edge is 100 - 8 = 92 and the top is 100 -
// 4 = 96, so 16 pixels each way end at 107 and 111. The four black probes sit one pixel beyond
// each side, which catches an offset or size wrong by one.
TEST_F(RoomDrawing, InstanceWithoutDrawEventShowsItsSpriteAroundItsOrigin) {
    sprite_define(0, sprite_of(16, 16, 8, 4));
    sprite_set_pixels(0, 0, 16, 16, solid(16, 16, red).data());
    start(100, 100).sprite_index = 0;
    frames();
    expect_rgb(92, 96, 255, 0, 0);     // top-left pixel of the sprite
    expect_rgb(107, 111, 255, 0, 0);   // bottom-right
    expect_rgb(91, 100, 0, 0, 0);
    expect_rgb(108, 100, 0, 0, 0);
    expect_rgb(100, 95, 0, 0, 0);
    expect_rgb(100, 112, 0, 0, 0);
}

TEST_F(RoomDrawing, RotatedScaledTintedFadedSprite) {
    // A 40 x 10 bar with its origin at the middle of its left end.
    sprite_define(0, sprite_of(40, 10, 0, 5));
    sprite_set_pixels(0, 0, 40, 10, solid(40, 10, 0xFFFFFFFF).data());
    Instance& bar = start(200, 300);
    bar.sprite_index = 0;
    bar.image_angle = 90;   // counter-clockwise: the bar points up
    bar.image_xscale = 2;
    bar.image_blend = c_lime;
    bar.image_alpha = 0.5;
    frames();
    // Lime at half alpha over black gives 255 * 0.5, about 128, within a tolerance of 2. The
    // doubled bar is 80 long and reaches from y 300 up to 220, so the probe 75 up fails if the
    // scale is lost.
    expect_rgb(200, 300 - 40, 0, 128, 0, 2);
    expect_rgb(200, 300 - 75, 0, 128, 0, 2);
    expect_rgb(200, 300 - 85, 0, 0, 0);   // past the doubled length
    expect_rgb(220, 300, 0, 0, 0);        // where it would be unturned
}

TEST_F(RoomDrawing, RectangleCornerColoursInAnyCornerOrder) {
    FixtureDrawer::on_draw = [](Instance&) {
        // The colours belong to (x1, y1), (x2, y1), (x2, y2) and (x1, y2) in that order. In the
        // swapped call below, lime therefore lands at 300, 199 and white at 399, 100.
        draw_rectangle_colour(100, 100, 199, 199, c_red, c_lime, c_blue, c_white, false);
        // The same corners given from the bottom-right: colours stay with their points.
        draw_rectangle_colour(399, 199, 300, 100, c_red, c_lime, c_blue, c_white, false);
        draw_set_colour(c_yellow);
        draw_rectangle(500, 100, 599, 199, true);
    };
    start();
    frames();
    expect_rgb(100, 100, 255, 0, 0, 8);
    expect_rgb(199, 100, 0, 255, 0, 8);
    expect_rgb(199, 199, 0, 0, 255, 8);
    expect_rgb(100, 199, 255, 255, 255, 8);
    expect_rgb(150, 100, 128, 128, 0, 8);   // half-way along the top edge
    expect_rgb(399, 199, 255, 0, 0, 8);
    expect_rgb(300, 199, 0, 255, 0, 8);
    expect_rgb(300, 100, 0, 0, 255, 8);
    expect_rgb(399, 100, 255, 255, 255, 8);
    expect_rgb(200, 150, 0, 0, 0);          // just past the first one
    expect_rgb(500, 150, 255, 255, 0);      // outline edges, inclusive
    expect_rgb(599, 150, 255, 255, 0);
    expect_rgb(550, 199, 255, 255, 0);
    expect_rgb(550, 150, 0, 0, 0);          // hollow
}

TEST_F(RoomDrawing, CircleBlendsFromCentreToEdge) {
    FixtureDrawer::on_draw = [](Instance&) { draw_circle_colour(300, 300, 100, c_white, c_black, false); };
    start();
    frames();
    expect_rgb(300, 300, 255, 255, 255, 6);
    // Half the radius out, so half-way from white to black.
    expect_rgb(350, 300, 128, 128, 128, 8);
    expect_rgb(300, 405, 0, 0, 0);
}

TEST_F(RoomDrawing, TextIsDrawnInsideItsMeasuredBoxWithAlignment) {
    const std::string text = "HELLO\nWORLD";
    FixtureDrawer::on_draw = [&text](Instance&) {
        draw_set_colour(c_white);
        draw_set_halign(fa_right);
        draw_text(600, 200, text);
    };
    start();
    frames();
    int w = static_cast<int>(string_width(text).value());
    int h = static_cast<int>(string_height(text).value());
    ASSERT_GT(w, 20);
    EXPECT_EQ(h, 2 * static_cast<int>(string_height("H").value()));
    int inside = 0, outside = 0;
    // The scan takes in 20 pixels around the measured box, so that text spilling over its edge is
    // counted as outside.
    for (int y = 180; y < 200 + h + 20; ++y) {
        for (int x = 600 - w - 20; x < 620; ++x) {
            bool lit = pixel(x, y).r > 128;
            bool in_box = x >= 600 - w && x < 600 && y >= 200 && y < 200 + h;
            (in_box ? inside : outside) += lit;
        }
    }
    // Needed beside the check on outside: a blank picture has nothing lit there either and would
    // pass that one alone.
    EXPECT_GT(inside, 50);
    EXPECT_EQ(outside, 0);
}

TEST_F(RoomDrawing, WrappedTextMeasuresWidestLine) {
    start();
    real one_word = string_width("aaaa");
    real wrapped = string_width_ext("aaaa aaaa aaaa", -1, one_word.value() * 1.5);
    EXPECT_EQ(wrapped, one_word);
    EXPECT_EQ(string_height_ext("aaaa aaaa aaaa", 20, one_word.value() * 1.5), 60);
    // With a width of -1 nothing wraps, and the two spaces make the line wider than three words.
    EXPECT_GT(string_width_ext("aaaa aaaa aaaa", -1, -1), one_word * 3);
}

TEST_F(RoomDrawing, TilemapUnderMovedCameraShowsOnlyItsVisibleCells) {
    // Tileset: tile 0 empty, 1 red, 2 green, in a 96 x 32 strip.
    std::vector<uint32_t> strip(96 * 32, 0);
    for (int y = 0; y < 32; ++y)
        for (int x = 32; x < 96; ++x) strip[y * 96 + x] = x < 64 ? red : green;
    tileset_define(0, 32, 32, 96, 32, strip.data());
    room.views_enabled = true;
    room.views[0] = {.visible = true, .xport = 0, .yport = 0, .wport = 1024, .hport = 576,
                     .camera = camera_create_view(100, 100, 1024, 576)};
    start();
    int layer = layer_create(100);
    int map = layer_tilemap_create(layer, 0, 0, 0, 360, 360);
    for (int y = 0; y < 360; ++y)
        for (int x = 0; x < 360; ++x) tilemap_set(map, 1, x, y);
    tilemap_set(map, 2, 5, 5);   // room 160..191, so 60..91 on the surface
    tilemap_set(map, 0, 10, 3);  // empty: the clear colour shows
    frames();
    expect_rgb(75, 75, 0, 255, 0);
    expect_rgb(59, 75, 255, 0, 0);
    expect_rgb(92, 75, 255, 0, 0);
    // Cell 10, 3 starts at room 320, 96, which is 220, -4 on the surface, so this probe lies in
    // the part of it that shows.
    expect_rgb(235, 20, 0, 0, 0);
    expect_rgb(1000, 500, 255, 0, 0);
}

TEST_F(RoomDrawing, AdditiveBlendAddsColour) {
    FixtureDrawer::on_draw = [](Instance&) {
        draw_set_colour(c_red);
        draw_rectangle(100, 100, 199, 199, false);
        gpu_set_blendmode(bm_add);
        draw_set_colour(c_lime);
        draw_rectangle(150, 100, 249, 199, false);
        gpu_set_blendmode(bm_normal);
    };
    start();
    frames();
    expect_rgb(120, 150, 255, 0, 0);
    // In the overlap, x 150 to 199, red and lime add up to yellow; normal blending would leave
    // plain lime.
    expect_rgb(170, 150, 255, 255, 0);
    expect_rgb(230, 150, 0, 255, 0);
}

TEST_F(RoomDrawing, SubtractiveBlendCutsAHoleInADarknessSurface) {
    int darkness = -1;
    FixtureDrawer::on_draw = [&darkness](Instance&) {
        draw_clear(c_white);
        // Made on first use and kept in the captured variable, so a later run of the callback
        // draws into the same surface while it exists.
        if (!surface_exists(darkness)) darkness = surface_create(400, 400);
        ASSERT_TRUE(surface_set_target(darkness));
        draw_clear_alpha(c_black, 1);
        // Here the source's alpha is taken from the surface's: white at alpha 1 leaves a clear
        // hole, at 0.5 half of the darkness.
        gpu_set_blendmode(bm_subtract);
        draw_set_colour(c_white);
        draw_set_alpha(1);
        draw_circle(200, 200, 50, false);      // a clear hole
        draw_set_alpha(0.5);
        draw_rectangle(0, 0, 99, 99, false);   // half the darkness gone
        gpu_set_blendmode(bm_normal);
        draw_set_alpha(1);
        surface_reset_target();
        draw_surface(darkness, 100, 100);
    };
    start();
    frames();
    expect_rgb(300, 300, 255, 255, 255, 1);   // the hole shows the white beneath
    // Surface point 280, 200, which is 80 from the hole's centre and so beyond its radius of 50:
    // still fully dark.
    expect_rgb(300 + 80, 300, 0, 0, 0, 1);
    expect_rgb(150, 150, 128, 128, 128, 2);
    surface_free(darkness);
}

TEST_F(RoomDrawing, DestinationTimesSourceBlendDoublesTheProduct) {
    FixtureDrawer::on_draw = [](Instance&) {
        draw_set_colour(make_colour_rgb(100, 100, 100));
        draw_rectangle(0, 0, 99, 99, false);
        // Source times destination colour plus destination times source colour, hence twice the
        // product. The grey has to be there first, since over black the product is zero.
        gpu_set_blendmode_ext(bm_dest_colour, bm_src_colour);
        draw_set_colour(make_colour_rgb(200, 50, 255));
        draw_rectangle(0, 0, 99, 99, false);
        gpu_set_blendmode(bm_normal);
    };
    start();
    frames();
    // 2 * s * d on 0..1 values: 2 * 200/255 * 100/255, and so on.
    expect_rgb(50, 50, 157, 39, 200, 2);
}

TEST_F(RoomDrawing, SurfacesAreLostWhenTheRendererResetsItsTargets) {
    start();
    int s = surface_create(64, 32);
    ASSERT_TRUE(surface_exists(s));
    EXPECT_EQ(surface_get_width(s), 64);
    EXPECT_EQ(surface_get_height(s), 32);
    SDL_Event reset{};
    reset.type = SDL_RENDER_TARGETS_RESET;
    // The loss is simulated by queueing SDL's own event; it takes effect when the events are
    // polled.
    SDL_PushEvent(&reset);
    platform_poll_events();
    EXPECT_FALSE(surface_exists(s));
    EXPECT_TRUE(surface_exists(application_surface));
    surface_free(s);
    // The application surface still exists at this point, so the count leaves it out.
    EXPECT_EQ(surface_count(), 0);
}

TEST_F(RoomDrawing, SurfaceTargetsStackAndCopy) {
    FixtureDrawer::on_draw = [](Instance&) {
        int a = surface_create(50, 50), b = surface_create(50, 50);
        surface_set_target(a);
        draw_clear(c_red);
        // Set while a is still bound, so the first reset below goes back to a and the second to
        // the target bound before both.
        surface_set_target(b);
        draw_clear(c_blue);
        surface_reset_target();
        draw_set_colour(c_lime);
        draw_rectangle(0, 0, 9, 9, false);   // into a again
        surface_reset_target();
        // Only 30 by 30 pixels of a fit into b from 20, 20 on; b keeps its blue above and to the
        // left of them.
        surface_copy(b, 20, 20, a);
        draw_surface(a, 0, 0);
        draw_surface_ext(b, 100, 0, 2, 1, 0, c_white, 1);
        surface_free(a);
        surface_free(b);
    };
    start();
    frames();
    expect_rgb(5, 5, 0, 255, 0);
    expect_rgb(30, 30, 255, 0, 0);
    expect_rgb(105, 5, 0, 0, 255);
    expect_rgb(100 + 2 * 25, 25, 0, 255, 0);    // a's green corner copied into b at 20,20
    expect_rgb(100 + 2 * 45, 45, 255, 0, 0);
    expect_rgb(199, 45, 255, 0, 0);             // scaled to 100 wide
    expect_rgb(201, 45, 0, 0, 0);
}

TEST_F(RoomDrawing, GuiLayerFitsTheResizedWindow) {
    FixtureDrawer::on_draw_gui = [](Instance&) {
        draw_set_colour(c_red);
        draw_rectangle(0, 0, 99, 99, false);
        draw_rectangle(1266, 668, 1365, 767, false);   // the far corner of 1366 x 768
    };
    start();
    window_set_size(2048, 576);
    platform_poll_events();
    frames();
    ASSERT_EQ(shot.width, 2048);
    ASSERT_EQ(shot.height, 576);
    // 1366 x 768 scaled by 0.75 is 1024.5 x 576, centred: it starts at 511.75.
    expect_rgb(515, 5, 255, 0, 0);
    expect_rgb(508, 5, 0, 0, 0);
    expect_rgb(1532, 570, 255, 0, 0);
    // The mouse goes through the same fit backwards: window x 0 lies in the left bar, so its GUI
    // position is negative, about -682.
    EXPECT_NEAR(device_mouse_x_to_gui(0).value(), -511.75 / 0.75, 0.01);
}

// The world's picture, like the GUI, is scaled from the window's own size, whatever target
// is bound while the frame is composed.
TEST_F(RoomDrawing, WorldFitsTheResizedWindowScaledAndCentred) {
    FixtureDrawer::on_draw = [](Instance&) {
        draw_set_colour(c_red);
        draw_rectangle(0, 0, 99, 99, false);
        draw_set_colour(c_blue);
        draw_rectangle(924, 476, 1023, 575, false);   // the far corner of the surface
    };
    room.views_enabled = true;
    room.views[0] = {.visible = true, .xport = 0, .yport = 0, .wport = 1024, .hport = 576,
                     .camera = camera_create_view(0, 0, 1024, 576)};
    start();
    // Each row holds a window size and points in the red corner, a bar and the blue corner, with
    // -1 where there is no bar. The smaller of the two ratios sets the scale: for 800 x 800 it is
    // 800 / 1024, so the picture is 450 high and starts at (800 - 450) / 2 = 175, between the
    // probes at 170 and 178.
    const struct {
        int w, h;
        int red_x, red_y, bar_x, bar_y, blue_x, blue_y;
    } windows[] = {
        {1280, 720, 5, 5, -1, -1, 1275, 715},         // same shape, 1.25 times: no bars
        {2048, 576, 515, 5, 508, 5, 1532, 570},       // bars left and right
        {800, 800, 3, 178, 3, 170, 796, 622},         // 0.78 times, bars above and below
    };
    for (const auto& c : windows) {
        window_set_size(c.w, c.h);
        platform_poll_events();
        frames();
        ASSERT_EQ(shot.width, c.w);
        ASSERT_EQ(shot.height, c.h);
        expect_rgb(c.red_x, c.red_y, 255, 0, 0);
        expect_rgb(c.blue_x, c.blue_y, 0, 0, 255);
        if (c.bar_x >= 0) expect_rgb(c.bar_x, c.bar_y, 0, 0, 0);
    }
    camera_destroy(room.views[0].camera);
}

TEST_F(RoomDrawing, SpritePartDrawsOnlyItsRectangle) {
    std::vector<uint32_t> halves(20 * 20, red);
    for (int y = 10; y < 20; ++y)
        for (int x = 0; x < 20; ++x) halves[y * 20 + x] = blue;
    sprite_define(0, sprite_of(20, 20, 10, 10));
    sprite_set_pixels(0, 0, 20, 20, halves.data());
    FixtureDrawer::on_draw = [](Instance&) {
        // The part's top-left corner goes to 100, 100 and the sprite's origin of 10, 10 plays no
        // role. Twenty by one pixels at scale 2 by 3 cover x 100 to 139 and y 100 to 102. Row 10
        // is the first blue one, so a source offset short by one would show red.
        draw_sprite_part_ext(0, 0, 0, 10, 20, 1, 100, 100, 2, 3, -1, 1);   // one blue row
    };
    start();
    frames();
    expect_rgb(101, 101, 0, 0, 255);
    expect_rgb(139, 102, 0, 0, 255);
    expect_rgb(141, 101, 0, 0, 0);
    expect_rgb(101, 104, 0, 0, 0);
}

}  // namespace
}  // namespace gm::testing
