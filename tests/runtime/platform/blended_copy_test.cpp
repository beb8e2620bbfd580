// Surfaces copied with normal blending and opaque flat rectangles, drawn on the CPU or through a
// cheaper call, give exactly the bytes SDL's software renderer gives drawing the same thing:
// random pixels under and over, every alpha, targets with and without alpha, copies placed
// inside, across each edge and off the target; over the worker threads as on one thread.
#include <random>
#include <vector>

#include "runtime/platform/alpha_blit.h"
#include "runtime/platform/blended_copy.h"
#include "runtime/platform/held_target.h"
#include "runtime/platform/platform_fixture.h"
#include "runtime/platform/raster.h"
#include "runtime/platform/render_target.h"
#include "runtime/platform/sdl_context.h"
#include "runtime/worker_pool.h"

namespace gm::testing {
namespace {

constexpr int target_width = 96, target_height = 80;

std::vector<uint32_t> random_pixels(std::mt19937& rng, size_t count) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < count; ++i) {
        const uint32_t p = static_cast<uint32_t>(rng());
        out.push_back(p);
    }
    return out;
}

// Random colours whose alphas run through every value, the edges 0, 1, 254 and 255 among them.
std::vector<uint32_t> every_alpha(std::mt19937& rng, size_t count) {
    std::vector<uint32_t> out = random_pixels(rng, count);
    for (size_t i = 0; i < count; ++i) out[i] = (out[i] & 0xFFFFFFu) | static_cast<uint32_t>(i * 7 % 256) << 24;
    return out;
}

SDL_Texture* texture_of(Uint32 format, int w, int h, const std::vector<uint32_t>& pixels) {
    SDL_Texture* t = SDL_CreateTexture(sdl_context().renderer, format, SDL_TEXTUREACCESS_TARGET, w, h);
    SDL_UpdateTexture(t, nullptr, pixels.data(), w * 4);
    return t;
}

// The target's bytes, after what the CPU holds of it; without alpha, the top byte is padding that
// SDL's alpha blitter fills with what it works out and that nothing reads (the held copy writes it
// as zero): left out.
std::vector<uint32_t> read_back(SDL_Texture* texture, Uint32 format) {
    target_settle();
    SDL_Renderer* renderer = sdl_context().renderer;
    std::vector<uint32_t> out(static_cast<size_t>(target_width) * target_height);
    SDL_SetRenderTarget(renderer, texture);
    SDL_RenderReadPixels(renderer, nullptr, format, out.data(), target_width * 4);
    SDL_SetRenderTarget(renderer, nullptr);
    if (format == SDL_PIXELFORMAT_RGB888)
        for (uint32_t& p : out) p &= 0xFFFFFFu;
    return out;
}

// An upright quad over the whole texture of w x h, its top left at (x, y), in target pixels.
void upright_quad(SDL_Vertex (&q)[4], int x, int y, int w, int h, SDL_Color colour) {
    const float l = float(x), t = float(y), r = float(x + w), b = float(y + h);
    q[0] = {{l, t}, colour, {0, 0}};
    q[1] = {{r, t}, colour, {1, 0}};
    q[2] = {{r, b}, colour, {1, 1}};
    q[3] = {{l, b}, colour, {0, 1}};
}

struct CopyPlace {
    const char* what;
    int x, y, w, h;
    bool on_cpu;   // large enough on the target to be worth the CPU
};

void PrintTo(const CopyPlace& p, std::ostream* os) { *os << p.what; }

const CopyPlace placements[] = {
    {"inside", 5, 7, 80, 66, true},
    {"the whole target", 0, 0, target_width, target_height, true},
    {"across the left and top", -30, -20, 90, 70, true},
    {"across the right and bottom", 40, 30, 90, 70, true},
    {"larger than the target all round", -10, -10, target_width + 25, target_height + 30, true},
    {"too small to be worth it", 10, 10, 20, 20, false},
    {"wholly off the target", target_width + 3, 5, 60, 60, false},
};

