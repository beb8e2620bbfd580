// Upright opaque flat quads on whole pixels, drawn without blending, filled as rectangles: the
// pixels of SDL's software renderer walking their two triangles, for every way round the
// corners go, on targets with and without alpha, partly or wholly outside the target too. Off
// whole pixels, filled into a target's pixels held on the CPU: SDL's bytes for the same quad. Flat
// opaque triangles that SDL fills one by one (discs, slivers, turned quads), filled into held
// pixels: SDL's bytes for the same triangles.
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "runtime/platform/filled_rect.h"
#include "runtime/platform/held_target.h"
#include "runtime/platform/platform_fixture.h"
#include "runtime/platform/render_target.h"
#include "runtime/platform/sdl_context.h"
#include "runtime/platform/test_pictures.h"

namespace gm::testing {
namespace {

using FilledRect = PlatformTest;

constexpr int target_width = 60, target_height = 40;

// The target's pixels as every reader takes them; the target is freed.
std::vector<uint32_t> read_back_and_freed(SDL_Texture* target) {
    std::vector<uint32_t> out = read_target_pixels(target, target_width, target_height);
    SDL_DestroyTexture(target);
    return out;
}

std::vector<uint32_t> drawn(Uint32 format, const std::vector<uint32_t>& background, const SDL_Vertex (&quad)[4],
                            bool as_rect) {
    SDL_Renderer* renderer = sdl_context().renderer;
    SDL_Texture* target = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, target_width, target_height);
    SDL_UpdateTexture(target, nullptr, background.data(), target_width * 4);
    SDL_SetRenderTarget(renderer, target);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    static constexpr int indices[6] = {0, 1, 2, 0, 2, 3};
    if (as_rect) EXPECT_TRUE(fill_as_rect(quad, 4, indices, 6));
    else SDL_RenderGeometry(renderer, nullptr, quad, 4, indices, 6);
    std::vector<uint32_t> out(background.size());
    SDL_RenderReadPixels(renderer, nullptr, format, out.data(), target_width * 4);
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_DestroyTexture(target);
    return out;
}

TEST_F(FilledRect, CoversThePixelsOfBothTrianglesInTheirColour) {
    std::mt19937 random(99);
    const auto coordinate = [&](int below, int above) { return static_cast<float>(below + int(random() % (above - below))); };
    for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888})
        for (int n = 0; n < 80; ++n) {
            std::vector<uint32_t> background(static_cast<size_t>(target_width) * target_height);
            for (uint32_t& p : background) p = static_cast<uint32_t>(random());
            // Corners from well outside the target to well past it, each way round; the whole target last.
            float x0 = coordinate(-20, 80), x1 = coordinate(-20, 80), y0 = coordinate(-15, 55), y1 = coordinate(-15, 55);
            if (n == 79) x0 = 0, y0 = 0, x1 = target_width, y1 = target_height;
            const SDL_Color c{Uint8(random()), Uint8(random()), Uint8(random()), 255};
            SDL_FPoint corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
            if (n % 2) std::swap(corners[1], corners[3]);   // starting down a column
            SDL_Vertex quad[4];
            for (int k = 0; k < 4; ++k) quad[k] = {corners[k], c, {0, 0}};
            SCOPED_TRACE(::testing::Message() << (format == SDL_PIXELFORMAT_ARGB8888 ? "ARGB" : "RGB") << " target, "
                                              << x0 << "," << y0 << " to " << x1 << "," << y1);
            EXPECT_EQ(drawn(format, background, quad, true), drawn(format, background, quad, false));
        }
}

// Short of opaque, SDL blends a quad going one way round: those are left to it.
TEST_F(FilledRect, LeavesColoursShortOfOpaqueToTheRenderer) {
    SDL_SetRenderDrawBlendMode(sdl_context().renderer, SDL_BLENDMODE_NONE);
    const SDL_Color c{10, 20, 30, 254};
    const SDL_Vertex quad[4] = {{{0, 0}, c, {0, 0}}, {{9, 0}, c, {0, 0}}, {{9, 9}, c, {0, 0}}, {{0, 9}, c, {0, 0}}};
    static constexpr int indices[6] = {0, 1, 2, 0, 2, 3};
    EXPECT_FALSE(fill_as_rect(quad, 4, indices, 6));
}

