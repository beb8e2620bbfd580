// A light map whose pixels are kept, added faintly onto the room and then multiplied doubly over
// it, both on the CPU: the room must come out as SDL adding the map and the byte blend multiplying
// it after give: rooms drawn and rooms still a clear (the add then writes the clear's pixels it
// never read), maps inside and partly outside the room, faint and full adds, and a multiply
// somewhere else than the add.
#include <cmath>
#include <random>
#include <vector>

#include "runtime/needed_under_ci.h"
#include "runtime/platform/blend.h"
#include "runtime/platform/held_target.h"
#include "runtime/platform/platform_fixture.h"
#include "runtime/platform/render_target.h"
#include "runtime/platform/sdl_context.h"
#include "runtime/platform/surface.h"
#include "runtime/platform/test_pictures.h"
#include "runtime/platform/texture_texels.h"

namespace gm::testing {
namespace {

using AddedThenMultiplied = PlatformTest;

constexpr int width = 64, height = 40, light = 24, room_width = 90, room_height = 60;

// The room as SDL adds the map onto it and the byte blend then multiplies the map over it.
std::vector<uint32_t> drawn_by_sdl(const std::vector<uint32_t>& room, const std::vector<uint32_t>& map,
                                   const SDL_Rect& add_at, double alpha, const SDL_Rect& multiply_at) {
    SDL_Renderer* renderer = sdl_context().renderer;
    SDL_Texture* onto =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, room_width, room_height);
    SDL_Texture* texels = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    SDL_UpdateTexture(onto, nullptr, room.data(), room_width * 4);
    SDL_UpdateTexture(texels, nullptr, map.data(), width * 4);
    SDL_SetTextureBlendMode(texels, SDL_BLENDMODE_ADD);
    SDL_SetTextureAlphaMod(texels, static_cast<Uint8>(std::lround(alpha * 255)));
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, onto);
    SDL_RenderCopy(renderer, texels, nullptr, &add_at);
    std::vector<uint32_t> out(static_cast<size_t>(room_width) * room_height);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), room_width * 4);
    SDL_SetRenderTarget(renderer, previous);
    SDL_DestroyTexture(texels);
    SDL_DestroyTexture(onto);
    // The map alone where it is multiplied, nothing elsewhere, combined by the byte blend.
    std::vector<uint32_t> alone(out.size(), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int rx = multiply_at.x + x, ry = multiply_at.y + y;
            if (rx >= 0 && rx < room_width && ry >= 0 && ry < room_height)
                alone[static_cast<size_t>(ry) * room_width + rx] = map[static_cast<size_t>(y) * width + x];
        }
    gpu_set_blendmode_ext(bm_dest_colour, bm_src_colour);
    blend_pixels(reinterpret_cast<const Uint8*>(alone.data()), reinterpret_cast<Uint8*>(out.data()), out.size());
    blend_reset();
    return out;
}

TEST_F(AddedThenMultiplied, GiveTheBytesOfSdlAddingAndTheByteBlendMultiplyingAfter) {
    if (!sdl_context().software) END_TEST_MISSING("SDL's software renderer (the platform started another)");
    struct Case {
        const char* what;
        bool room_cleared;   // still a clear as the map is added, or drawn
        SDL_Point add_at, multiply_at;
        double alpha;
    };
    const Case cases[] = {
        {"inside, faint, over a drawn room", false, {9, 6}, {9, 6}, 0.1},
        {"inside, faint, over a clear", true, {9, 6}, {9, 6}, 0.1},
        {"inside, whole, over a drawn room", false, {20, 3}, {20, 3}, 1},
        {"past the top left, over a clear", true, {-13, -7}, {-13, -7}, 0.5},
        {"past the bottom right, over a drawn room", false, {41, 30}, {41, 30}, 0.1},
        {"on whole tiles, over a clear", true, {0, 0}, {0, 0}, 0.1},
        {"multiplied somewhere else", false, {9, 6}, {12, 6}, 0.1},
        {"multiplied somewhere else, over a clear", true, {9, 6}, {9, 10}, 0.1},
    };
    std::mt19937 random(77);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int map = surface_create(width, height), other = surface_create(width, height);
        const int lamp = surface_create(light, light), room = surface_create(room_width, room_height);
        const std::vector<uint32_t> lamp_texels = random_light_pixels(random, light, light);
        SDL_UpdateTexture(surface_texture(lamp), nullptr, lamp_texels.data(), light * 4);
        draw_light_map(map, lamp, other, 7);
        TexelRows rows;   // read whole by a reader on the CPU: kept from its next write-back on
        ASSERT_TRUE(texture_texel_rows(surface_texture(map), width, {0, 0, width, height}, rows));
        draw_light_map(map, lamp, other, 20);
        ASSERT_NE(held_target_kept_pixels(surface_texture(map)).pixels, nullptr) << "not kept";
        const std::vector<uint32_t> map_texels = read_surface_pixels(map, width, height);

        std::vector<uint32_t> room_before;
        if (c.room_cleared) {   // what the clear reads back as, from a room of its own
            const int cleared = surface_create(room_width, room_height);
            surface_set_target(cleared);
            draw_clear(make_colour_rgb(90, 140, 40));
            surface_reset_target();
            room_before = read_surface_pixels(cleared, room_width, room_height);
            surface_free(cleared);
        } else {
            room_before = random_light_pixels(random, room_width, room_height);
            SDL_UpdateTexture(surface_texture(room), nullptr, room_before.data(), room_width * 4);
        }
        surface_set_target(room);
        if (c.room_cleared) draw_clear(make_colour_rgb(90, 140, 40));
        gpu_set_blendmode(bm_add);
        draw_surface_ext(map, c.add_at.x, c.add_at.y, 1, 1, 0, c_white, c.alpha);
        gpu_set_blendmode_ext(bm_dest_colour, bm_src_colour);
        draw_surface(map, c.multiply_at.x, c.multiply_at.y);
        gpu_set_blendmode(bm_normal);
        surface_reset_target();
        target_settle();
        EXPECT_EQ(read_surface_pixels(room, room_width, room_height),
                  drawn_by_sdl(room_before, map_texels, {c.add_at.x, c.add_at.y, width, height}, c.alpha,
                               {c.multiply_at.x, c.multiply_at.y, width, height}));
        surface_free(map);
        surface_free(other);
        surface_free(lamp);
        surface_free(room);
    }
}

}  // namespace
}  // namespace gm::testing
