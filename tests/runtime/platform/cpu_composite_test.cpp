// Draws that the renderer cannot blend are combined on the CPU, the target's pixels held
// there across a run of them and like flat draws counted and combined once. Each picture
// must be the one that drawing every shape alone with the renderer and combining it with
// the target right away gives.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "runtime/needed_under_ci.h"
#include "runtime/platform/blend.h"
#include "runtime/platform/colour.h"
#include "runtime/platform/draw_shapes.h"
#include "runtime/platform/draw_state.h"
#include "runtime/platform/raster.h"
#include "runtime/platform/platform_fixture.h"
#include "runtime/platform/render_target.h"
#include "runtime/platform/sdl_context.h"
#include "runtime/platform/surface.h"
#include "runtime/platform/test_pictures.h"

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
    bool cleared = false;   // drawn over a clear (pixels known, never read back), not a painted ground
};

void PrintTo(const CompositeCase& c, std::ostream* os) { *os << c.what; }

void draw_shape(const Shape& s) {
    if (s.r >= 0) draw_circle(s.x, s.y, s.r, false);
    else draw_triangle(s.x, s.y, s.x - s.r, s.y + 7, s.x + 3, s.y - s.r, false);
}

// Concentric circles as the soft light cuts them, circles crossing one another and the
// edges, tiny ones whose corners fall together, and triangles.
const std::vector<Shape> soft_hole = [] {
    std::vector<Shape> s;
    for (int i = 0; i <= 40; ++i) s.push_back({80.3, 61.7, 50 - 1.25 * i});
    return s;
}();
// More draws than one run counts (a pixel in all of them), so the count reaches its most.
const std::vector<Shape> many_rings = [] {
    std::vector<Shape> s;
    for (int i = 0; i < 300; ++i) s.push_back({70.6, 58.2, 56 - 0.18 * i});
    return s;
}();
const std::vector<Shape> scattered = {{10, 10, 30},  {150, 100, 40}, {60, 60, 0.6}, {61, 60, 1.5}, {62.5, 20.2, 3},
                                      {80, 60, 70},  {40, 90, -12},  {41, 90, -12}, {120, 30, 9.7}, {-5, 60, 20},
                                      {100, 130, 25}, {33.3, 44.4, 17.9}};

const CompositeCase cases[] = {
    {"subtract, the soft hole", bm_zero, bm_inv_src_colour, c_white, 0.01, soft_hole},
    {"subtract, more circles than a run takes", bm_zero, bm_inv_src_colour, make_colour_rgb(4, 3, 2), 1, many_rings},
    {"subtract, scattered", bm_zero, bm_inv_src_colour, c_white, 1, scattered},
    {"multiply by the target's colour", bm_dest_colour, bm_src_colour, make_colour_rgb(200, 120, 40), 0.5, scattered},
    {"inverse colours, faint", bm_inv_dest_colour, bm_inv_src_alpha, make_colour_rgb(10, 250, 90), 0.2, soft_hole},
    {"by the target's alpha", bm_dest_alpha, bm_inv_src_colour, make_colour_rgb(255, 0, 128), 0.5, scattered},
    {"saturated alpha", bm_src_alpha_sat, bm_one, make_colour_rgb(60, 60, 60), 0.3, soft_hole},
    {"subtract, the soft hole over a clear", bm_zero, bm_inv_src_colour, c_white, 0.01, soft_hole, true},
    {"subtract, scattered over a clear", bm_zero, bm_inv_src_colour, make_colour_rgb(90, 30, 200), 0.6, scattered,
     true},
};

// The clear the cases marked so are drawn over: the darkness a light controller starts from.
void clear_for_darkness() { draw_clear_alpha(make_colour_rgb(12, 40, 70), 0.8); }

class CpuComposite : public PlatformTest, public ::testing::WithParamInterface<CompositeCase> {};

// The case's shapes drawn in one run over the ground, and what drawing each alone with the
// renderer and combining it right away gives.
struct Pictures {
    std::vector<Uint8> drawn, expected;
};
Pictures draw_case(const CompositeCase& c) {
    const int drawn = surface_create(width, height), alone = surface_create(width, height);
    std::vector<Uint8> expected;
    if (c.cleared) {
        surface_set_target(alone);
        clear_for_darkness();
        surface_reset_target();
        expected = read_surface(alone, width, height);
    } else {
        paint_ground(drawn, width, height);
        expected = read_surface(drawn, width, height);
    }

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
        const std::vector<Uint8> shape = read_surface(alone, width, height);
        gpu_set_blendmode_ext(c.src, c.dest);
        blend_pixels(shape.data(), expected.data(), shape.size() / 4);
        blend_reset();
    }

    surface_set_target(drawn);
    if (c.cleared) clear_for_darkness();
    gpu_set_blendmode_ext(c.src, c.dest);
    draw_set_alpha(c.alpha);
    for (const Shape& s : c.shapes) draw_shape(s);
    blend_reset();
    draw_set_alpha(1);
    surface_reset_target();
    Pictures out{read_surface(drawn, width, height), expected};
    surface_free(drawn);
    surface_free(alone);
    return out;
}