// The target's pixels after the quad: SDL drawing it alone, or filled into the target's pixels held
// on the CPU (held from the background, partly read back or all, then written back). `taken` says
// whether the held fill took it.
std::vector<uint32_t> drawn_held(Uint32 format, const std::vector<uint32_t>& background, const SDL_Vertex (&quad)[4],
                                 SDL_BlendMode mode, bool on_cpu, bool read_all, bool& taken) {
    SDL_Renderer* renderer = sdl_context().renderer;
    SDL_Texture* target = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, target_width, target_height);
    SDL_UpdateTexture(target, nullptr, background.data(), target_width * 4);
    static constexpr int indices[6] = {0, 1, 2, 0, 2, 3};
    taken = false;
    if (on_cpu) {
        target_push({target, target_width, target_height, {}, 7});
        if (read_all) held_target_pixels();
        else held_target_pixels({0, 0, 8, 8});   // one tile read: the fill reads the rest it meets
        taken = fill_held_rect(quad, 4, indices, 6, mode);
        target_settle();
        target_pop();
    }
    if (!taken) {
        SDL_SetRenderTarget(renderer, target);
        SDL_SetRenderDrawBlendMode(renderer, mode);
        SDL_RenderGeometry(renderer, nullptr, quad, 4, indices, 6);
    }
    return read_back_and_freed(target);
}

// Off whole pixels SDL fills the quad as a rectangle of its own cutting (the sizes cut, at least
// one pixel): the player's mark, a one-pixel square about a point between pixels.
TEST_F(FilledRect, FilledIntoHeldPixelsItGivesTheRenderersBytesOffWholePixels) {
    std::mt19937 random(7);
    const auto place = [&](int below, int above) {
        return static_cast<float>(below) + static_cast<float>(random() % ((above - below) * 64)) / 64.0f;
    };
    for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888})
        for (int n = 0; n < 120; ++n) {
            std::vector<uint32_t> background(static_cast<size_t>(target_width) * target_height);
            for (uint32_t& p : background) p = static_cast<uint32_t>(random());
            // Small squares (under a pixel up to a few) and wide bands, across the edges too.
            const float x0 = place(-6, target_width + 2), y0 = place(-6, target_height + 2);
            const float w = n % 3 == 0 ? place(0, 40) : place(0, 3), h = n % 4 == 0 ? place(0, 30) : place(0, 3);
            if (w == 0 || h == 0) continue;   // no area: never drawn
            const SDL_Color c{Uint8(random()), Uint8(random()), Uint8(random()), 255};
            SDL_FPoint corners[4] = {{x0, y0}, {x0 + w, y0}, {x0 + w, y0 + h}, {x0, y0 + h}};
            if (n % 2) std::rotate(corners, corners + 2, corners + 4);   // turned half round
            SDL_Vertex quad[4];
            for (int k = 0; k < 4; ++k) quad[k] = {corners[k], c, {0, 0}};
            SCOPED_TRACE(::testing::Message() << (format == SDL_PIXELFORMAT_ARGB8888 ? "ARGB" : "RGB") << " target, "
                                              << x0 << "," << y0 << " size " << w << "x" << h << (n % 2 ? " turned" : ""));
            bool taken = false, by_sdl = false;
            const std::vector<uint32_t> held = drawn_held(format, background, quad, SDL_BLENDMODE_NONE, true, n % 5 == 0, taken);
            EXPECT_TRUE(taken);
            EXPECT_EQ(held, drawn_held(format, background, quad, SDL_BLENDMODE_NONE, false, false, by_sdl));
        }
}

