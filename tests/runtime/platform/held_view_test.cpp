// A view that the frame before drew over whole on the CPU (a darkness blended over it, or a light
// map added faintly and multiplied over it) is held from its frame's first draw as cleared: the
// floor's flat rectangles, its discs and the sprites go into its held pixels, it is let go while
// the lights' surfaces are drawn and taken up again unread. Every frame must be the picture of the
// same draws on a view the window shows scaled (never held so, the floor drawn by the renderer and
// read back), across the view's edges, at 2x, with a draw only the renderer does among the floor's,
// and at every lane width; a frame drawing little on the CPU leaves the view to the renderer.
#include <ostream>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "runtime/camera.h"
#include "runtime/platform/blend.h"
#include "runtime/platform/byte_lanes.h"
#include "runtime/platform/colour.h"
#include "runtime/platform/draw_shapes.h"
#include "runtime/platform/draw_sprite.h"
#include "runtime/platform/draw_state.h"
#include "runtime/platform/held_target.h"
#include "runtime/platform/platform_fixture.h"
#include "runtime/platform/sdl_context.h"
#include "runtime/platform/surface.h"
#include "runtime/platform/window.h"
#include "test_pictures.h"

namespace gm::testing {
namespace {

constexpr int view_w = 1024, view_h = 576;
constexpr int frame_count = 4;
constexpr int sprite = 0, sprite_w = 40, sprite_h = 30;

enum class Over { darkness, lights, nothing };

struct ViewCase {
    const char* name;
    Over over;
    int zoom = 1;                    // the view's pixels to a room pixel
    bool renderer_between = false;   // a half-clear rectangle among the floor's, which only the renderer draws
    int window_scale = 1;            // 2: the window shows the view scaled
};

void PrintTo(const ViewCase& c, std::ostream* os) { *os << c.name; }

class HeldView : public PlatformTest, public ::testing::WithParamInterface<ViewCase> {
protected:
    // The lighting room's kind of frame: a floor of flat squares (some off whole pixels), discs,
    // sprites, then what goes over the whole view from a surface of its own.
    void draw_frame(const ViewCase& c, int over, int frame) {
        const double vx = camera_get_view_x(view_get_camera(0)).value(), vy = camera_get_view_y(view_get_camera(0)).value();
        for (int ty = -1; ty < 10; ++ty)
            for (int tx = -1; tx < 17; ++tx) {
                draw_set_colour((tx + ty) % 2 == 0 ? 0x9ab8c8 : 0x5e7a86);
                draw_rectangle(tx * 64, ty * 64, tx * 64 + 63, ty * 64 + 63, false);
                if (tx == 3 && ty == 2) held_at_floor = held_target_holds_current();
                if (c.renderer_between && tx == 5 && ty == 4) {
                    draw_set_alpha(0.5);
                    draw_rectangle(200, 150, 330, 260, false);
                    draw_set_alpha(1);
                }
            }
        draw_set_colour(0x20c040);
        draw_rectangle(100.5, 40.25, 130.75, 41, false);
        draw_set_colour(0x3070e0);
        for (int i = 0; i < 6; ++i) draw_circle(-10 + i * 168 + frame, 500 - 97 * i, 28 + 9 * i, false);
        draw_set_colour(c_white);
        draw_sprite(sprite, 0, 300 + frame, 200);
        draw_sprite_ext(sprite, 0, 700, 100, 1.5, 1.5, 0, c_white, 0.7);
        draw_sprite(sprite, 0, -7, 560);
        if (c.over == Over::nothing) return;
        surface_set_target(over);
        if (c.over == Over::darkness) {
            draw_clear_alpha(c_black, 0.8);
            gpu_set_blendmode(bm_subtract);
            for (int i = 0; i < 5; ++i) draw_circle(80 + 200 * i + frame, 120 + 70 * i, 70, false);
        } else {
            draw_clear(make_colour_rgb(36, 38, 58));
            gpu_set_blendmode(bm_add);
            for (int i = 0; i < 5; ++i)
                draw_circle_colour(80 + 200 * i + frame, 120 + 70 * i, 90, make_colour_rgb(170, 140, 90), c_black, false);
        }
        gpu_set_blendmode(bm_normal);
        surface_reset_target();
        if (c.over == Over::darkness) {
            draw_surface(over, vx, vy);
            return;
        }
        gpu_set_blendmode(bm_add);
        draw_surface_ext(over, vx, vy, 1, 1, 0, c_white, 0.1);
        gpu_set_blendmode_ext(bm_dest_colour, bm_src_colour);
        draw_surface(over, vx, vy);
        gpu_set_blendmode(bm_normal);
    }

