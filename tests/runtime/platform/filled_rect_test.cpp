// Upright opaque flat quads on whole pixels, drawn without blending, filled as rectangles: the
// pixels of SDL's software renderer walking their two triangles, for every way round the
// corners go, on targets with and without alpha, partly or wholly outside the target too.
#include <random>
#include <vector>

#include "runtime/platform/filled_rect.h"
#include "runtime/platform/platform_fixture.h"
#include "runtime/platform/sdl_context.h"

namespace gm::testing {
namespace {

using FilledRect = PlatformTest;

constexpr int target_width = 60, target_height = 40;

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

}  // namespace
}  // namespace gm::testing