class BlendedCopy : public PlatformTest, public ::testing::WithParamInterface<CopyPlace> {
protected:
    // The copy drawn by SDL's renderer and on the CPU, onto a target of that format.
    void compare(Uint32 format, int threads) {
        const CopyPlace& p = GetParam();
        std::mt19937 rng(static_cast<unsigned>(p.x * 131 + p.y * 7 + p.w));
        const std::vector<uint32_t> under = random_pixels(rng, static_cast<size_t>(target_width) * target_height);
        const std::vector<uint32_t> over = every_alpha(rng, static_cast<size_t>(p.w) * p.h);
        SDL_Renderer* renderer = sdl_context().renderer;

        SDL_Texture* source = texture_of(SDL_PIXELFORMAT_ARGB8888, p.w, p.h, over);
        SDL_Texture* by_sdl = texture_of(format, target_width, target_height, under);
        SDL_SetRenderTarget(renderer, by_sdl);
        SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
        const SDL_Rect to{p.x, p.y, p.w, p.h};
        SDL_RenderCopy(renderer, source, nullptr, &to);
        const std::vector<uint32_t> expected = read_back(by_sdl, format);

        SDL_Texture* by_cpu = texture_of(format, target_width, target_height, under);
        SDL_Vertex quad[4];
        upright_quad(quad, p.x, p.y, p.w, p.h, {255, 255, 255, 255});
        target_push({by_cpu, target_width, target_height, Affine{}, -1});
        const int before = worker_pool_use(threads);
        EXPECT_EQ(blended_copy_on_cpu(source, p.w, p.h, quad), p.on_cpu);
        worker_pool_use(before);
        target_pop();
        const std::vector<uint32_t> drawn = read_back(by_cpu, format);
        if (p.on_cpu) EXPECT_EQ(drawn, expected);
        else EXPECT_EQ(drawn, read_back(texture_of(format, target_width, target_height, under), format));
        SDL_DestroyTexture(source);
        SDL_DestroyTexture(by_sdl);
        SDL_DestroyTexture(by_cpu);
    }
};