    // Each frame as the view holds it at its end, and whether the view was held by the floor's
    // middle; `shown` the window's pixels of each frame.
    std::vector<std::vector<uint32_t>> frames_drawn(const ViewCase& c, int window_scale,
                                                    std::vector<std::vector<uint32_t>>& shown,
                                                    std::vector<bool>& held) {
        window_set_size(view_w * window_scale, view_h * window_scale);
        platform_poll_events();
        const int over = surface_create(view_w / c.zoom, view_h / c.zoom);
        std::vector<std::vector<uint32_t>> out;
        for (int frame = 0; frame < frame_count; ++frame) {
            FixtureDrawer::on_draw = [&](Instance&) { draw_frame(c, over, frame); };
            frames();
            held.push_back(held_at_floor);
            shown.push_back(shot.pixels);
            out.push_back(read_surface_pixels(application_surface, view_w, view_h));
        }
        surface_free(over);
        return out;
    }

    bool held_at_floor = false;
};

TEST_P(HeldView, EachFrameIsThePictureOfTheSameDrawsOnAViewNeverHeldFromItsFirst) {
    const ViewCase& c = GetParam();
    ASSERT_TRUE(sdl_context().software);
    std::mt19937 random(29);
    std::vector<uint32_t> texels(sprite_w * sprite_h);
    for (uint32_t& t : texels) t = static_cast<uint32_t>(random()) | (random() % 2 ? 0xFFu : 0u);
    sprite_define(sprite, sprite_of(sprite_w, sprite_h, 0, 0));
    sprite_set_pixels(sprite, 0, sprite_w, sprite_h, texels.data());
    room.views_enabled = true;
    room.views[0] = {.visible = true, .xport = 0, .yport = 0, .wport = view_w, .hport = view_h,
                     .camera = camera_create_view(5, 3, view_w / c.zoom, view_h / c.zoom)};
    start();
    std::vector<std::vector<uint32_t>> scaled_shown;
    std::vector<bool> scaled_held;
    const std::vector<std::vector<uint32_t>> expected = frames_drawn(c, 2, scaled_shown, scaled_held);
    for (bool h : scaled_held) EXPECT_FALSE(h);   // a view written back whole is not worth holding
    const std::span<const ByteLanes> here = byte_lanes_here();
    const std::vector<ByteLanes> widths =
        c.window_scale == 1 ? std::vector<ByteLanes>(here.begin(), here.end()) : std::vector<ByteLanes>{byte_lanes()};
    for (ByteLanes lanes : widths) {
        SCOPED_TRACE(static_cast<int>(lanes));
        const ByteLanes lanes_before = byte_lanes_use(lanes);
        std::vector<std::vector<uint32_t>> shown;
        std::vector<bool> held;
        const std::vector<std::vector<uint32_t>> drawn = frames_drawn(c, c.window_scale, shown, held);
        byte_lanes_use(lanes_before);
        for (int frame = 0; frame < frame_count; ++frame) {
            SCOPED_TRACE(::testing::Message() << "frame " << frame);
            const auto f = static_cast<size_t>(frame);
            // Once the frame before drew the view over whole on the CPU (the first goes by the
            // frames before it).
            if (frame > 0) {
                EXPECT_EQ(held[f], c.window_scale == 1 && c.over != Over::nothing);
            }
            int differing = 0;
            for (size_t i = 0; i < expected[f].size(); ++i) differing += drawn[f][i] != expected[f][i];
            EXPECT_EQ(differing, 0);
            if (c.window_scale != 1) continue;
            ASSERT_EQ(shown[f].size(), expected[f].size());
            differing = 0;
            for (size_t i = 0; i < expected[f].size(); ++i)   // RGBA against ARGB, colour only
                differing += (shown[f][i] >> 8) != (expected[f][i] & 0xFFFFFFu);
            EXPECT_EQ(differing, 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeldView,
    ::testing::Values(ViewCase{"DarknessOverTheView", Over::darkness},
                      ViewCase{"LightsMultipliedOverTheView", Over::lights},
                      ViewCase{"LightsOverAViewAtTwiceTheRoomsPixels", Over::lights, 2},
                      ViewCase{"LightsWithADrawOnlyTheRendererDoesAmongTheFloors", Over::lights, 1, true},
                      ViewCase{"NothingOverTheView", Over::nothing},
                      ViewCase{"AViewTheWindowShowsScaled", Over::lights, 1, false, 2}),
    [](const ::testing::TestParamInfo<ViewCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gm::testing