TEST_P(CpuComposite, EqualsEachShapeDrawnAloneAndCombined) {
    const Pictures p = draw_case(GetParam());
    EXPECT_EQ(p.drawn, p.expected);
}

// A light that stays put cuts the same circles frame after frame, and its covers are kept:
// drawn again as before, moved by less than a pixel (some corners cut alike, some not), moved
// further, and back again, every frame still combines as each shape drawn alone.
TEST_F(CpuComposite, DrawnAgainStillOrMovedEachShapeDrawnAlone) {
    const double moves[][2] = {{0, 0}, {0, 0}, {0.3, 0.2}, {0.5, 0}, {3, -2}, {0, 0}, {-40, 25}, {0, 0}};
    for (const auto& m : moves) {
        CompositeCase c{"the soft hole, moved", bm_zero, bm_inv_src_colour, c_white, 0.01, soft_hole, true};
        for (Shape& s : c.shapes) s.x += m[0], s.y += m[1];
        c.shapes.push_back({40 + m[0], 30 + m[1], -9});   // a triangle among the circles
        const Pictures p = draw_case(c);
        EXPECT_EQ(p.drawn, p.expected) << "moved by " << m[0] << ", " << m[1];
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CpuComposite, ::testing::ValuesIn(cases));

// Flat geometry as it reaches the renderer, in target pixels. SDL's software renderer fills
// some pairs of triangles as one rectangle, blended in a colour of its own; the CPU must
// cover what it covers, in those bytes.
struct Geometry {
    std::string what;
    std::vector<SDL_FPoint> points;
    std::vector<int> indices;
};

struct GeometryFamily {
    const char* what;
    std::vector<Geometry> (*make)();
};

void PrintTo(const GeometryFamily& f, std::ostream* os) { *os << f.what; }

// A disc of n rim points cut in bands from point 0 both ways round, as draw_circle cuts it:
// (0, 1, n-1), (1, n-1, 2), (2, n-1, n-2), ...; for n = 2 mod 4 its middle band is an upright
// rectangle whose shared diagonal runs from bottom left to top right.
Geometry banded_disc(int n, double cx, double cy, double r) {
    Geometry g{"disc of " + std::to_string(n) + " at " + std::to_string(cx) + "," + std::to_string(cy) + " r " +
                   std::to_string(r),
               {},
               {}};
    for (int i = 0; i < n; ++i) {
        const double t = 2 * std::numbers::pi * i / n;
        g.points.push_back({static_cast<float>(cx + r * std::cos(t)), static_cast<float>(cy + r * std::sin(t))});
    }
    int lo = 1, hi = n - 1;
    g.indices = {0, lo, hi};
    for (bool forward = true; hi - lo > 1; forward = !forward) {
        if (forward) g.indices.insert(g.indices.end(), {lo, hi, ++lo});
        else g.indices.insert(g.indices.end(), {lo, hi, --hi});
    }
    return g;
}

std::vector<Geometry> discs() {
    std::vector<Geometry> out;
    const double radii[] = {2.6, 11.5, 30, 47.3};
    const double centres[][2] = {{80, 60}, {80.5, 60.5}, {31.3, 97.8}, {3.2, 4.7}, {158.6, 118.1}};
    for (int n = 3; n <= 100; ++n)
        for (double r : radii)
            for (const auto& c : centres) out.push_back(banded_disc(n, c[0], c[1], r));
    return out;
}

// Upright quads in every order round and every way of cutting them in two, and quads that
// are no rectangle; on whole pixels and between them, thinner than a pixel, of no width,
// and across the target's edges.
std::vector<Geometry> quads() {
    struct Corners {
        float x0, y0, x1, y1;
        float lean;   // the bottom edge moved right by this much: no rectangle unless 0
    };
    const Corners shapes[] = {{10, 20, 30, 40, 0},       {10.7f, 20.2f, 30.4f, 40.9f, 0}, {-5.5f, -3.3f, 12.2f, 8.8f, 0},
                              {100.2f, 100.2f, 100.9f, 100.9f, 0}, {50, 50, 50.5f, 80, 0}, {50, 50, 50, 80, 0},
                              {140.5f, 100.5f, 170.2f, 130.1f, 0}, {20, 30, 60, 70, 5}, {20.5f, 30.5f, 60.5f, 70.5f, -0.25f}};
    const std::vector<int> cuts[] = {{0, 1, 2, 0, 2, 3}, {0, 1, 2, 2, 3, 0}, {0, 1, 3, 1, 2, 3}, {0, 1, 2, 0, 1, 2}};
    std::vector<Geometry> out;
    for (const Corners& q : shapes) {
        const SDL_FPoint round[4] = {{q.x0, q.y0}, {q.x1, q.y0}, {q.x1 + q.lean, q.y1}, {q.x0 + q.lean, q.y1}};
        for (int start = 0; start < 4; ++start)
            for (int way : {1, 3})
                for (const std::vector<int>& cut : cuts) {
                    Geometry g{"quad " + std::to_string(q.x0) + "," + std::to_string(q.y0) + " from corner " +
                                   std::to_string(start) + (way == 1 ? " clockwise" : " anticlockwise") + " cut " +
                                   std::to_string(cut[3]) + std::to_string(cut[4]) + std::to_string(cut[5]),
                               {},
                               cut};
                    for (int k = 0; k < 4; ++k) g.points.push_back(round[(start + k * way) % 4]);
                    out.push_back(g);
                }
    }
    // Three rectangles in one draw, each cut its own way, and one pair shared across two of them.
    out.push_back({"a row of three quads in one draw",
                   {{10, 10}, {40, 10}, {40, 50}, {10, 50}, {70, 10}, {70, 50}, {100, 10}, {100, 50}},
                   {0, 1, 2, 0, 2, 3, 1, 4, 5, 2, 1, 5, 4, 6, 7, 4, 7, 5}});
    return out;
}

const GeometryFamily families[] = {{"discs of 3 to 100 segments", discs}, {"quads", quads}};

class FlatGeometry : public PlatformTest, public ::testing::WithParamInterface<GeometryFamily> {};

TEST_P(FlatGeometry, CoversWhatTheRendererCoversInItsBytes) {
    if (!sdl_context().software) END_TEST_MISSING("SDL's software renderer (the platform started another)");
    const int drawn = surface_create(width, height), alone = surface_create(width, height);
    const SDL_Color colour{250, 130, 61, 201};
    // The source times itself shows the bytes drawn (the renderer cannot blend so, replacing
    // the target it can); subtracting is the lighting's cut.
    const BlendFactors blends[] = {{bm_src_colour, bm_zero}, {bm_zero, bm_inv_src_colour}};
    for (const Geometry& g : GetParam().make()) {
        std::vector<SDL_Vertex> vertices;
        for (const SDL_FPoint& p : g.points) vertices.push_back({p, colour, {0, 0}});
        for (const BlendFactors& blend : blends) {
            paint_ground(drawn, width, height);
            std::vector<Uint8> expected = read_surface(drawn, width, height);
            surface_set_target(alone);
            draw_clear_alpha(c_black, 0);
            gpu_set_blendenable(false);
            std::vector<SDL_Vertex> copy = vertices;
            raster_triangles(nullptr, copy, g.indices, false, Placement::target_pixels);
            gpu_set_blendenable(true);
            surface_reset_target();
            const std::vector<Uint8> shape = read_surface(alone, width, height);
            gpu_set_blendmode_ext(blend.src, blend.dest);
            blend_pixels(shape.data(), expected.data(), shape.size() / 4);

            surface_set_target(drawn);
            copy = vertices;
            raster_triangles(nullptr, copy, g.indices, false, Placement::target_pixels);
            surface_reset_target();
            blend_reset();
            const std::vector<Uint8> got = read_surface(drawn, width, height);
            size_t differing = 0, first = got.size();
            for (size_t i = 0; i < got.size(); i += 4)
                if (!std::equal(got.begin() + i, got.begin() + i + 4, expected.begin() + i)) {
                    ++differing;
                    first = std::min(first, i / 4);
                }
            auto bytes_at = [&](const std::vector<Uint8>& px) {
                return std::to_string(px[first * 4]) + " " + std::to_string(px[first * 4 + 1]) + " " +
                       std::to_string(px[first * 4 + 2]) + " " + std::to_string(px[first * 4 + 3]);
            };
            ASSERT_EQ(differing, 0u) << g.what << ", blend " << blend.src << "," << blend.dest << ", first at "
                                     << first % width << "," << first / width << ": " << bytes_at(got)
                                     << " in place of " << bytes_at(expected);
        }
    }
    surface_free(drawn);
    surface_free(alone);
}

INSTANTIATE_TEST_SUITE_P(Families, FlatGeometry, ::testing::ValuesIn(families));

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
    const std::vector<Uint8> shown = read_surface(onto, width, height);
    auto at = [&](int x, int y) { return shown[(static_cast<size_t>(y) * width + x) * 4 + 2]; };   // red
    EXPECT_EQ(at(80, 60), 0);     // cut away
    EXPECT_EQ(at(5, 5), 255);     // left white
    surface_free(light);
    surface_free(onto);
}

}  // namespace
}  // namespace gm::testing
