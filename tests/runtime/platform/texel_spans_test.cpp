// Sprites drawn in a blend the renderer cannot do are combined on the CPU texel by texel.
// Each picture must be the one that SDL's software renderer drawing every sprite alone, and
// the blend equation combining that with the target right away, gives.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <ostream>
#include <random>
#include <vector>

#include "runtime/platform/blend.h"
#include "runtime/platform/colour.h"
#include "runtime/platform/draw_shapes.h"
#include "runtime/platform/draw_sprite.h"
#include "runtime/platform/draw_state.h"
#include "runtime/platform/lit_reach.h"
#include "runtime/platform/platform_fixture.h"
#include "runtime/platform/raster.h"
#include "runtime/platform/render_target.h"
#include "runtime/platform/sdl_context.h"
#include "runtime/platform/surface.h"
#include "runtime/platform/test_pictures.h"
#include "runtime/platform/texel_spans.h"
#include "runtime/platform/texture_store.h"
#include "runtime/platform/triangle_blit.h"
#include "runtime/worker_pool.h"

namespace gm::testing {
namespace {

constexpr int width = 160, height = 120;
constexpr int sprite = 0;

enum class Texels { light, large_light, huge_light, varied, one_pixel };

// A light as the lighting room cuts with: solid white in a wedge, clear elsewhere (small, large
// enough that its rows cross many chunks of pixels, or with more texels than a chunk's count
// holds, 2^16); texels of every colour and alpha; a single white texel.
std::vector<uint32_t> texels_of(Texels kind, int& w, int& h) {
    if (kind == Texels::one_pixel) {
        w = h = 1;
        return {0xFFFFFFFFu};
    }
    w = kind == Texels::huge_light ? 400 : kind == Texels::large_light ? 180 : 36;
    h = kind == Texels::huge_light ? 300 : kind == Texels::large_light ? 132 : 26;
    std::vector<uint32_t> out(static_cast<size_t>(w) * h);
    std::mt19937 rng(5);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t any = static_cast<uint32_t>(rng());
            const bool inside = std::abs(y + 0.5 - h / 2.0) < (x + 0.5) * 0.36;
            out[static_cast<size_t>(y) * w + x] = kind == Texels::varied ? any : inside ? 0xFFFFFFFFu : 0;
        }
    return out;
}

struct SpriteCase {
    const char* what;
    Texels texels;
    double x, y, scale, angle;
    int colour;
    double alpha;
    int src, dest;   // blend factors
    int draws;       // each smaller than the one before, as the lighting room shrinks its lights
};

void PrintTo(const SpriteCase& c, std::ostream* os) { *os << c.what; }

// The quad alone, as the renderer draws it into the cleared scratch surface, then combined
// into `expected` by the blend equation on the CPU.
void combine_drawn_alone(SDL_Texture* texture, SDL_Vertex (&quad)[4], int alone, int src, int dest,
                         std::vector<Uint8>& expected) {
    static constexpr int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_Renderer* renderer = sdl_context().renderer;
    target_settle();
    SDL_SetRenderTarget(renderer, surface_texture(alone));
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    render_geometry(renderer, texture, quad, 4, indices, 6);
    const std::vector<Uint8> shape = read_surface(alone, width, height);
    gpu_set_blendmode_ext(src, dest);
    blend_pixels(shape.data(), expected.data(), shape.size() / 4);
    blend_reset();
}

double scale_of(const SpriteCase& c, int draw) { return c.scale * (1 - 0.3 * draw / c.draws); }

// The sprite's quad in the surface's pixels, placed as a sprite is: scaled about its origin
// (the middle of its left side), turned, moved to (x, y).
void sprite_quad(const SpriteCase& c, double scale, int w, int h, SDL_Vertex (&quad)[4]) {
    const Affine place =
        Affine::translate(c.x, c.y).after(Affine::rotate(c.angle)).after(Affine::scale(scale, scale));
    const double xs[4] = {0, double(w), double(w), 0}, ys[4] = {-h / 2.0, -h / 2.0, h / 2.0, h / 2.0};
    const float us[4] = {0, 1, 1, 0}, vs[4] = {0, 0, 1, 1};
    for (int k = 0; k < 4; ++k) {
        quad[k].color = sdl_colour(c.colour, c.alpha);
        quad[k].tex_coord = {us[k], vs[k]};
        place.apply(xs[k], ys[k], quad[k].position.x, quad[k].position.y);
    }
}

const SpriteCase cases[] = {
    {"the lighting room's light, turned 30", Texels::light, 80, 60, 1.5, 30, c_white, 1.0 / 40, bm_zero,
     bm_inv_src_colour, 8},
    {"grown, turned 333, half faded", Texels::light, 70, 64, 2.6, 333, c_white, 0.5, bm_zero, bm_inv_src_colour, 3},
    {"shrunk, unturned", Texels::light, 40.3, 50.6, 0.6, 0, c_white, 1, bm_zero, bm_inv_src_colour, 2},
    {"quarter turn", Texels::light, 81.5, 20.25, 1.2, 90, c_white, 1.0 / 40, bm_zero, bm_inv_src_colour, 3},
    {"half turn", Texels::light, 120, 70, 2, 180, c_white, 0.5, bm_zero, bm_inv_src_colour, 2},
    {"tinted texels of every kind by the target's alpha", Texels::varied, 60, 60, 2.2, 30,
     make_colour_rgb(200, 120, 40), 1, bm_dest_alpha, bm_inv_src_colour, 3},
    {"texels of every kind, subtracted faintly", Texels::varied, 90, 50, 0.7, 333, c_white, 1.0 / 40, bm_zero,
     bm_inv_src_colour, 4},
    {"tinted light multiplied", Texels::light, 100, 40, 3.1, 200, make_colour_rgb(90, 250, 10), 0.5,
     bm_dest_colour, bm_src_colour, 2},
    {"clipped at the target's edges", Texels::light, -6, 3, 4, 30, c_white, 0.5, bm_zero, bm_inv_src_colour, 3},
    {"beyond the bottom right corner", Texels::light, 150, 110, 3.3, 333, c_white, 1, bm_zero, bm_inv_src_colour, 2},
    {"off the target", Texels::light, -400, 60, 1, 30, c_white, 1, bm_zero, bm_inv_src_colour, 2},
    {"one texel, grown", Texels::one_pixel, 50.5, 40.5, 9, 30, c_white, 1.0 / 40, bm_zero, bm_inv_src_colour, 3},
    {"one texel, shrunk", Texels::one_pixel, 50.5, 40.5, 0.5, 333, c_white, 1, bm_zero, bm_inv_src_colour, 2},
    {"saturated alpha", Texels::varied, 75, 55, 1.9, 30, make_colour_rgb(60, 60, 60), 0.3, bm_src_alpha_sat,
     bm_one, 2},
    {"a large light, turned 20", Texels::large_light, 20, 60, 0.9, 20, c_white, 1.0 / 40, bm_zero,
     bm_inv_src_colour, 10},
    {"a large light, turned 135", Texels::large_light, 130, 30, 1.1, 135, c_white, 1.0 / 40, bm_zero,
     bm_inv_src_colour, 10},
    {"a large light, turned 250, grown", Texels::large_light, 90, 110, 1.7, 250, c_white, 0.5, bm_zero,
     bm_inv_src_colour, 6},
    {"a large light, upright", Texels::large_light, 0.5, 59.5, 0.85, 0, c_white, 1.0 / 40, bm_zero,
     bm_inv_src_colour, 5},
    {"a huge light shrunk, a chunk's texels past 2^16", Texels::huge_light, 60, 60, 0.07, 45, c_white, 1.0 / 40,
     bm_zero, bm_inv_src_colour, 3},
    {"upright, tinted texels of every kind by the target's alpha", Texels::varied, 60.4, 60.7, 2.2, 0,
     make_colour_rgb(200, 120, 40), 1, bm_dest_alpha, bm_inv_src_colour, 3},
    {"half turn, tinted texels of every kind, faded", Texels::varied, 110.3, 50.2, 1.3, 180,
     make_colour_rgb(90, 250, 10), 0.5, bm_zero, bm_inv_src_colour, 3},
    {"upright, unscaled", Texels::light, 50.5, 40.25, 1, 0, c_white, 1.0 / 40, bm_zero, bm_inv_src_colour, 1},
    {"half turn, unscaled, texels of every kind", Texels::varied, 90.5, 40.25, 1, 180, c_white, 1, bm_zero,
     bm_inv_src_colour, 1},
    {"upright across the target's top left", Texels::light, -6.5, 3.3, 4, 0, c_white, 0.5, bm_zero,
     bm_inv_src_colour, 3},
    {"half turn across the top left", Texels::light, 30.5, 5.5, 3, 180, c_white, 0.5, bm_zero, bm_inv_src_colour, 3},
    {"half turn across the bottom right", Texels::light, 170.5, 110.5, 3.3, 180, c_white, 1.0 / 40, bm_zero,
     bm_inv_src_colour, 3},
    {"half turn, tinted light multiplied", Texels::light, 100.2, 40.6, 3.1, 180, make_colour_rgb(90, 250, 10), 0.5,
     bm_dest_colour, bm_src_colour, 2},
    {"upright, saturated alpha", Texels::varied, 75.5, 55.5, 1.9, 0, make_colour_rgb(60, 60, 60), 0.3,
     bm_src_alpha_sat, bm_one, 2},
    {"upright on whole pixels, grown", Texels::light, 50, 40, 2, 0, c_white, 1.0 / 40, bm_zero, bm_inv_src_colour, 1},
    {"half turn on whole pixels, texels of every kind", Texels::varied, 120, 60, 1, 180, make_colour_rgb(200, 120, 40),
     0.5, bm_zero, bm_inv_src_colour, 1},
    {"a large light, half turn", Texels::large_light, 159.5, 59.5, 0.85, 180, c_white, 1.0 / 40, bm_zero,
     bm_inv_src_colour, 5},
};

class TexturedComposite : public PlatformTest, public ::testing::WithParamInterface<SpriteCase> {
protected:
    // The case's sprites drawn `passes` times over over `threads` worker threads (a sprite drawn
    // again just as before takes the cover found before), each pass after the first with one
    // more, smaller, among them, each sprite `copies` times in a row, against each drawn alone
    // and combined.
    void draws_as_drawn_alone(const SpriteCase& c, int passes, int threads, int copies = 1);
};

TEST_P(TexturedComposite, EqualsEachSpriteDrawnAloneByTheRendererAndCombined) {
    draws_as_drawn_alone(GetParam(), 1, worker_pool_size());
}

TEST_P(TexturedComposite, DrawnAgainJustAsBeforeStillEachSpriteDrawnAlone) {
    draws_as_drawn_alone(GetParam(), 3, worker_pool_size());
}

TEST_P(TexturedComposite, OnOneThreadEachSpriteDrawnAlone) { draws_as_drawn_alone(GetParam(), 1, 1); }

// A sprite drawn twice over in one pass is counted twice, in the pass that keeps its cover and
// in those that take it.
TEST_P(TexturedComposite, EachSpriteTwiceAPassDrawnAgainStillEachDrawnAlone) {
    draws_as_drawn_alone(GetParam(), 4, worker_pool_size(), 2);
}

void TexturedComposite::draws_as_drawn_alone(const SpriteCase& c, int passes, int threads, int copies) {
    ASSERT_TRUE(sdl_context().software);
    const int threads_before = worker_pool_use(threads);
    int w = 0, h = 0;
    const std::vector<uint32_t> rgba = texels_of(c.texels, w, h);
    sprite_define(sprite, sprite_of(w, h, 0, h / 2.0));
    sprite_set_pixels(sprite, 0, w, h, rgba.data());
    SDL_Texture* texture = sprite_texture(sprite, 0).texture;
    ASSERT_NE(texture, nullptr);

    const int drawn = surface_create(width, height), alone = surface_create(width, height);
    paint_ground(drawn, width, height);
    std::vector<Uint8> expected = read_surface(drawn, width, height);
    for (int pass = 0; pass < passes; ++pass)
        for (int i = 0; i < c.draws + pass; ++i)
            for (int copy = 0; copy < copies; ++copy) {
                SDL_Vertex quad[4];
                sprite_quad(c, scale_of(c, i), w, h, quad);
                combine_drawn_alone(texture, quad, alone, c.src, c.dest, expected);
            }

    for (int pass = 0; pass < passes; ++pass) {
        surface_set_target(drawn);
        gpu_set_blendmode_ext(c.src, c.dest);
        for (int i = 0; i < c.draws + pass; ++i)
            for (int copy = 0; copy < copies; ++copy)
                draw_sprite_ext(sprite, 0, c.x, c.y, scale_of(c, i), scale_of(c, i), c.angle, c.colour, c.alpha);
        blend_reset();
        surface_reset_target();
    }
    EXPECT_EQ(read_surface(drawn, width, height), expected);
    surface_free(drawn);
    surface_free(alone);
    worker_pool_use(threads_before);
}

INSTANTIATE_TEST_SUITE_P(Cases, TexturedComposite, ::testing::ValuesIn(cases));

// Corners cut to whole pixels can fold a quad so that its halves turn opposite ways and
// overlap: drawn alone the overlap takes one texel, so it must not be combined twice.
TEST_F(TexturedComposite, FoldedQuadsCombineEachPixelOnce) {
    int w = 0, h = 0;
    const std::vector<uint32_t> rgba = texels_of(Texels::varied, w, h);
    sprite_define(sprite, sprite_of(w, h, 0, 0));
    sprite_set_pixels(sprite, 0, w, h, rgba.data());
    SDL_Texture* texture = sprite_texture(sprite, 0).texture;
    SDL_Vertex quad[4] = {{{0.5f, 1.3f}, {255, 255, 255, 128}, {0, 0}},
                          {{20.2f, 3.1f}, {255, 255, 255, 128}, {1, 0}},
                          {{22.7f, 21.9f}, {255, 255, 255, 128}, {1, 1}},
                          {{26.1f, 9.4f}, {255, 255, 255, 128}, {0, 1}}};
    static constexpr int indices[6] = {0, 1, 2, 0, 2, 3};
    ASSERT_TRUE(drawn_as_triangles(quad, indices));
    EXPECT_FALSE(triangles_apart(quad, indices));

    const int drawn = surface_create(width, height), alone = surface_create(width, height);
    paint_ground(drawn, width, height);
    std::vector<Uint8> expected = read_surface(drawn, width, height);
    SDL_Vertex copy[4] = {quad[0], quad[1], quad[2], quad[3]};
    combine_drawn_alone(texture, copy, alone, bm_zero, bm_inv_src_colour, expected);
    surface_set_target(drawn);
    gpu_set_blendmode(bm_subtract);
    raster_quad(texture, quad, false, Placement::target_pixels);
    blend_reset();
    surface_reset_target();
    EXPECT_EQ(read_surface(drawn, width, height), expected);
    surface_free(drawn);
    surface_free(alone);
}

// Random textures, quads, tints and blends straight into held pixels: the same bytes as the
// renderer drawing the quad alone and the blend combining it, and the cover is exactly the
// pixels that drawing gave some alpha, all of one colour when it says so.
TEST_F(TexturedComposite, RandomQuadsCombineAsTheRendererDrawsThemAlone) {
    ASSERT_TRUE(sdl_context().software);
    constexpr int tw = 64, th = 48;
    SDL_Renderer* renderer = sdl_context().renderer;
    SDL_Texture* target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, tw, th);
    std::mt19937 rng(29);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    auto whole = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    static constexpr int indices[6] = {0, 1, 2, 0, 2, 3};
    static constexpr int factor_pairs[][2] = {{bm_zero, bm_inv_src_colour},
                                              {bm_dest_alpha, bm_inv_src_colour},
                                              {bm_src_alpha, bm_inv_src_alpha},
                                              {bm_inv_dest_colour, bm_src_alpha_sat}};
    sprite_define(sprite, sprite_of(20, 20, 0, 0));
    int compared = 0;
    for (int n = 0; n < 300; ++n) {
        const int w = whole(1, 20), h = whole(1, 20);
        const int kind = whole(0, 2);   // one colour or clear, any alpha, anything
        std::vector<uint32_t> rgba;
        for (int i = 0; i < w * h; ++i) {
            const uint32_t any = static_cast<uint32_t>(rng());
            rgba.push_back(kind == 0 ? (any & 1 ? 0xFFC080FFu : 0) : kind == 1 ? (0xFFFFFF00u | (any & 0xFF)) : any);
        }
        sprite_set_pixels(sprite, 0, w, h, rgba.data());
        SDL_Texture* texture = sprite_texture(sprite, 0).texture;
        const double angle = uniform(0, 2 * std::numbers::pi), scale = uniform(0.2, 4);
        const double x = uniform(-10, tw + 10), y = uniform(-10, th + 10);
        const int tinted = whole(0, 2);
        SDL_Color colour{255, 255, 255, static_cast<Uint8>(whole(1, 255))};
        if (tinted) {
            colour.r = static_cast<Uint8>(whole(0, 255));
            colour.g = static_cast<Uint8>(whole(0, 255));
            colour.b = 255;
        }
        SDL_Vertex quad[4];
        const double lx[4] = {0, double(w), double(w), 0}, ly[4] = {0, 0, double(h), double(h)};
        const float us[4] = {0, 1, 1, 0}, vs[4] = {0, 0, 1, 1};
        for (int k = 0; k < 4; ++k) {
            const double sx = (lx[k] - w / 2.0) * scale, sy = (ly[k] - h / 2.0) * scale;
            quad[k] = {{static_cast<float>(x + std::cos(angle) * sx + std::sin(angle) * sy),
                        static_cast<float>(y - std::sin(angle) * sx + std::cos(angle) * sy)},
                       colour,
                       {us[k], vs[k]}};
        }
        if (!drawn_as_triangles(quad, indices) || !triangles_apart(quad, indices)) continue;
        const int pair = whole(0, 3);

        std::vector<uint32_t> alone(static_cast<size_t>(tw) * th);
        SDL_SetRenderTarget(renderer, target);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        SDL_RenderGeometry(renderer, texture, quad, 4, indices, 6);
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, alone.data(), tw * 4);
        SDL_SetRenderTarget(renderer, nullptr);