TEST_P(BlendedCopy, GivesTheBytesOfTheSoftwareRenderer) {
    ASSERT_TRUE(sdl_context().software);
    for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        SCOPED_TRACE(format == SDL_PIXELFORMAT_RGB888 ? "target without alpha" : "target with alpha");
        compare(format, worker_pool_size());
        compare(format, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BlendedCopy, ::testing::ValuesIn(placements));

// Only a plain upright copy of the whole surface, one texel a pixel, in normal blending.
TEST_F(BlendedCopy, LeavesEveryOtherCopyToTheRenderer) {
    std::mt19937 rng(3);
    const std::vector<uint32_t> pixels = every_alpha(rng, 64 * 64);
    SDL_Texture* source = texture_of(SDL_PIXELFORMAT_ARGB8888, 64, 64, pixels);
    SDL_Texture* target = texture_of(SDL_PIXELFORMAT_ARGB8888, target_width, target_height,
                                     random_pixels(rng, static_cast<size_t>(target_width) * target_height));
    target_push({target, target_width, target_height, Affine{}, -1});
    SDL_Vertex quad[4];
    upright_quad(quad, 0, 0, 64, 64, {255, 255, 255, 128});
    EXPECT_FALSE(blended_copy_on_cpu(source, 64, 64, quad)) << "faded";
    upright_quad(quad, 0, 0, 64, 64, {255, 0, 255, 255});
    EXPECT_FALSE(blended_copy_on_cpu(source, 64, 64, quad)) << "tinted";
    upright_quad(quad, 0, 0, 70, 64, {255, 255, 255, 255});
    EXPECT_FALSE(blended_copy_on_cpu(source, 64, 64, quad)) << "stretched";
    upright_quad(quad, 0, 0, 64, 64, {255, 255, 255, 255});
    quad[0].position.x = 0.5f;
    EXPECT_FALSE(blended_copy_on_cpu(source, 64, 64, quad)) << "between pixels";
    upright_quad(quad, 0, 0, 64, 64, {255, 255, 255, 255});
    gpu_set_blendmode(bm_add);
    EXPECT_FALSE(blended_copy_on_cpu(source, 64, 64, quad)) << "added";
    blend_reset();
    upright_quad(quad, 0, 0, target_width, target_height, {255, 255, 255, 255});
    EXPECT_FALSE(blended_copy_on_cpu(target, target_width, target_height, quad)) << "into itself";
    upright_quad(quad, 0, 0, 64, 64, {255, 255, 255, 255});
    EXPECT_TRUE(blended_copy_on_cpu(source, 64, 64, quad));
    target_pop();
    SDL_DestroyTexture(source);
    SDL_DestroyTexture(target);
}

// A surface whose pixels the CPU holds (drawn into there just before) copied with the held
// pixels as its texels, in place of reading back what was just written: the bytes SDL gives
// copying the same surface once those pixels are written back. Surfaces cleared (most pixels
// known, never read) and not (pixels read as the copy needs them), drawn into in part, whole
// or not at all.
struct HeldCase {
    const char* what;
    bool cleared;
    SDL_Rect drawn;   // the pixels changed on the CPU, in the surface
    int x, y;         // where the surface goes on the target
};

void PrintTo(const HeldCase& c, std::ostream* os) { *os << c.what; }

constexpr int held_width = 90, held_height = 70;

const HeldCase held_cases[] = {
    {"cleared, drawn in a corner", true, {3, 5, 20, 9}, 2, 4},
    {"cleared, drawn across tiles", true, {25, 20, 50, 40}, 0, 0},
    {"cleared, drawn whole", true, {0, 0, held_width, held_height}, 6, 10},
    {"cleared, not drawn", true, {0, 0, 0, 0}, 3, 3},
    {"cleared, across the left and top", true, {30, 2, 41, 60}, -13, -9},
    {"random, drawn across tiles", false, {25, 20, 50, 40}, 4, 8},
    {"random, drawn in a corner, across the right and bottom", false, {60, 50, 30, 20}, 20, 25},
    {"random, not drawn", false, {0, 0, 0, 0}, 0, 0},
};

class HeldSourceCopy : public PlatformTest, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(HeldSourceCopy, GivesTheBytesOfTheSameCopyOnceWrittenBack) {
    const HeldCase& c = GetParam();
    std::mt19937 rng(static_cast<unsigned>(c.drawn.x * 31 + c.drawn.w + c.x));
    const std::vector<uint32_t> under = random_pixels(rng, static_cast<size_t>(target_width) * target_height);
    const std::vector<uint32_t> over = every_alpha(rng, static_cast<size_t>(held_width) * held_height);
    const std::vector<uint32_t> paint = every_alpha(rng, static_cast<size_t>(held_width) * held_height);
    SDL_Renderer* renderer = sdl_context().renderer;
    SDL_Vertex quad[4];
    upright_quad(quad, c.x, c.y, held_width, held_height, {255, 255, 255, 255});
    for (bool written_first : {true, false}) {
        SCOPED_TRACE(written_first ? "written back before the copy" : "copied from the held pixels");
        SDL_Texture* source = texture_of(SDL_PIXELFORMAT_ARGB8888, held_width, held_height, over);
        SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
        SDL_Texture* target = texture_of(SDL_PIXELFORMAT_ARGB8888, target_width, target_height, under);
        target_push({source, held_width, held_height, Affine{}, -1});
        if (c.cleared) raster_clear(0x102030, 0.75);
        const HeldPixels held = held_target_pixels(c.drawn);
        ASSERT_NE(held.pixels, nullptr);
        for (int y = c.drawn.y; y < c.drawn.y + c.drawn.h; ++y)
            for (int x = c.drawn.x; x < c.drawn.x + c.drawn.w; ++x)
                held.pixels[static_cast<size_t>(y) * held.width + x] ^= paint[static_cast<size_t>(y) * held_width + x];
        held_target_changed(c.drawn);
        target_pop();
        if (written_first) held_target_write_back();
        target_push({target, target_width, target_height, Affine{}, -1});
        EXPECT_TRUE(blended_copy_on_cpu(source, held_width, held_height, quad));
        target_pop();
        const std::vector<uint32_t> drawn = read_back(target, SDL_PIXELFORMAT_ARGB8888);
        // SDL copying the surface as it now holds it, given what the CPU owes it first (only
        // readers on the CPU have read it so far).
        held_target_settle(source);
        SDL_Texture* by_sdl = texture_of(SDL_PIXELFORMAT_ARGB8888, target_width, target_height, under);
        SDL_SetRenderTarget(renderer, by_sdl);
        const SDL_Rect to{c.x, c.y, held_width, held_height};
        SDL_RenderCopy(renderer, source, nullptr, &to);
        EXPECT_EQ(drawn, read_back(by_sdl, SDL_PIXELFORMAT_ARGB8888));
        SDL_DestroyTexture(by_sdl);
        SDL_DestroyTexture(source);
        SDL_DestroyTexture(target);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HeldSourceCopy, ::testing::ValuesIn(held_cases));

// The vector lanes, both widths, against the arithmetic one pixel at a time, for every pair
// of source alpha and target alpha and rows of every length up to a few lanes.
TEST(AlphaBlit, LanesGiveTheOnePixelArithmetic) {
    std::mt19937 rng(11);
    std::vector<uint32_t> src, dest;
    for (uint32_t a = 0; a < 256; ++a)
        for (uint32_t da = 0; da < 256; ++da) {
            const uint32_t colour = static_cast<uint32_t>(rng()) & 0xFFFFFFu;
            const uint32_t under = static_cast<uint32_t>(rng()) & 0xFFFFFFu;
            src.push_back(colour | a << 24);
            dest.push_back(under | da << 24);
        }
    for (bool opaque : {false, true}) {
        std::vector<uint32_t> expected = dest;
        for (size_t i = 0; i < src.size(); ++i)
            expected[i] = alpha_blit_pixel(src[i], dest[i]) | (opaque ? 0xFF000000u : 0);
        std::vector<uint32_t> wide = dest, narrow = dest;
        alpha_blit_row(src.data(), wide.data(), src.size(), opaque);
        alpha_blit_row_sse2(src.data(), narrow.data(), src.size(), opaque);
        EXPECT_EQ(wide, expected);
        EXPECT_EQ(narrow, expected);
        for (size_t count = 0; count <= 19; ++count) {
            std::vector<uint32_t> part(dest.begin() + 100, dest.begin() + 120);
            alpha_blit_row(src.data() + 100, part.data(), count, opaque);
            for (size_t i = 0; i < part.size(); ++i)
                EXPECT_EQ(part[i], i < count ? expected[100 + i] : dest[100 + i]) << count << " pixels, at " << i;
        }
    }
}

// One source pixel over a row, both widths of lanes: for every source alpha, the arithmetic
// one pixel at a time over targets of every alpha, rows of every length up to a few lanes.
TEST(AlphaBlit, OneSourceGivesTheOnePixelArithmetic) {
    std::mt19937 rng(17);
    std::vector<uint32_t> dest;
    for (int i = 0; i < 300; ++i) dest.push_back(static_cast<uint32_t>(rng()));
    for (uint32_t a = 0; a < 256; ++a)
        for (bool opaque : {false, true}) {
            const uint32_t src = (static_cast<uint32_t>(rng()) & 0xFFFFFFu) | a << 24;
            for (size_t count : {0, 1, 3, 7, 8, 9, 19, 300}) {
                std::vector<uint32_t> expected = dest;
                for (size_t i = 0; i < count; ++i)
                    expected[i] = alpha_blit_pixel(src, dest[i]) | (opaque ? 0xFF000000u : 0);
                std::vector<uint32_t> wide = dest, narrow = dest;
                alpha_blit_one(src, wide.data(), count, opaque);
                alpha_blit_one_sse2(src, narrow.data(), count, opaque);
                EXPECT_EQ(wide, expected) << "alpha " << a << ", " << count << " pixels";
                EXPECT_EQ(narrow, expected) << "alpha " << a << ", " << count << " pixels";
            }
        }
}

// An opaque flat upright rectangle of whole pixels: the renderer fills it plainly, where SDL
// given the quad would blend it in; every other one goes as SDL would take it.
struct FlatQuad {
    const char* what;
    float x0, y0, x1, y1;
    Uint8 alpha;
};

void PrintTo(const FlatQuad& q, std::ostream* os) { *os << q.what; }

const FlatQuad flat_quads[] = {
    {"opaque, inside", 10, 12, 74, 60, 255},
    {"opaque, across every edge", -5, -8, target_width + 4, target_height + 9, 255},
    {"opaque, off the target", target_width + 1, 0, target_width + 30, 30, 255},
    {"opaque, between pixels", 10.5f, 12.25f, 74.75f, 60.5f, 255},
    {"translucent", 10, 12, 74, 60, 128},
    {"nearly opaque", 10, 12, 74, 60, 254},
    {"nearly clear", 10, 12, 74, 60, 1},
};

class FlatRectangle : public PlatformTest, public ::testing::WithParamInterface<FlatQuad> {};

TEST_P(FlatRectangle, FilledAsTheSoftwareRendererFillsIt) {
    const FlatQuad& q = GetParam();
    std::mt19937 rng(5);
    const std::vector<uint32_t> under = random_pixels(rng, static_cast<size_t>(target_width) * target_height);
    SDL_Renderer* renderer = sdl_context().renderer;
    const SDL_Color colour{200, 40, 90, q.alpha};
    auto quad = [&](SDL_Vertex (&v)[4]) {
        v[0] = {{q.x0, q.y0}, colour, {0, 0}};
        v[1] = {{q.x1, q.y0}, colour, {0, 0}};
        v[2] = {{q.x1, q.y1}, colour, {0, 0}};
        v[3] = {{q.x0, q.y1}, colour, {0, 0}};
    };
    static constexpr int indices[6] = {0, 1, 2, 0, 2, 3};
    for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        SCOPED_TRACE(format == SDL_PIXELFORMAT_RGB888 ? "target without alpha" : "target with alpha");
        SDL_Texture* by_sdl = texture_of(format, target_width, target_height, under);
        SDL_SetRenderTarget(renderer, by_sdl);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_Vertex v[4];
        quad(v);
        SDL_RenderGeometry(renderer, nullptr, v, 4, indices, 6);
        const std::vector<uint32_t> expected = read_back(by_sdl, format);

        SDL_Texture* drawn = texture_of(format, target_width, target_height, under);
        target_push({drawn, target_width, target_height, Affine{}, -1});
        quad(v);
        raster_quad(nullptr, v, false, Placement::target_pixels);
        target_pop();
        target_settle();   // held pixels (a fill over it all is held as a clear) go back
        EXPECT_EQ(read_back(drawn, format), expected);
        SDL_DestroyTexture(by_sdl);
        SDL_DestroyTexture(drawn);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FlatRectangle, ::testing::ValuesIn(flat_quads));

}  // namespace
}  // namespace gm::testing