// Quads it does not fill: blended, short of opaque, not upright or on the other diagonal, or a
// target not held (the renderer draws those, nothing read back for them).
TEST_F(FilledRect, LeavesToTheRendererWhatItDoesNotFillAsTheRendererDoes) {
    struct Case {
        const char* what;
        SDL_BlendMode mode;
        Uint8 alpha;
        SDL_FPoint corners[4];
        bool held;
    };
    const Case cases[] = {
        {"blended", SDL_BLENDMODE_BLEND, 255, {{3.5f, 4.25f}, {9.5f, 4.25f}, {9.5f, 8.75f}, {3.5f, 8.75f}}, true},
        {"added", SDL_BLENDMODE_ADD, 255, {{3.5f, 4.25f}, {9.5f, 4.25f}, {9.5f, 8.75f}, {3.5f, 8.75f}}, true},
        {"short of opaque", SDL_BLENDMODE_NONE, 200, {{3.5f, 4.25f}, {9.5f, 4.25f}, {9.5f, 8.75f}, {3.5f, 8.75f}}, true},
        {"other diagonal", SDL_BLENDMODE_NONE, 255, {{9.5f, 4.25f}, {9.5f, 8.75f}, {3.5f, 8.75f}, {3.5f, 4.25f}}, true},
        {"turned", SDL_BLENDMODE_NONE, 255, {{6.5f, 2.25f}, {10.5f, 6.25f}, {6.5f, 10.25f}, {2.5f, 6.25f}}, true},
        {"down a column first", SDL_BLENDMODE_NONE, 255, {{3.5f, 4.25f}, {3.5f, 8.75f}, {9.5f, 8.75f}, {9.5f, 4.25f}}, true},
        {"not held", SDL_BLENDMODE_NONE, 255, {{3.5f, 4.25f}, {9.5f, 4.25f}, {9.5f, 8.75f}, {3.5f, 8.75f}}, false},
    };
    static constexpr int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_Renderer* renderer = sdl_context().renderer;
    SDL_Texture* target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, target_width,
                                            target_height);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SDL_Vertex quad[4];
        for (int k = 0; k < 4; ++k) quad[k] = {c.corners[k], {200, 100, 50, c.alpha}, {0, 0}};
        target_push({target, target_width, target_height, {}, 7});
        if (c.held) held_target_pixels();
        EXPECT_FALSE(fill_held_rect(quad, 4, indices, 6, c.mode));
        EXPECT_EQ(held_target_holds_current(), c.held);   // nothing held for it, nothing let go
        target_settle();
        target_pop();
    }
    SDL_DestroyTexture(target);
}

}  // namespace
}  // namespace gm::testing

