// A line of text keeps its pixels beside its texture, so that the CPU draws it into the held
// copy of the target as the renderer would: they must be exactly the texels the texture
// holds, and go with the texture.
#include <vector>

#include "runtime/platform/font.h"
#include "runtime/platform/platform_fixture.h"
#include "runtime/platform/sdl_context.h"
#include "runtime/platform/texture_store.h"

namespace gm::testing {
namespace {

using TextPixels = PlatformTest;

// The texture's texels as ARGB8888, copied unblended onto a target of their size and read back.
std::vector<uint32_t> texels_of(SDL_Texture* texture, int w, int h) {
    SDL_Renderer* renderer = sdl_context().renderer;
    SDL_Texture* onto = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    SDL_SetRenderTarget(renderer, onto);
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(texture, &mode);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_SetTextureBlendMode(texture, mode);
    std::vector<uint32_t> out(static_cast<size_t>(w) * h);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), w * 4);
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_DestroyTexture(onto);
    return out;
}

TEST_F(TextPixels, ALineKeepsTheTexelsItsTextureHoldsUntilTheTexturesGo) {
    for (const char* line : {"Start the game", "WAVE 12", "Ünïcödé ,.;"}) {
        const TextureView view = font_line_texture(-1, line);
        ASSERT_TRUE(view.texture) << line;
        const TexturePixels kept = texture_pixels(view.texture);
        ASSERT_TRUE(kept.rgba) << line;
        ASSERT_EQ(kept.width, view.width);
        ASSERT_EQ(kept.height, view.height);
        const std::vector<uint32_t> held = texels_of(view.texture, view.width, view.height);
        std::vector<uint32_t> argb;
        for (int i = 0; i < kept.width * kept.height; ++i) argb.push_back(kept.rgba[i] >> 8 | kept.rgba[i] << 24);
        EXPECT_EQ(argb, held) << line;
    }
    SDL_Texture* texture = font_line_texture(-1, "Start the game").texture;
    font_release_textures();
    EXPECT_FALSE(texture_pixels(texture).rgba);
}

}  // namespace
}  // namespace gm::testing
