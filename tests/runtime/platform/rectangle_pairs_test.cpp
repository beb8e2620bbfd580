// Flat triangles in pairs that SDL's software renderer may fill as one rectangle in their place:
// fans of three to eight, a diamond among them, quads split either way and turned, pairs sharing
// indices or only positions, repeated indices, triangles on a line, on whole pixels and off them.
// Each shape drawn by the game's paths (combined with a blend on the CPU, filled opaque into held
// pixels) gives the bytes of SDL drawing it alone, with every lane width; and the shapes SDL
// fills as triangles stay on the CPU.
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "runtime/platform/blend.h"
#include "runtime/platform/byte_lanes.h"
#include "runtime/platform/cpu_composite.h"
#include "runtime/platform/filled_rect.h"
#include "runtime/platform/held_target.h"
#include "runtime/platform/platform_fixture.h"
#include "runtime/platform/render_target.h"
#include "runtime/platform/sdl_context.h"
#include "runtime/platform/test_pictures.h"

namespace gm::testing {
namespace {

using RectanglePairs = PlatformTest;

constexpr int target_width = 64, target_height = 64;

struct PairShape {
    const char* what;
    std::vector<SDL_FPoint> corners;
    std::vector<int> indices;
    bool on_cpu;   // SDL fills it triangle by triangle, and the CPU takes it
};

// A fan about (cx, cy) as a filled circle hands it over; `closed`: the last triangle ends on the
// first rim corner's index, else on a corner of its own at the same place.
PairShape fan(const char* what, float cx, float cy, float r, int segments, bool closed, bool on_cpu) {
    PairShape s{what, {{cx, cy}}, {}, on_cpu};
    for (int k = 0; k < segments; ++k) {
        const double turn = 2 * std::numbers::pi * k / segments;
        s.corners.push_back({cx + r * static_cast<float>(std::cos(turn)), cy + r * static_cast<float>(std::sin(turn))});
    }
    if (!closed) s.corners.push_back({cx + r, cy});
    for (int k = 1; k <= segments; ++k) s.indices.insert(s.indices.end(), {0, k, closed && k == segments ? 1 : k + 1});
    return s;
}

std::vector<PairShape> shapes() {
    // An upright rectangle's corners: top left, top right, bottom right, bottom left.
    const std::vector<SDL_FPoint> box = {{10.25f, 12.75f}, {40.5f, 12.75f}, {40.5f, 50.125f}, {10.25f, 50.125f}};
    std::vector<SDL_FPoint> box_and_far = box;
    box_and_far.push_back({60, 30});
    std::vector<SDL_FPoint> box_twice = box;
    box_twice.insert(box_twice.end(), box.begin(), box.end());
    return {
        fan("diamond, closed on its first corner", 30.9375f, 30.25f, 20.875f, 4, true, false),
        fan("diamond, closed on a corner of its own", 30.9375f, 30.25f, 20.875f, 4, false, false),
        fan("diamond on whole pixels", 32, 31, 19, 4, true, false),
        fan("fan of three", 30.4375f, 29.75f, 22.5f, 3, true, true),
        fan("fan of five", 31.5625f, 30.125f, 21.25f, 5, false, true),
        fan("fan of six", 29.8125f, 33.375f, 20.5f, 6, true, true),
        fan("fan of seven", 32, 32, 20, 7, false, true),
        fan("fan of eight", 30.6875f, 31.0625f, 24.75f, 8, true, true),
        fan("fan of eight about a whole pixel", 31, 30, 22, 8, false, true),
        {"quad along the top-left diagonal", box, {0, 1, 2, 0, 2, 3}, false},
        {"quad along it the other way round", box, {2, 3, 0, 2, 0, 1}, false},
        {"quad split along the other diagonal", box, {1, 2, 3, 1, 3, 0}, true},
        {"quad split along the other diagonal, from below", box, {3, 0, 1, 3, 1, 2}, true},
        {"square turned, its corners mid-side", {{25.5f, 8.25f}, {47.75f, 30.5f}, {25.5f, 52.75f}, {3.25f, 30.5f}},
         {0, 1, 2, 0, 2, 3}, true},
        {"pair sharing the top edge", box_and_far, {0, 1, 4, 0, 1, 2}, false},
        {"halves sharing positions, not indices", box_twice, {0, 1, 2, 4, 6, 7}, true},
        {"an index repeated in both", {{65, 56}, {25, 8}, {13, 8}, {65, 8}, {25, 30}}, {1, 0, 0, 3, 1, 3, 2, 3, 0},
         false},
        {"second on a line, two corners together", {{43.5f, 58.5f}, {5.5f, 64.5f}, {5.5f, 64.5f}, {5.5f, 58.5f}},
         {1, 0, 3, 1, 0, 2}, false},
        {"second on an upright line", {{16.5f, 48.5f}, {0.5f, 48.5f}, {0.5f, 60.5f}, {0.5f, 60.5f}},
         {2, 1, 0, 2, 1, 3}, false},
        {"three apart", {{3, 4}, {20, 4}, {3, 30}, {40, 40}, {60, 40}, {40, 62}},
         {0, 1, 2, 3, 4, 5}, true},
    };
}

std::vector<SDL_Vertex> vertices_of(const PairShape& s, SDL_Color c) {
    std::vector<SDL_Vertex> v;
    for (const SDL_FPoint& p : s.corners) v.push_back({p, c, {0, 0}});
    return v;
}

std::vector<uint32_t> read_target(SDL_Texture* target) { return read_target_pixels(target, target_width, target_height); }

SDL_Texture* target_over(const std::vector<uint32_t>& background) {
    SDL_Texture* target = SDL_CreateTexture(sdl_context().renderer, SDL_PIXELFORMAT_ARGB8888,
                                            SDL_TEXTUREACCESS_TARGET, target_width, target_height);
    SDL_UpdateTexture(target, nullptr, background.data(), target_width * 4);
    return target;
}

// SDL drawing the shape in one go, without blending, over the background.
std::vector<uint32_t> sdl_alone(const std::vector<uint32_t>& background, const std::vector<SDL_Vertex>& v,
                                const PairShape& s) {
    SDL_Texture* target = target_over(background);
    SDL_Renderer* renderer = sdl_context().renderer;
    SDL_SetRenderTarget(renderer, target);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(renderer, nullptr, v.data(), static_cast<int>(v.size()), s.indices.data(),
                       static_cast<int>(s.indices.size()));
    std::vector<uint32_t> out = read_target(target);
    SDL_DestroyTexture(target);
    return out;
}

struct CpuBlend {
    const char* what;
    int src, dest;
};
constexpr CpuBlend cpu_blends[] = {{"subtract", bm_zero, bm_inv_src_colour}, {"multiply", bm_dest_colour, bm_src_colour}};

TEST_F(RectanglePairs, CombinedOnTheCpuTheyGiveSdlsShapeDrawnAloneAndCombined) {
    std::mt19937 random(808);
    std::vector<uint32_t> ground(static_cast<size_t>(target_width) * target_height);
    for (uint32_t& p : ground) p = static_cast<uint32_t>(random());
    const std::vector<uint32_t> clear(ground.size(), 0);
    for (const ByteLanes lanes : byte_lanes_here()) {
        const ByteLanes before = byte_lanes_use(lanes);
        for (const PairShape& s : shapes())
            for (const CpuBlend& blend : cpu_blends)
                for (const Uint8 alpha : {Uint8(255), Uint8(128)}) {
                    SCOPED_TRACE(::testing::Message() << s.what << ", " << blend.what << ", alpha "
                                                      << static_cast<int>(alpha) << ", lanes "
                                                      << static_cast<int>(lanes));
                    std::vector<SDL_Vertex> v = vertices_of(s, {210, 90, 40, alpha});
                    std::vector<uint32_t> expected = ground;
                    const std::vector<uint32_t> shape = sdl_alone(clear, v, s);
                    gpu_set_blendmode_ext(blend.src, blend.dest);
                    blend_pixels(reinterpret_cast<const Uint8*>(shape.data()), reinterpret_cast<Uint8*>(expected.data()),
                                 shape.size());

                    SDL_Texture* target = target_over(ground);
                    target_push({target, target_width, target_height, Affine{}, -1});
                    SDL_SetRenderTarget(sdl_context().renderer, target);
                    composite_on_cpu(nullptr, v, s.indices);
                    target_settle();   // the held pixels go back
                    blend_reset();
                    EXPECT_EQ(read_target(target), expected);
                    target_pop();
                    SDL_DestroyTexture(target);
                }
        byte_lanes_use(before);
    }
}

TEST_F(RectanglePairs, FilledOpaqueIntoHeldPixelsTheyGiveSdlsBytes) {
    std::mt19937 random(909);
    std::vector<uint32_t> ground(static_cast<size_t>(target_width) * target_height);
    for (uint32_t& p : ground) p = static_cast<uint32_t>(random());
    for (const ByteLanes lanes : byte_lanes_here()) {
        const ByteLanes before = byte_lanes_use(lanes);
        for (const PairShape& s : shapes()) {
            SCOPED_TRACE(::testing::Message() << s.what << ", lanes " << static_cast<int>(lanes));
            const std::vector<SDL_Vertex> v = vertices_of(s, {30, 160, 220, 255});
            EXPECT_EQ(flat_filled_as_triangles(v, s.indices), s.on_cpu);
            SDL_Texture* target = target_over(ground);
            target_push({target, target_width, target_height, {}, 7});
            held_target_pixels({0, 0, 8, 8});
            const bool taken = fill_held_triangles(v, s.indices, SDL_BLENDMODE_NONE);
            target_settle();
            target_pop();
            EXPECT_EQ(taken, s.on_cpu);
            if (!taken) {   // left to the renderer, as the game leaves it
                SDL_SetRenderTarget(sdl_context().renderer, target);
                SDL_SetRenderDrawBlendMode(sdl_context().renderer, SDL_BLENDMODE_NONE);
                SDL_RenderGeometry(sdl_context().renderer, nullptr, v.data(), static_cast<int>(v.size()),
                                   s.indices.data(), static_cast<int>(s.indices.size()));
            }
            EXPECT_EQ(read_target(target), sdl_alone(ground, v, s));
            SDL_DestroyTexture(target);
        }
        byte_lanes_use(before);
    }
}

}  // namespace
}  // namespace gm::testing