namespace gm::testing {
namespace {

using FilledTriangles = PlatformTest;

// A fan about (cx, cy) of `segments` triangles, as a filled circle hands its triangles over.
void add_fan(std::vector<SDL_Vertex>& v, std::vector<int>& indices, float cx, float cy, float r, int segments,
             SDL_Color c) {
    const int centre = static_cast<int>(v.size());
    v.push_back({{cx, cy}, c, {0, 0}});
    for (int k = 0; k <= segments; ++k) {
        const double turn = 2 * 3.14159265358979323846 * k / segments;
        v.push_back({{cx + r * static_cast<float>(std::cos(turn)), cy + r * static_cast<float>(std::sin(turn))}, c, {0, 0}});
        if (k > 0) indices.insert(indices.end(), {centre, centre + k, centre + k + 1});
    }
}

struct Shape {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

// The target's pixels after the triangles: SDL drawing them alone without blending, or filled into
// the target's pixels held on the CPU (one tile read first, the fill reading what else it meets).
std::vector<uint32_t> triangles_drawn(Uint32 format, const std::vector<uint32_t>& background, const Shape& shape,
                                      bool on_cpu, bool& taken) {
    SDL_Renderer* renderer = sdl_context().renderer;
    SDL_Texture* target = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, target_width, target_height);
    SDL_UpdateTexture(target, nullptr, background.data(), target_width * 4);
    taken = false;
    if (on_cpu) {
        target_push({target, target_width, target_height, {}, 7});
        held_target_pixels({0, 0, 8, 8});
        taken = fill_held_triangles(shape.vertices, shape.indices, SDL_BLENDMODE_NONE);
        target_settle();
        target_pop();
    }
    if (!taken) {
        SDL_SetRenderTarget(renderer, target);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_RenderGeometry(renderer, nullptr, shape.vertices.data(), static_cast<int>(shape.vertices.size()),
                           shape.indices.data(), static_cast<int>(shape.indices.size()));
    }
    return read_back_and_freed(target);
}

// Discs of few and many segments, off whole pixels and across every edge, thin slivers, quads
// turned or split along the other diagonal: the bytes SDL gives filling each triangle.
TEST_F(FilledTriangles, FilledIntoHeldPixelsTheyGiveTheRenderersBytes) {
    std::mt19937 random(31);
    const auto place = [&](int below, int above) {
        return static_cast<float>(below) + static_cast<float>(random() % ((above - below) * 16)) / 16.0f;
    };
    for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888})
        for (int n = 0; n < 90; ++n) {
            std::vector<uint32_t> background(static_cast<size_t>(target_width) * target_height);
            for (uint32_t& p : background) p = static_cast<uint32_t>(random());
            const SDL_Color c{Uint8(random()), Uint8(random()), Uint8(random()), 255};
            Shape shape;
            const char* what = "disc";
            if (n % 3 == 0) {
                const int segments = 3 + static_cast<int>(random() % 60);
                add_fan(shape.vertices, shape.indices, place(-10, target_width + 10), place(-10, target_height + 10),
                        place(1, 30), segments == 4 ? 5 : segments, c);   // a fan of four: see below
            } else if (n % 3 == 1) {
                what = "slivers";
                for (int k = 0; k < 4; ++k) {
                    const int base = static_cast<int>(shape.vertices.size());
                    const float x = place(-5, target_width + 5), y = place(-5, target_height + 5);
                    shape.vertices.push_back({{x, y}, c, {0, 0}});
                    shape.vertices.push_back({{x + place(-40, 40), y + place(0, 2)}, c, {0, 0}});
                    shape.vertices.push_back({{x + place(-3, 3), y + place(-30, 30)}, c, {0, 0}});
                    shape.indices.insert(shape.indices.end(), {base, base + 1, base + 2});
                }
            } else {
                what = "quad turned, or split along the other diagonal";
                const float x = place(-8, target_width), y = place(-8, target_height), w = place(1, 30), h = place(1, 20);
                const SDL_FPoint other[4] = {{x + w, y}, {x + w, y + h}, {x, y + h}, {x, y}};
                const SDL_FPoint turned[4] = {{x + w / 2, y}, {x + w, y + h / 2}, {x + w / 2, y + h}, {x, y + h / 2}};
                for (const SDL_FPoint& p : n % 2 ? other : turned) shape.vertices.push_back({p, c, {0, 0}});
                shape.indices = {0, 1, 2, 0, 2, 3};
            }
            SCOPED_TRACE(::testing::Message() << (format == SDL_PIXELFORMAT_ARGB8888 ? "ARGB" : "RGB") << " target, "
                                              << what << " " << n);
            bool taken = false, by_sdl = false;
            const std::vector<uint32_t> held = triangles_drawn(format, background, shape, true, taken);
            EXPECT_TRUE(taken);
            EXPECT_EQ(held, triangles_drawn(format, background, shape, false, by_sdl));
        }
}

