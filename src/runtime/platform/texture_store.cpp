#include "runtime/platform/texture_store.h"
#include "runtime/console.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <utility>
#include <vector>

#include "runtime/platform/sdl_context.h"

namespace gm {

namespace {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    bool opaque = false;
    SDL_Texture* texture = nullptr;
};

struct Tileset {
    Image image;
    int tile_width = 0;
    int tile_height = 0;
    std::vector<bool> opaque_tiles;
};

std::map<std::pair<int, int>, Image> frames;   // (sprite, frame)
std::map<int, int> frame_counts;               // sprite -> frames with pixels
std::map<int, Tileset> tilesets;

bool valid_image(const char* what, int width, int height, const uint32_t* rgba) {
    if (width > 0 && height > 0 && rgba) return true;
    console_printf("%s: no pixels or a size of %d x %d; ignored\n", what, width, height);
    return false;
}

bool opaque_pixel(uint32_t rgba) { return (rgba & 0xFF) == 0xFF; }

Image make_image(int width, int height, const uint32_t* rgba) {
    std::vector<uint32_t> pixels(rgba, rgba + static_cast<size_t>(width) * height);
    bool opaque = std::all_of(pixels.begin(), pixels.end(), opaque_pixel);
    return {width, height, std::move(pixels), opaque, nullptr};
}

// Tiles whose every pixel has full alpha can be copied without blending.
std::vector<bool> opaque_tiles(const Image& image, int tile_width, int tile_height) {
    int columns = image.width / tile_width, rows = image.height / tile_height;
    std::vector<bool> out(static_cast<size_t>(columns) * rows, true);
    for (int y = 0; y < rows * tile_height; ++y)
        for (int x = 0; x < columns * tile_width; ++x)
            if (!opaque_pixel(image.pixels[static_cast<size_t>(y) * image.width + x]))
                out[static_cast<size_t>(y / tile_height) * columns + x / tile_width] = false;
    return out;
}

SDL_Texture* upload(Image& image) {
    if (image.texture) return image.texture;
    SDL_Renderer* renderer = sdl_context().renderer;
    if (!renderer) return nullptr;
    image.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                      SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (!image.texture) {
        console_printf("texture of %d x %d could not be made: %s\n", image.width, image.height,
                    SDL_GetError());
        return nullptr;
    }
    std::vector<uint32_t> argb(image.pixels.size());
    std::transform(image.pixels.begin(), image.pixels.end(), argb.begin(),
                   [](uint32_t p) { return (p >> 8) | (p << 24); });
    SDL_UpdateTexture(image.texture, nullptr, argb.data(), image.width * 4);
    SDL_SetTextureScaleMode(image.texture, SDL_ScaleModeNearest);
    return image.texture;
}

void release(Image& image) {
    if (image.texture) SDL_DestroyTexture(image.texture);
    image.texture = nullptr;
}

}  // namespace

void sprite_set_pixels(int sprite, int frame, int width, int height, const uint32_t* rgba) {
    if (!valid_image("sprite_set_pixels", width, height, rgba)) return;
    if (frame < 0) {
        console_printf("sprite_set_pixels: frame %d of sprite %d is negative; ignored\n", frame,
                    sprite);
        return;
    }
    Image& slot = frames[{sprite, frame}];
    release(slot);
    slot = make_image(width, height, rgba);
    int& count = frame_counts[sprite];
    count = std::max(count, frame + 1);
}

bool sprite_has_pixels(int sprite, int frame) { return frames.count({sprite, frame}) > 0; }

void tileset_define(int tileset, int tile_width, int tile_height, int image_width,
                    int image_height, const uint32_t* rgba) {
    if (!valid_image("tileset_define", image_width, image_height, rgba)) return;
    if (tile_width <= 0 || tile_height <= 0 || tile_width > image_width ||
        tile_height > image_height) {
        console_printf("tileset_define: tile size %d x %d does not fit the image; ignored\n",
                    tile_width, tile_height);
        return;
    }
    Tileset& slot = tilesets[tileset];
    release(slot.image);
    slot = {make_image(image_width, image_height, rgba), tile_width, tile_height, {}};
    slot.opaque_tiles = opaque_tiles(slot.image, tile_width, tile_height);
}

bool tileset_exists(int tileset) { return tilesets.count(tileset) > 0; }

TextureView sprite_texture(int sprite, int frame) {
    auto count = frame_counts.find(sprite);
    if (count == frame_counts.end()) return {};
    int n = count->second;
    frame = ((frame % n) + n) % n;
    auto it = frames.find({sprite, frame});
    if (it == frames.end()) return {};
    return {upload(it->second), it->second.width, it->second.height, it->second.opaque};
}

TilesetView tileset_texture(int tileset) {
    auto it = tilesets.find(tileset);
    if (it == tilesets.end()) return {};
    Tileset& t = it->second;
    int columns = t.image.width / t.tile_width;
    return {upload(t.image), t.tile_width, t.tile_height, columns,
            columns * (t.image.height / t.tile_height), &t.opaque_tiles};
}

void texture_store_release() {
    for (auto& [key, image] : frames) release(image);
    for (auto& [key, t] : tilesets) release(t.image);
}

void texture_store_clear() {
    texture_store_release();
    frames.clear();
    frame_counts.clear();
    tilesets.clear();
}

}  // namespace gm
