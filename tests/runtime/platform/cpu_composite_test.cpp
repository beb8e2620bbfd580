// Draws that the renderer cannot blend are combined on the CPU, the target's pixels held
// there across a run of them and like flat draws counted and combined once. Each picture
// must be the one that drawing every shape alone with the renderer and combining it with
// the target right away gives.
#include <ostream>
#include <vector>

#include "runtime/platform/blend.h"
#include "runtime/platform/colour.h"
#include "runtime/platform/draw_shapes.h"
#include "runtime/platform/draw_state.h"
#include "runtime/platform/platform_fixture.h"
#include "runtime/platform/render_target.h"
#include "runtime/platform/sdl_context.h"
#include "runtime/platform/surface.h"

namespace gm::testing {
namespace {

constexpr int width = 160, height = 120;

struct Shape {
    double x, y, r;   // a circle; r < 0: the triangle (x, y), (x - r, y + 7), (x + 3, y - r)
};

struct CompositeCase {
    const char* what;
    int src, dest;     // blend factors
    int colour;
    double alpha;
    std::vector<Shape> shapes;
};

void PrintTo(const CompositeCase& c, std::ostream* os) { *os << c.what; }

void draw_shape(const Shape& s) {
    if (s.r >= 0) draw_circle(s.x, s.y, s.r, false);
    else draw_triangle(s.x, s.y, s.x - s.r, s.y + 7, s.x + 3, s.y - s.r, false);
}

std::vector<Uint8> read_surface(int surface) {
    target_settle();
    SDL_Renderer* renderer = sdl_context().renderer;
    std::vector<Uint8> out(static_cast<size_t>(width) * height * 4);
    SDL_SetRenderTarget(renderer, surface_texture(surface));
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), width * 4);
    return out;
}

// A target with every channel and its alpha varied across it.
void paint_ground(int surface) {
    surface_set_target(surface);
    draw_clear_alpha(make_colour_rgb(40, 90, 160), 0.7);
    draw_set_alpha(0.6);
    draw_rectangle_colour(0, 0, width / 2, height, make_colour_rgb(250, 10, 60), make_colour_rgb(0, 200, 30),
                          make_colour_rgb(90, 90, 255), make_colour_rgb(255, 255, 0), false);
    draw_set_alpha(1);
    surface_reset_target();
}

// Concentric circles as the soft light cuts them, circles crossing one another and the
// edges, tiny ones whose corners fall together, and triangles.
const std::vector<Shape> soft_hole = [] {
    std::vector<Shape> s;
    for (int i = 0; i <= 40; ++i) s.push_back({80.3, 61.7, 50 - 1.25 * i});
    return s;
}();
const std::vector<Shape> scattered = {{10, 10, 30},  {150, 100, 40}, {60, 60, 0.6}, {61, 60, 1.5}, {62.5, 20.2, 3},
                                      {80, 60, 70},  {40, 90, -12},  {41, 90, -12}, {120, 30, 9.7}, {-5, 60, 20},
                                      {100, 130, 25}, {33.3, 44.4, 17.9}};

const CompositeCase cases[] = {
    {"subtract, the soft hole", bm_zero, bm_inv_src_colour, c_white, 0.01, soft_hole},
    {"subtract, scattered", bm_zero, bm_inv_src_colour, c_white, 1, scattered},
    {"multiply by the target's colour", bm_dest_colour, bm_src_colour, make_colour_rgb(200, 120, 40), 0.5, scattered},
    {"inverse colours, faint", bm_inv_dest_colour, bm_inv_src_alpha, make_colour_rgb(10, 250, 90), 0.2, soft_hole},
    {"by the target's alpha", bm_dest_alpha, bm_inv_src_colour, make_colour_rgb(255, 0, 128), 0.5, scattered},
    {"saturated alpha", bm_src_alpha_sat, bm_one, make_colour_rgb(60, 60, 60), 0.3, soft_hole},
};

class CpuComposite : public PlatformTest, public ::testing::WithParamInterface<CompositeCase> {};

TEST_P(CpuComposite, EqualsEachShapeDrawnAloneAndCombined) {
    const CompositeCase& c = GetParam();
    const int drawn = surface_create(width, height), alone = surface_create(width, height);
    paint_ground(drawn);
    std::vector<Uint8> expected = read_surface(drawn);

    draw_set_colour(c.colour);
    for (const Shape& s : c.shapes) {
        // The shape alone, as the renderer fills it, then the blend equation on the CPU.
        surface_set_target(alone);
        draw_clear_alpha(c_black, 0);
        gpu_set_blendenable(false);
        draw_set_alpha(c.alpha);
        draw_shape(s);
        gpu_set_blendenable(true);
        surface_reset_target();
        const std::vector<Uint8> shape = read_surface(alone);
        gpu_set_blendmode_ext(c.src, c.dest);
        blend_pixels(shape.data(), expected.data(), shape.size() / 4);
        blend_reset();
    }

    surface_set_target(drawn);
    gpu_set_blendmode_ext(c.src, c.dest);
    draw_set_alpha(c.alpha);
    for (const Shape& s : c.shapes) draw_shape(s);
    blend_reset();
    draw_set_alpha(1);
    surface_reset_target();
    EXPECT_EQ(read_surface(drawn), expected);
    surface_free(drawn);
    surface_free(alone);
}

INSTANTIATE_TEST_SUITE_P(Cases, CpuComposite, ::testing::ValuesIn(cases));

// Held pixels go back before anything reads the target: a surface drawn on the CPU and then
// drawn itself shows what the CPU drew.
TEST_F(CpuComposite, HeldPixelsReachTheNextDrawThatReadsThem) {
    const int light = surface_create(width, height), onto = surface_create(width, height);
    surface_set_target(light);
    draw_clear(c_white);
    gpu_set_blendmode(bm_subtract);
    draw_circle(80, 60, 30, false);
    blend_reset();
    surface_reset_target();
    surface_set_target(onto);
    draw_clear(c_black);
    draw_surface(light, 0, 0);
    surface_reset_target();
    const std::vector<Uint8> shown = read_surface(onto);
    auto at = [&](int x, int y) { return shown[(static_cast<size_t>(y) * width + x) * 4 + 2]; };   // red
    EXPECT_EQ(at(80, 60), 0);     // cut away
    EXPECT_EQ(at(5, 5), 255);     // left white
    surface_free(light);
    surface_free(onto);
}

}  // namespace
}  // namespace gm::testing