        std::vector<uint32_t> ground(alone.size());
        for (uint32_t& p : ground) p = static_cast<uint32_t>(rng());
        gpu_set_blendmode_ext(factor_pairs[pair][0], factor_pairs[pair][1]);
        std::vector<uint32_t> expected = ground, held = ground;
        blend_pixels(reinterpret_cast<const Uint8*>(alone.data()), reinterpret_cast<Uint8*>(expected.data()),
                     alone.size());
        const TexelSource source{rgba.data(), w, h};
        TexelCover cover;
        ASSERT_TRUE(texel_cover(source, quad, indices, tw, th, cover)) << "case " << n;
        texel_combine(source, quad, indices, {held.data(), tw, th, true});
        blend_reset();
        ASSERT_EQ(held, expected) << "case " << n;

        std::vector<int> covered(alone.size(), 0);
        for (const RowSpan& s : cover.spans)
            for (int px = s.from; px < s.to; ++px) ++covered[static_cast<size_t>(s.y) * tw + px];
        // Texels of one colour with the alpha to cover: the cover from where they have alpha
        // alone is the same.
        const TexturePixels stored = texture_pixels(texture);
        TexelDraw draw;
        ASSERT_TRUE(texel_draw({stored.rgba, w, h, stored.lit, stored.reach_blocks, stored.reach}, quad, indices, tw, th,
                               draw));
        if (kind == 0 && std::find(rgba.begin(), rgba.end(), 0xFFC080FFu) != rgba.end()) {
            ASSERT_NE(stored.lit, nullptr) << "case " << n;
        }
        if (stored.lit && (stored.colour & 0xFF) >= draw.least_alpha) {
            std::vector<RowSpan> lit;
            texel_draw_cover(draw, 0, th, lit);
            std::vector<int> lit_covered(alone.size(), 0);
            for (const RowSpan& s : lit)
                for (int px = s.from; px < s.to; ++px) ++lit_covered[static_cast<size_t>(s.y) * tw + px];
            ASSERT_EQ(lit_covered, covered) << "case " << n;
        }
        for (size_t i = 0; i < alone.size(); ++i) {
            ASSERT_EQ(covered[i], alone[i] >> 24 ? 1 : 0) << "case " << n << " pixel " << i;
            if (covered[i] && cover.one_colour) {
                ASSERT_EQ(alone[i], cover.colour) << "case " << n;
            }
        }
        ++compared;
    }
    SDL_DestroyTexture(target);
    EXPECT_GT(compared, 150);   // the turned quads of the 300
}

