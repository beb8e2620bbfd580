// A darkness surface, cleared and cut by circles on the CPU, copied over the whole view with normal
// blending, as the lighting room does each frame: the blend goes straight into the view's pixels
// held on the CPU, and the frame's end copies them onto the window from there. Each frame shown
// must be the picture SDL's software renderer gives blending the same darkness over the view, every
// draw before it written back; the view's own sprites waiting on the CPU, a darkness larger than
// the view, one placed off the view's corner and one never cut included, and a frame after them that
// shows no darkness. Cut by faint light sprites instead (the turning light), the view is read back
// while their covers are found on the worker threads, and taken into the held copy as it was read.
#include <cmath>
#include <cstring>
#include <ostream>
#include <random>
#include <vector>

#include "runtime/platform/blend.h"
#include "runtime/platform/byte_lanes.h"
#include "runtime/platform/colour.h"
#include "runtime/platform/draw_shapes.h"
#include "runtime/platform/draw_sprite.h"
#include "runtime/platform/draw_state.h"
#include "runtime/platform/platform_fixture.h"
#include "runtime/platform/render_target.h"
#include "runtime/platform/sdl_context.h"
#include "runtime/platform/surface.h"
#include "runtime/worker_pool.h"

namespace gm::testing {
namespace {

constexpr int view_w = window_start_width, view_h = window_start_height;
constexpr int sprite = 0, cone = 1;
constexpr int cone_w = 360, cone_h = 264;
// The darkness first held anew, then kept from the frame before; the last frame cuts it but never
// shows it (the lights out), the view's sprites still let go as it is cleared.
constexpr int frame_count = 3;

struct DarkCase {
    const char* what;
    int grow;            // the darkness this many pixels larger than the view on each side
    double x, y;         // where it goes on the view
    bool cut;            // circles cut out of it (uncut it is a clear alone)
    bool lit;            // cut by faint light sprites turning from frame to frame, not circles
    bool view_waits;     // sprites of the view's own drawn on the CPU just before
    int threads;         // 0: the whole pool
    bool copied_out;     // the frame shown from the view's held pixels
};

void PrintTo(const DarkCase& c, std::ostream* os) { *os << c.what; }

const DarkCase dark_cases[] = {
    {"cut, over the whole view", 0, 0, 0, true, false, false, 0, true},
    {"cut, the view's sprites waiting", 0, 0, 0, true, false, true, 0, true},
    {"cut, larger than the view all round", 40, -40, -40, true, false, true, 0, true},
    {"cut, on one thread", 0, 0, 0, true, false, true, 1, true},
    {"cut, across the view's top left", 0, -17, -9, true, false, true, 0, false},
    {"never cut, a clear alone", 0, 0, 0, false, false, true, 0, false},
    {"lit by sprites, over the whole view", 0, 0, 0, true, true, false, 0, true},
    {"lit by sprites, the view's sprites waiting", 0, 0, 0, true, true, true, 0, true},
    {"lit by sprites, on one thread", 0, 0, 0, true, true, true, 1, true},
    {"lit by sprites, across the view's top left", 0, -17, -9, true, true, true, 0, false},
};

// A wedge of solid white in clear texels, as the light cone is.
std::vector<uint32_t> cone_texels() {
    std::vector<uint32_t> out(static_cast<size_t>(cone_w) * cone_h);
    for (int y = 0; y < cone_h; ++y)
        for (int x = 0; x < cone_w; ++x)
            out[static_cast<size_t>(y) * cone_w + x] = std::abs(y + 0.5 - cone_h / 2.0) < (x + 0.5) * 0.36 ? 0xFFFFFFFFu : 0;
    return out;
}

// The window's own bytes.
std::vector<uint8_t> window_bytes() {
    SDL_SetRenderTarget(sdl_context().renderer, nullptr);
    const SDL_Surface* window = SDL_GetWindowSurface(sdl_context().window);
    const auto* at = static_cast<const uint8_t*>(window->pixels);
    return {at, at + static_cast<size_t>(window->pitch) * window->h};
}

// The view's texture as it is, nothing given it first, as the renderer copies it onto the window.
std::vector<uint8_t> renderers_copy() {
    SDL_Renderer* renderer = sdl_context().renderer;
    SDL_Texture* view = surface_texture(application_surface);
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_SetTextureBlendMode(view, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer, view, nullptr, nullptr);
    SDL_RenderFlush(renderer);
    return window_bytes();
}

class DarknessOverView : public PlatformTest, public ::testing::WithParamInterface<DarkCase> {
protected:
    // The frame: the floor by the renderer, the view's sprites, the darkness cut and copied over.
    // By SDL: every draw written back first, then SDL blends the darkness over the view.
    void draw_frame(const DarkCase& c, int dark, int frame, bool by_sdl) {
        draw_rectangle_colour(0, 0, view_w - 1, view_h - 1, c_red, c_lime, c_blue, c_white, false);
        if (c.view_waits)
            for (int i = 0; i < 5; ++i) draw_sprite_ext(sprite, 0, 100 + 190 * i, 300, 1.5, 1.5, 20 + 30 * i, c_white, 0.7);
        surface_set_target(dark);
        draw_clear_alpha(c_black, 0.85);
        gpu_set_blendmode(bm_subtract);
        if (c.cut && c.lit)
            for (int i = 0; i <= 40; ++i) {
                const double scale = 1 - i / 40.0;
                draw_sprite_ext(cone, 0, c.grow + 500, c.grow + 290, scale, scale, 25 + 7 * frame, c_white, 1.0 / 40);
            }
        else if (c.cut)
            for (int i = 0; i < 12; ++i) draw_circle(c.grow + 60 + 85 * i + frame, c.grow + 80 + 37 * i, 64, false);
        gpu_set_blendmode(bm_normal);
        surface_reset_target();
        if (frame == frame_count - 1) return;
        if (!by_sdl) {
            draw_surface(dark, c.x, c.y);
            return;
        }
        target_settle();
        SDL_Renderer* renderer = sdl_context().renderer;
        SDL_Texture* texture = surface_texture(dark);
        SDL_SetRenderTarget(renderer, surface_texture(application_surface));
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        const SDL_Rect to{static_cast<int>(c.x), static_cast<int>(c.y), view_w + 2 * c.grow, view_h + 2 * c.grow};
        SDL_RenderCopy(renderer, texture, nullptr, &to);
    }

