// A light surface cut by faint sprites (as the lighting room cuts its darkness) and copied over
// the view with normal blending: the view is read back while the light's covers are still
// being found on the worker threads. Each frame must be the bytes SDL's software renderer gives
// copying the light, every draw written back first, over the view as it then is.
#include <cmath>
#include <ostream>
#include <vector>

#include "runtime/platform/blend.h"
#include "runtime/platform/colour.h"
#include "runtime/platform/draw_sprite.h"
#include "runtime/platform/draw_state.h"
#include "runtime/platform/platform_fixture.h"
#include "runtime/platform/render_target.h"
#include "runtime/platform/sdl_context.h"
#include "runtime/platform/surface.h"
#include "runtime/platform/test_pictures.h"
#include "runtime/platform/texture_store.h"
#include "runtime/worker_pool.h"

namespace gm::testing {
namespace {

constexpr int width = 160, height = 120;
constexpr int light_w = 120, light_h = 90;
constexpr int sprite = 0;
constexpr int frame_count = 3;   // a cover first found, then kept, then taken as known when the light stays put

struct LightCase {
    const char* what;
    bool turning;      // a degree and more each frame: no cover is ever known
    bool view_waits;   // the view has sprites of its own waiting on the CPU as the light is copied
    double x, y;       // where the light goes on the view
    int threads;       // 0: the whole pool
};

void PrintTo(const LightCase& c, std::ostream* os) { *os << c.what; }

// A wedge of solid white in clear texels, as the light cone is.
std::vector<uint32_t> cone_texels() {
    std::vector<uint32_t> out(static_cast<size_t>(light_w) * light_h);
    for (int y = 0; y < light_h; ++y)
        for (int x = 0; x < light_w; ++x)
            out[static_cast<size_t>(y) * light_w + x] =
                std::abs(y + 0.5 - light_h / 2.0) < (x + 0.5) * 0.4 ? 0xFFFFFFFFu : 0;
    return out;
}

class LightOverView : public PlatformTest, public ::testing::WithParamInterface<LightCase> {
protected:
    // The case's frames from the start; each frame's view once the light is copied over it.
    // Settled first: everything is written back before the copy, which SDL then does.
    std::vector<std::vector<uint32_t>> frames_drawn(const LightCase& c, bool settled_first) {
        const int view = surface_create(width, height), light = surface_create(width, height);
        paint_ground(view, width, height);
        std::vector<std::vector<uint32_t>> out;
        for (int frame = 0; frame < frame_count; ++frame) {
            const double angle = c.turning ? 30 + 7.0 * frame : 30;
            surface_set_target(light);
            draw_clear_alpha(c_black, 0.8);
            gpu_set_blendmode(bm_subtract);
            for (int i = 0; i <= 20; ++i) {
                const double scale = 1.3 - 0.05 * i;
                draw_sprite_ext(sprite, 0, 70, 60, scale, scale, angle + i, c_white, 1.0 / 20);
            }
            gpu_set_blendmode(bm_normal);
            surface_reset_target();
            surface_set_target(view);
            if (c.view_waits) {
                gpu_set_blendmode_ext(bm_zero, bm_inv_src_colour);
                for (int i = 0; i < 6; ++i) draw_sprite_ext(sprite, 0, 20 + 9 * i, 30, 1.1, 1.1, 200 - 5 * i, c_white, 0.3);
                blend_reset();
            }
            if (!settled_first) draw_surface(light, c.x, c.y);
            surface_reset_target();
            if (settled_first) {
                std::vector<uint32_t> under = read_surface_pixels(view, width, height);
                read_surface(light, width, height);   // written back whole
                SDL_Renderer* renderer = sdl_context().renderer;
                SDL_Texture* texture = surface_texture(light);
                SDL_SetRenderTarget(renderer, surface_texture(view));
                SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
                const SDL_Rect to{static_cast<int>(c.x), static_cast<int>(c.y), width, height};
                SDL_RenderCopy(renderer, texture, nullptr, &to);
            }
            out.push_back(read_surface_pixels(view, width, height));
        }
        surface_free(view);
        surface_free(light);
        return out;
    }
};

TEST_P(LightOverView, EachFrameIsTheRenderersCopyOfTheLightWrittenBack) {
    const LightCase& c = GetParam();
    ASSERT_TRUE(sdl_context().software);
    const int threads_before = worker_pool_use(c.threads == 0 ? worker_pool_size() : c.threads);
    const std::vector<uint32_t> texels = cone_texels();
    sprite_define(sprite, sprite_of(light_w, light_h, 0, light_h / 2.0));
    sprite_set_pixels(sprite, 0, light_w, light_h, texels.data());
    // Drawn on the CPU first, so that the covers the light finds are its first (then kept ones).
    const std::vector<std::vector<uint32_t>> drawn = frames_drawn(c, false);
    const std::vector<std::vector<uint32_t>> by_sdl = frames_drawn(c, true);
    for (int frame = 0; frame < frame_count; ++frame)
        EXPECT_EQ(drawn[static_cast<size_t>(frame)], by_sdl[static_cast<size_t>(frame)]) << "frame " << frame;
    worker_pool_use(threads_before);
}

const LightCase light_cases[] = {
    {"turning, over the view", true, false, 0, 0, 0},
    {"staying put, over the view", false, false, 0, 0, 0},
    {"turning, the view waiting on sprites of its own", true, true, 0, 0, 0},
    {"staying put, the view waiting on sprites of its own", false, true, 0, 0, 0},
    {"turning, across the view's top left", true, false, -17, -9, 0},
    {"turning, on one thread", true, false, 0, 0, 1},
    {"the view waiting, on one thread", true, true, 5, 3, 1},
};

INSTANTIATE_TEST_SUITE_P(Cases, LightOverView, ::testing::ValuesIn(light_cases));

}  // namespace
}  // namespace gm::testing