// Triangles it leaves to the renderer: a pair SDL fills together as a rectangle, colours short of
// opaque or more than one, a blend, corners too far out to cut, a target not held; and a fan of
// four, a diamond, half of which SDL fills as a rectangle.
TEST_F(FilledTriangles, LeavesToTheRendererWhatItDoesNotFillAsTheRendererDoes) {
    struct Case {
        const char* what;
        SDL_BlendMode mode;
        Uint8 alpha;
        SDL_Color second;
        SDL_FPoint corners[4];
        bool held;
    };
    constexpr SDL_Color same{200, 100, 50, 255};
    const Case cases[] = {
        {"a rectangle pair", SDL_BLENDMODE_NONE, 255, same, {{3.5f, 4.25f}, {9.5f, 4.25f}, {9.5f, 8.75f}, {3.5f, 8.75f}}, true},
        {"blended", SDL_BLENDMODE_BLEND, 255, same, {{6.5f, 2.25f}, {10.5f, 6.25f}, {6.5f, 10.25f}, {2.5f, 6.25f}}, true},
        {"short of opaque", SDL_BLENDMODE_NONE, 200, {200, 100, 50, 200}, {{6.5f, 2.25f}, {10.5f, 6.25f}, {6.5f, 10.25f}, {2.5f, 6.25f}}, true},
        {"two colours", SDL_BLENDMODE_NONE, 255, {20, 100, 50, 255}, {{6.5f, 2.25f}, {10.5f, 6.25f}, {6.5f, 10.25f}, {2.5f, 6.25f}}, true},
        {"far out", SDL_BLENDMODE_NONE, 255, same, {{6.5f, 2.25f}, {3e7f, 6.25f}, {6.5f, 10.25f}, {2.5f, 6.25f}}, true},
        {"not held", SDL_BLENDMODE_NONE, 255, same, {{6.5f, 2.25f}, {10.5f, 6.25f}, {6.5f, 10.25f}, {2.5f, 6.25f}}, false},
    };
    const std::vector<int> indices = {0, 1, 2, 0, 2, 3};
    SDL_Renderer* renderer = sdl_context().renderer;
    SDL_Texture* target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, target_width,
                                            target_height);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<SDL_Vertex> quad;
        for (int k = 0; k < 4; ++k) quad.push_back({c.corners[k], k == 3 ? c.second : SDL_Color{200, 100, 50, c.alpha}, {0, 0}});
        target_push({target, target_width, target_height, {}, 7});
        if (c.held) held_target_pixels();
        EXPECT_FALSE(fill_held_triangles(quad, indices, c.mode));
        EXPECT_EQ(held_target_holds_current(), c.held);   // nothing held for it, nothing let go
        target_settle();
        target_pop();
    }
    Shape diamond;
    add_fan(diamond.vertices, diamond.indices, 13.9375f, 39.25f, 23.875f, 4, {200, 100, 50, 255});
    target_push({target, target_width, target_height, {}, 7});
    held_target_pixels();
    EXPECT_FALSE(fill_held_triangles(diamond.vertices, diamond.indices, SDL_BLENDMODE_NONE));
    target_settle();
    target_pop();
    SDL_DestroyTexture(target);
    std::vector<uint32_t> background(static_cast<size_t>(target_width) * target_height, 0xFF102030u);
    bool taken = false;
    EXPECT_NE(triangles_drawn(SDL_PIXELFORMAT_ARGB8888, background, diamond, false, taken),
              [&] {   // what filling its triangles one by one would give
                  std::vector<uint32_t> one_by_one = background;
                  SDL_Renderer* renderer = sdl_context().renderer;
                  SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                                     target_width, target_height);
                  SDL_UpdateTexture(t, nullptr, background.data(), target_width * 4);
                  SDL_SetRenderTarget(renderer, t);
                  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
                  for (size_t i = 0; i < diamond.indices.size(); i += 3)
                      SDL_RenderGeometry(renderer, nullptr, diamond.vertices.data(),
                                         static_cast<int>(diamond.vertices.size()), diamond.indices.data() + i, 3);
                  SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, one_by_one.data(), target_width * 4);
                  SDL_SetRenderTarget(renderer, nullptr);
                  SDL_DestroyTexture(t);
                  return one_by_one;
              }());
}

}  // namespace
}  // namespace gm::testing