// Lights of every shape and size drawn at every scale and turn: the pixels that the lit texels'
// reaches settle, in bands of rows as the worker threads take them, are exactly those whose
// sampled texel has alpha, settled by the blocks' reaches alone or by each texel's near a change.
TEST(LitCover, EqualsThePixelsWhoseSampledTexelsHaveAlpha) {
    constexpr int tw = 240, th = 180;
    std::mt19937 rng(83);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    auto whole = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    static constexpr int indices[6] = {0, 1, 2, 0, 2, 3};
    int compared = 0;
    for (int n = 0; n < 400; ++n) {
        const int w = whole(1, 150), h = whole(1, 120);
        // Discs, rings and wedges, with a few texels scattered over them.
        const int shapes = whole(1, 4);
        struct Shape {
            double x, y, outer, inner, slope;
        };
        std::vector<Shape> drawn;
        for (int k = 0; k < shapes; ++k) {
            const double outer = uniform(0.5, std::max(w, h));
            drawn.push_back({uniform(0, w), uniform(0, h), outer, whole(0, 1) ? uniform(0, outer) : 0,
                             whole(0, 2) ? 0 : uniform(0.1, 2)});
        }
        const int scattered = whole(0, 1) ? whole(1, 40) : 0;
        std::vector<uint32_t> rgba(static_cast<size_t>(w) * h, 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                bool on = false;
                for (const Shape& s : drawn) {
                    const double dx = x + 0.5 - s.x, dy = y + 0.5 - s.y, d2 = dx * dx + dy * dy;
                    const bool in_wedge = s.slope == 0 || std::abs(dy) < dx * s.slope;
                    on = on || (d2 < s.outer * s.outer && d2 >= s.inner * s.inner && in_wedge);
                }
                if (scattered && whole(0, 999) < scattered) on = !on;
                rgba[static_cast<size_t>(y) * w + x] = on ? 0xFFFFFFFFu : 0;
            }
        const std::vector<uint8_t> reach = lit_reach(rgba.data(), w, h), blocks = reach_blocks(reach, w, h);
        std::vector<uint32_t> lit_bits(rgba.size() / 32 + 1, 0);
        for (size_t i = 0; i < rgba.size(); ++i) lit_bits[i / 32] |= uint32_t(rgba[i] != 0) << (i % 32);
        const double angle = uniform(0, 2 * std::numbers::pi), scale = std::exp(uniform(std::log(0.05), std::log(6)));
        const double x = uniform(-50, tw + 50), y = uniform(-50, th + 50);
        const SDL_Color colour{255, 255, 255, static_cast<Uint8>(whole(1, 255))};
        SDL_Vertex quad[4];
        const double lx[4] = {0, double(w), double(w), 0}, ly[4] = {0, 0, double(h), double(h)};
        const float us[4] = {0, 1, 1, 0}, vs[4] = {0, 0, 1, 1};
        const double ox = uniform(0, w), oy = uniform(0, h);   // the origin it turns about
        for (int k = 0; k < 4; ++k) {
            const double sx = (lx[k] - ox) * scale, sy = (ly[k] - oy) * scale;
            quad[k] = {{static_cast<float>(x + std::cos(angle) * sx + std::sin(angle) * sy),
                        static_cast<float>(y - std::sin(angle) * sx + std::cos(angle) * sy)},
                       colour,
                       {us[k], vs[k]}};
        }
        if (!triangles_apart(quad, indices)) continue;
        TexelCover sampled;
        ASSERT_TRUE(texel_cover({rgba.data(), w, h}, quad, indices, tw, th, sampled)) << "case " << n;
        std::vector<int> band_ends;   // the bands of rows as the worker threads take them
        for (int first = 0; first < th; band_ends.push_back(first)) first = std::min(th, first + whole(1, 70));
        std::vector<int> by_sampling(static_cast<size_t>(tw) * th, 0);
        for (const RowSpan& s : sampled.spans)
            for (int px = s.from; px < s.to; ++px) ++by_sampling[static_cast<size_t>(s.y) * tw + px];
        for (const uint8_t* texel_reach : {static_cast<const uint8_t*>(nullptr), reach.data()}) {
            TexelDraw draw;
            ASSERT_TRUE(texel_draw({rgba.data(), w, h, lit_bits.data(), blocks.data(), texel_reach}, quad, indices, tw,
                                   th, draw))
                << "case " << n;
            std::vector<RowSpan> lit;
            for (int first = 0; const int end : band_ends) {
                texel_draw_cover(draw, first, end, lit);
                first = end;
            }
            std::vector<int> by_reach(by_sampling.size(), 0);
            for (const RowSpan& s : lit)
                for (int px = s.from; px < s.to; ++px) ++by_reach[static_cast<size_t>(s.y) * tw + px];
            ASSERT_EQ(by_reach, by_sampling) << "case " << n << ": " << w << " x " << h << " at scale " << scale
                                             << (texel_reach ? ", by texels" : ", by blocks");
        }
        compared += !sampled.spans.empty();
    }
    EXPECT_GT(compared, 200);   // of the 400, those that show on the target
}

}  // namespace
}  // namespace gm::testing
