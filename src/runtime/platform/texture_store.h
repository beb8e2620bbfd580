#pragma once
// Pixels of sprite frames and tilesets, made by the game's code, and the textures the
// renderer makes of them when first drawn. Pixels are packed 0xRRGGBBAA, rows top to bottom;
// textures hold them in the renderer's own order (ARGB8888) so copies need no conversion.

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace gm {

// One frame of a sprite. Size and origin live in the sprite registry; a frame's pixels may
// be larger or smaller than the sprite, they are drawn at their own size.
void sprite_set_pixels(int sprite, int frame, int width, int height, const uint32_t* rgba);
// The frames of a sprite painted when first asked for (drawn, or their pixels read) rather than
// all at start-up: paint(frame) gives a frame's width x height pixels. Drops the pixels the
// sprite had.
using FramePainter = std::function<std::vector<uint32_t>(int frame)>;
void sprite_set_painter(int sprite, int frames, int width, int height, FramePainter paint);
bool sprite_has_pixels(int sprite, int frame);
// The pixels a frame was given (0xRRGGBBAA, rows top to bottom); empty without pixels.
std::span<const uint32_t> sprite_frame_pixels(int sprite, int frame);

// A tileset: an image of tile_width x tile_height tiles, numbered left to right, top to
// bottom from 0. Tile 0 is the empty tile and is never drawn.
void tileset_define(int tileset, int tile_width, int tile_height, int image_width,
                    int image_height, const uint32_t* rgba);
bool tileset_exists(int tileset);

struct TextureView {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    bool opaque = false;         // every pixel has full alpha
    bool binary_alpha = false;   // every pixel has full alpha or none
};
// The texture of a sprite frame (frames wrap), made on first use; empty without pixels.
TextureView sprite_texture(int sprite, int frame);
struct TilesetView {
    SDL_Texture* texture = nullptr;
    int tile_width = 0;
    int tile_height = 0;
    int columns = 0;
    int tile_count = 0;
    const std::vector<bool>* opaque_tiles = nullptr;   // by tile number
};
TilesetView tileset_texture(int tileset);
// The same pixels scaled up by a whole-number zoom, each pixel a zoom x zoom block: copied
// pixel for pixel, or blended where every pixel has full alpha or none, they give exactly what
// stretching the plain texture would, without stretching it every frame (SDL's software
// blending of partly clear pixels differs by a shade between stretched and unstretched copies,
// so those are stretched as before). Made on first use and kept like the plain texture; null
// without pixels. A tileset's copy serves only its opaque tiles and is kept in the window's
// format without alpha, so copying a tile is a plain copy of rows.
SDL_Texture* sprite_texture_zoomed(int sprite, int frame, int zoom);
SDL_Texture* tileset_texture_zoomed(int tileset, int zoom);
// The pixels of a tileset's zoomed copy exactly as its texture holds them (the window's
// format), made on first use without the texture; null pixels without a renderer.
struct PixelRows {
    const uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
};
PixelRows tileset_zoomed_rows(int tileset, int zoom);

// The pixels behind a plain frame or tileset texture the store made (0xRRGGBBAA, rows top to
// bottom), for drawing them on the CPU; null pixels for any other texture.
struct TexturePixels {
    const uint32_t* rgba = nullptr;
    int width = 0;
    int height = 0;
    // A picture whose every texel with some alpha is one colour (and one has): that colour, a
    // bit a texel set where it has alpha (texel k at bit k % 32 of word k / 32), and how far
    // each block of texels lies from a change (reach_blocks in lit_reach.h), for finding where a
    // drawing of it covers; null otherwise.
    uint32_t colour = 0;
    const uint32_t* lit = nullptr;
    const uint8_t* reach_blocks = nullptr;
    uint64_t serial = 0;   // differs between any two pictures the store has made
    const uint8_t* reach = nullptr;   // with `lit`: how far each texel lies from a change (lit_reach.h)
};
TexturePixels texture_pixels(SDL_Texture* texture);
// The same for a sprite frame's zoomed copy (sprite_texture_zoomed): the plain frame's pixels
// and the zoom, texel (x, y) of the copy being pixel (x / zoom, y / zoom) of the frame, so no
// second copy of the pixels is kept. Null pixels for any other texture.
struct ZoomedPixels {
    TexturePixels plain;
    int zoom = 1;
};
ZoomedPixels zoomed_texture_pixels(SDL_Texture* texture);

// A texture made elsewhere (a line of text) that holds exactly these pixels (0xRRGGBBAA, rows
// top to bottom), kept so that texture_pixels gives them until the texture is forgotten
// (before it is destroyed).
void texture_keep_pixels(SDL_Texture* texture, int width, int height, std::vector<uint32_t> rgba);
void texture_forget_pixels(SDL_Texture* texture);

// Drops every texture (the renderer is going or was reset); pixels stay and are uploaded
// again when next drawn.
void texture_store_release();
// Forgets all pixels too (a fresh start for tests).
void texture_store_clear();

}  // namespace gm
