// A surface resized to the size it already has keeps its texture but must hold exactly what a
// new surface of that size holds: every pixel transparent black, the texture's blending and
// colour as new, and no pixels still held on the CPU from before written back over it.
#include <cstdint>
#include <vector>

#include "runtime/platform/blend.h"
#include "runtime/platform/colour.h"
#include "runtime/platform/draw_shapes.h"
#include "runtime/platform/draw_sprite.h"
#include "runtime/platform/draw_state.h"
#include "runtime/platform/platform_fixture.h"
#include "runtime/platform/render_target.h"
#include "runtime/platform/sdl_context.h"
#include "runtime/platform/surface.h"
#include "runtime/sprites.h"

namespace gm::testing {
namespace {

constexpr int turned_sprite = 0;

struct TextureLook {
    SDL_BlendMode blend;
    Uint8 r, g, b, a;
    bool operator==(const TextureLook&) const = default;
};

TextureLook look_of(SDL_Texture* texture) {
    TextureLook look{};
    SDL_GetTextureBlendMode(texture, &look.blend);
    SDL_GetTextureColorMod(texture, &look.r, &look.g, &look.b);
    SDL_GetTextureAlphaMod(texture, &look.a);
    return look;
}

// Every byte of the surface in its texture's own format.
std::vector<uint32_t> bytes_of(int surface) {
    target_settle();
    SDL_Renderer* renderer = sdl_context().renderer;
    SDL_Texture* texture = surface_texture(surface);
    Uint32 format = 0;
    SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr);
    std::vector<uint32_t> out(static_cast<size_t>(surface_get_width(surface)) * surface_get_height(surface));
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, texture);
    SDL_RenderReadPixels(renderer, nullptr, format, out.data(), surface_get_width(surface) * 4);
    SDL_SetRenderTarget(renderer, previous);
    return out;
}

// Paints the surface and leaves a turned sprite's pixels held on the CPU, not yet written back.
void paint_and_hold(int surface) {
    surface_set_target(surface);
    draw_clear_alpha(make_colour_rgb(200, 40, 10), 0.7);
    draw_set_colour(c_lime);
    draw_rectangle(4, 4, 30, 20, false);
    draw_sprite_ext(turned_sprite, 0, 24, 16, 2, 2, 33, c_white, 1);
    surface_reset_target();
}

class SameSizeResize : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        sprite_define(turned_sprite, sprite_of(12, 8, 6, 4));
        const std::vector<uint32_t> pixels = solid(12, 8, 0x20A0F0FF);
        sprite_set_pixels(turned_sprite, 0, 12, 8, pixels.data());
    }
};

TEST_F(SameSizeResize, LeavesASurfaceAsANewOneAndStillDrawable) {
    bool checked = false;
    FixtureDrawer::on_draw = [&](Instance&) {
        const int fresh = surface_create(64, 40);
        const int s = surface_create(64, 40);
        paint_and_hold(s);
        SDL_SetTextureBlendMode(surface_texture(s), SDL_BLENDMODE_ADD);
        SDL_SetTextureColorMod(surface_texture(s), 10, 20, 30);
        SDL_SetTextureAlphaMod(surface_texture(s), 40);
        surface_resize(s, 64, 40);
        EXPECT_EQ(surface_get_width(s), 64);
        EXPECT_EQ(surface_get_height(s), 40);
        EXPECT_EQ(bytes_of(s), bytes_of(fresh));
        EXPECT_EQ(bytes_of(s), std::vector<uint32_t>(64 * 40, 0));
        const TextureLook kept = look_of(surface_texture(s)), made = look_of(surface_texture(fresh));
        EXPECT_TRUE(kept == made) << "blend " << kept.blend << " / " << made.blend << ", colour " << int(kept.r) << ","
                                  << int(kept.g) << "," << int(kept.b) << "," << int(kept.a) << " / " << int(made.r)
                                  << "," << int(made.g) << "," << int(made.b) << "," << int(made.a);
        // Still a surface like any other: drawn into, then onto the frame.
        surface_set_target(s);
        draw_set_colour(c_blue);
        draw_rectangle(0, 0, 9, 9, false);
        surface_reset_target();
        draw_surface(s, 100, 50);
        surface_free(s);
        surface_free(fresh);
        checked = true;
    };
    start();
    frames();
    ASSERT_TRUE(checked);
    expect_rgb(105, 55, 0, 0, 255);
    expect_rgb(120, 70, 0, 0, 0);   // cleared to transparent: the room's black shows through
}

TEST_F(SameSizeResize, LeavesTheApplicationSurfaceAsANewOneForTheNextFrame) {
    bool resized = false;
    FixtureDrawer::on_draw = [&](Instance&) {
        if (resized) return;
        draw_set_colour(c_red);
        draw_rectangle(0, 0, 200, 100, false);
        draw_sprite_ext(turned_sprite, 0, 50, 40, 3, 3, 20, c_white, 1);   // held, not yet written back
        surface_resize(application_surface, surface_get_width(application_surface),
                       surface_get_height(application_surface));
        EXPECT_EQ(bytes_of(application_surface),
                  std::vector<uint32_t>(static_cast<size_t>(application_width) * application_height, 0));
        resized = true;
    };
    start();
    frames();
    ASSERT_TRUE(resized);
    expect_rgb(50, 40, 0, 0, 0);
    expect_rgb(150, 80, 0, 0, 0);
    FixtureDrawer::on_draw = [](Instance&) {
        draw_set_colour(c_lime);
        draw_rectangle(10, 10, 20, 20, false);
    };
    frames();
    expect_rgb(15, 15, 0, 255, 0);
}

}  // namespace
}  // namespace gm::testing
