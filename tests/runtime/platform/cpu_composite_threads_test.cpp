// A run of flat draws covering enough pixels to be combined over the worker threads gives the
// bytes that combining it on one thread gives: the soft hole and many lights over a varied ground.
#include <vector>

#include "runtime/platform/blend.h"
#include "runtime/platform/colour.h"
#include "runtime/platform/draw_shapes.h"
#include "runtime/platform/draw_state.h"
#include "runtime/platform/platform_fixture.h"
#include "runtime/platform/render_target.h"
#include "runtime/platform/sdl_context.h"
#include "runtime/platform/surface.h"
#include "runtime/worker_pool.h"

namespace gm::testing {
namespace {

constexpr int width = 480, height = 360;

using CpuCompositeThreads = PlatformTest;

std::vector<uint32_t> lit_picture(int threads) {
    const int before = worker_pool_use(threads);
    const int surface = surface_create(width, height);
    surface_set_target(surface);
    draw_clear_alpha(make_colour_rgb(30, 60, 90), 0.85);
    draw_set_alpha(0.5);
    draw_rectangle_colour(0, 0, width / 2, height, make_colour_rgb(250, 10, 60), make_colour_rgb(0, 200, 30),
                          make_colour_rgb(90, 90, 255), make_colour_rgb(255, 255, 0), false);
    draw_set_colour(c_white);
    gpu_set_blendmode(bm_subtract);
    draw_set_alpha(0.01);
    for (int i = 0; i <= 100; ++i) draw_circle(240.4, 170.6, 200 - 2 * i, false);
    draw_set_alpha(1);
    for (int i = 0; i < 24; ++i) draw_circle(20 + (i % 6) * 90, 30 + (i / 6) * 95, 40, false);
    blend_reset();
    surface_reset_target();
    target_settle();
    std::vector<uint32_t> out(static_cast<size_t>(width) * height);
    SDL_Renderer* renderer = sdl_context().renderer;
    SDL_SetRenderTarget(renderer, surface_texture(surface));
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), width * 4);
    surface_free(surface);
    worker_pool_use(before);
    return out;
}

TEST_F(CpuCompositeThreads, OverTheWorkerThreadsTheBytesOfOneThread) {
    if (worker_pool_size() < 2) GTEST_SKIP() << "one thread on this machine";
    EXPECT_EQ(lit_picture(worker_pool_size()), lit_picture(1));
}

}  // namespace
}  // namespace gm::testing