    // Each frame's picture; `copied` whether the window showed pixels the view was not given.
    std::vector<std::vector<uint32_t>> frames_shown(const DarkCase& c, bool by_sdl, std::vector<bool>& copied) {
        const int dark = surface_create(view_w + 2 * c.grow, view_h + 2 * c.grow);
        std::vector<std::vector<uint32_t>> out;
        for (int frame = 0; frame < frame_count; ++frame) {
            FixtureDrawer::on_draw = [&](Instance&) { draw_frame(c, dark, frame, by_sdl); };
            frames();
            out.push_back(shot.pixels);
            copied.push_back(renderers_copy() != window_bytes());
        }
        surface_free(dark);
        return out;
    }
};

TEST_P(DarknessOverView, EachFrameIsTheRenderersBlendOfTheDarknessOverTheView) {
    const DarkCase& c = GetParam();
    ASSERT_TRUE(sdl_context().software);
    std::mt19937 random(17);
    std::vector<uint32_t> texels(48 * 40);
    for (uint32_t& t : texels) t = static_cast<uint32_t>(random());
    sprite_define(sprite, sprite_of(48, 40, 24, 20));
    sprite_set_pixels(sprite, 0, 48, 40, texels.data());
    const std::vector<uint32_t> cone_pixels = cone_texels();
    sprite_define(cone, sprite_of(cone_w, cone_h, 0, cone_h / 2.0));
    sprite_set_pixels(cone, 0, cone_w, cone_h, cone_pixels.data());
    start();
    const int threads_before = worker_pool_use(c.threads == 0 ? worker_pool_size() : c.threads);
    std::vector<bool> by_sdl_copied;
    const std::vector<std::vector<uint32_t>> by_sdl = frames_shown(c, true, by_sdl_copied);
    for (ByteLanes lanes : byte_lanes_here()) {
        SCOPED_TRACE(static_cast<int>(lanes));
        const ByteLanes lanes_before = byte_lanes_use(lanes);
        std::vector<bool> copied;
        const std::vector<std::vector<uint32_t>> drawn = frames_shown(c, false, copied);
        byte_lanes_use(lanes_before);
        for (int frame = 0; frame < frame_count; ++frame) {
            SCOPED_TRACE(frame);
            EXPECT_TRUE(drawn[static_cast<size_t>(frame)] == by_sdl[static_cast<size_t>(frame)]);
            EXPECT_EQ(copied[static_cast<size_t>(frame)], c.copied_out && frame != frame_count - 1);
        }
    }
    worker_pool_use(threads_before);
}

INSTANTIATE_TEST_SUITE_P(Cases, DarknessOverView, ::testing::ValuesIn(dark_cases));

}  // namespace
}  // namespace gm::testing
