/*
 * Holds the CPU pixels of sprite frames, tilesets and textures made elsewhere, and makes SDL
 * textures from them on first request. Pixels come in through a setter, a painter or a tileset
 * definition, are examined once in make_image and stay in the maps below; upload and its zoomed
 * variants add textures later. Two reverse maps lead from a texture back to its Image by pointer,
 * so an Image must be released before it is replaced or erased. Releasing drops textures but keeps
 * pixels, so the next request makes them anew. The maps are shared without a lock, so calls must
 * not overlap across threads.
 */
#include "runtime/platform/texture_store.h"
#include "runtime/console.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "runtime/platform/lit_reach.h"
#include "runtime/platform/sdl_context.h"

namespace gm {

namespace {

// Pixels are packed 0xRRGGBBAA. There is no destructor to free the textures: overwriting or
// erasing an Image that still holds some leaks them unless release ran first.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    bool opaque = false;
    bool binary_alpha = false;   // every pixel fully opaque or fully clear
    uint32_t colour = 0;            // of every pixel with some alpha, when they are one colour
    std::vector<uint32_t> lit;        // then a bit a pixel, set where it has alpha; else empty
    std::vector<uint8_t> reach_blocks;   // and how far its blocks of pixels lie from a change (lit_reach.h)
    std::vector<uint8_t> reach;          // and each of its pixels
    // Fresh for each make_image call, starting at 1, so new pixels can be told from old ones even
    // when the texture's address is the same.
    uint64_t serial = 0;
    SDL_Texture* texture = nullptr;
    std::map<int, SDL_Texture*> zoomed;   // copies scaled by a whole number, made on first use
    std::map<int, std::vector<uint32_t>> zoomed_rows;   // a tileset's copies as their textures hold them
};

struct Tileset {
    Image image;
    int tile_width = 0;
    int tile_height = 0;
    // Indexed row by row: tile (column, row) is at row * columns + column.
    std::vector<bool> opaque_tiles;
};

struct Painter {
    int frames = 0;
    int width = 0;
    int height = 0;
    FramePainter paint;
};

// Ordered by sprite first, so one sprite's frames are neighbours and drop_frames can walk them.
// Map nodes do not move, which keeps the Image pointers in the reverse maps good while other
// frames are added.
std::map<std::pair<int, int>, Image> frames;   // (sprite, frame), painted or given
// One past the highest frame, so gaps are possible: setting only frames 0 and 3 gives 4, and frame
// 1 then finds no image.
std::map<int, int> frame_counts;               // sprite -> frames with pixels, painted or not
std::map<int, Painter> painters;               // sprite -> its frames' painter
std::map<int, Tileset> tilesets;
// The textures here belong to whoever made them; this store does not destroy them.
std::unordered_map<SDL_Texture*, Image> kept_images;              // of textures made elsewhere
std::unordered_map<SDL_Texture*, const Image*> image_of_texture;   // plain textures only
struct ZoomedImage {
    const Image* image;
    int zoom;
};
// Zoomed tileset textures are not entered, so zoomed_texture_pixels answers with nothing for them.
std::unordered_map<SDL_Texture*, ZoomedImage> image_of_zoomed;     // sprite frames' zoomed copies

bool valid_image(const char* what, int width, int height, const uint32_t* rgba) {
    if (width > 0 && height > 0 && rgba) return true;
    console_printf("%s: no pixels or a size of %d x %d; ignored\n", what, width, height);
    return false;
}

bool opaque_pixel(uint32_t rgba) { return (rgba & 0xFF) == 0xFF; }

Image make_image(int width, int height, std::vector<uint32_t> pixels) {
    const bool opaque = std::all_of(pixels.begin(), pixels.end(), opaque_pixel);
    const bool binary = std::all_of(pixels.begin(), pixels.end(),
                                    [](uint32_t p) { return opaque_pixel(p) || (p & 0xFF) == 0; });
    // Most pictures differ early, so this stops at their first two texels of different colours.
    const auto first_lit = std::find_if(pixels.begin(), pixels.end(), [](uint32_t p) { return (p & 0xFF) != 0; });
    // A wholly clear image gets colour 0 and does not count as one colour, so its tables stay
    // empty.
    const uint32_t colour = first_lit == pixels.end() ? 0 : *first_lit;
    // The whole word is compared, alpha included: 0xFF0000FF and 0xFF000080 are two colours. Clear
    // pixels may hold any red, green and blue.
    const bool one_colour = first_lit != pixels.end() && std::all_of(first_lit, pixels.end(), [colour](uint32_t p) {
        return p == colour || (p & 0xFF) == 0;
    });
    std::vector<uint32_t> bits;
    std::vector<uint8_t> reach, blocks;
    if (one_colour) {
        // The extra word covers a remainder and keeps the table from being empty, which
        // texture_pixels relies on to recognise one colour. Pixel 40 is bit 8 of word 1.
        bits.assign(pixels.size() / 32 + 1, 0);
        for (size_t i = 0; i < pixels.size(); ++i) bits[i / 32] |= uint32_t((pixels[i] & 0xFF) != 0) << (i % 32);
        // Has to run before the pixels are moved into the result below.
        reach = lit_reach(pixels.data(), width, height);
        blocks = reach_blocks(reach, width, height);
    }
    static uint64_t made = 0;
    // Values go by position in the order of Image's fields. The blocks come before the per-pixel
    // reach, and both have the same type, so swapping them would still compile.
    return {width,           height, std::move(pixels), opaque, binary, colour, std::move(bits), std::move(blocks),
            std::move(reach), ++made, nullptr, {},  {}};
}

// Tiles whose every pixel has full alpha can be copied without blending.
std::vector<bool> opaque_tiles(const Image& image, int tile_width, int tile_height) {
    // Whole tiles only: an image 70 wide with tiles of 32 has 2 columns, and its last 6 pixel
    // columns are not looked at.
    int columns = image.width / tile_width, rows = image.height / tile_height;
    std::vector<bool> out(static_cast<size_t>(columns) * rows, true);
    // One pixel short of full alpha is enough to clear its tile's flag. With 3 columns of 32 x 32
    // tiles, pixel (70, 40) belongs to tile 1 * 3 + 2 = 5.
    for (int y = 0; y < rows * tile_height; ++y)
        for (int x = 0; x < columns * tile_width; ++x)
            if (!opaque_pixel(image.pixels[static_cast<size_t>(y) * image.width + x]))
                out[static_cast<size_t>(y / tile_height) * columns + x / tile_width] = false;
    return out;
}

// ARGB8888 pixels converted by SDL into another format.
std::vector<uint32_t> converted_from_argb(Uint32 format, int w, int h, const std::vector<uint32_t>& argb) {
    // Both pitches are w * 4, so the target format must also take four bytes a pixel.
    std::vector<uint32_t> converted(argb.size());
    SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_ARGB8888, argb.data(), w * 4, format, converted.data(), w * 4);
    return converted;
}

// The image's pixels with every pixel repeated zoom x zoom times, in ARGB8888 or another
// format of the renderer's.
std::vector<uint32_t> zoomed_pixels(const Image& image, int zoom, Uint32 format) {
    const int w = image.width * zoom, h = image.height * zoom;
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Integer division repeats the source pixel: at zoom 3, columns 0 to 2 read source
            // column 0 and column 3 reads source column 1.
            const uint32_t p = image.pixels[static_cast<size_t>(y / zoom) * image.width + x / zoom];
            // Moves alpha from the lowest byte to the highest: 0x112233FF becomes 0xFF112233.
            pixels[static_cast<size_t>(y) * w + x] = (p >> 8) | (p << 24);
        }
    if (format != SDL_PIXELFORMAT_ARGB8888) pixels = converted_from_argb(format, w, h, pixels);
    return pixels;
}

// A texture of w x h pixels already in its format.
SDL_Texture* texture_of(const std::vector<uint32_t>& pixels, int w, int h, Uint32 format) {
    SDL_Renderer* renderer = sdl_context().renderer;
    if (!renderer) return nullptr;
    SDL_Texture* texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!texture) {
        console_printf("texture of %d x %d could not be made: %s\n", w, h, SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(texture, nullptr, pixels.data(), w * 4);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    return texture;
}

// A texture of the image with every pixel repeated zoom x zoom times; in ARGB8888 or, for
// pixels that are only ever copied opaquely, in the window's own format, so copying them onto
// the application surface moves whole rows without converting a pixel.
SDL_Texture* make_texture(const Image& image, int zoom, Uint32 format = SDL_PIXELFORMAT_ARGB8888) {
    // Asked here as well as in texture_of, so that no pixels are scaled when there is nothing to
    // make a texture with.
    if (!sdl_context().renderer) return nullptr;
    return texture_of(zoomed_pixels(image, zoom, format), image.width * zoom, image.height * zoom, format);
}

// A failure leaves the texture null and is not remembered, so the next call tries again. The
// address of the image is stored, so it must be the one living in a map, not a copy.
SDL_Texture* upload(Image& image) {
    if (!image.texture) {
        image.texture = make_texture(image, 1);
        if (image.texture) image_of_texture[image.texture] = &image;
    }
    return image.texture;
}

// Each zoom has its own texture, and zoom 1 is a separate one from the plain texture that upload
// makes.
SDL_Texture* upload_zoomed(Image& image, int zoom) {
    auto it = image.zoomed.find(zoom);
    if (it != image.zoomed.end()) return it->second;
    SDL_Texture* texture = make_texture(image, zoom);
    if (texture) {
        image.zoomed[zoom] = texture;
        image_of_zoomed[texture] = {&image, zoom};
    }
    return texture;
}

// A tileset's zoomed copy as its texture holds it, in the window's format; made on first use
// without the texture, which only tiles that cannot be written straight into the frame need.
const std::vector<uint32_t>* zoomed_tileset_rows(Image& image, int zoom) {
    // Once made, the rows keep the format window_pixel_format gave at that moment, until release
    // clears them.
    if (!sdl_context().renderer) return nullptr;
    auto it = image.zoomed_rows.find(zoom);
    if (it == image.zoomed_rows.end())
        it = image.zoomed_rows.emplace(zoom, zoomed_pixels(image, zoom, window_pixel_format())).first;
    return &it->second;
}

// Each lookup entry goes along with its texture, because SDL may give a later texture the same
// address and a stale entry would then lead to the wrong image. An image without textures passes
// through unharmed.
void release(Image& image) {
    if (image.texture) {
        image_of_texture.erase(image.texture);
        SDL_DestroyTexture(image.texture);
    }
    image.texture = nullptr;
    for (auto& [zoom, texture] : image.zoomed) {
        image_of_zoomed.erase(texture);
        SDL_DestroyTexture(texture);
    }
    image.zoomed.clear();
    // Row pointers handed out by tileset_zoomed_rows end here.
    image.zoomed_rows.clear();
}

std::vector<uint32_t> copied(int width, int height, const uint32_t* rgba) {
    return {rgba, rgba + static_cast<size_t>(width) * height};
}

// A frame's image, painted now if it has a painter and was never asked for.
Image* frame_pixels(int sprite, int frame) {
    auto it = frames.find({sprite, frame});
    // A stored frame wins over the painter, so pixels given for one frame replace what the painter
    // would make of it.
    if (it != frames.end()) return &it->second;
    auto painter = painters.find(sprite);
    if (painter == painters.end() || frame < 0 || frame >= painter->second.frames) return nullptr;
    const Painter& p = painter->second;
    // Painted before a slot is added to the map: a result of the wrong size must not leave an
    // empty image there to be found as a real frame. Such a frame is painted again at each
    // request.
    std::vector<uint32_t> pixels = p.paint(frame);
    if (pixels.size() != static_cast<size_t>(p.width) * p.height) {
        console_printf("sprite %d frame %d: painted %zu pixels for a size of %d x %d; not drawn\n", sprite, frame,
                       pixels.size(), p.width, p.height);
        return nullptr;
    }
    Image& slot = frames[{sprite, frame}];
    slot = make_image(p.width, p.height, std::move(pixels));
    return &slot;
}

Image* frame_image(int sprite, int frame) {
    auto count = frame_counts.find(sprite);
    if (count == frame_counts.end()) return nullptr;
    const int n = count->second;
    // Wraps both ways: with 4 frames, 5 gives 1 and -1 gives 3. Stored counts are at least 1, so n
    // is not zero.
    return frame_pixels(sprite, ((frame % n) + n) % n);
}

void drop_frames(int sprite) {
    // Starting at frame 0 misses nothing, since negative frames are refused before they can be
    // stored.
    for (auto it = frames.lower_bound({sprite, 0}); it != frames.end() && it->first.first == sprite;) {
        release(it->second);
        it = frames.erase(it);
    }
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
    slot = make_image(width, height, copied(width, height, rgba));
    int& count = frame_counts[sprite];
    // Only grows here, so setting a low frame again does not shorten the sprite.
    count = std::max(count, frame + 1);
}

void sprite_set_painter(int sprite, int frame_count, int width, int height, FramePainter paint) {
    if (frame_count < 1 || width < 1 || height < 1 || !paint) {
        console_printf("sprite_set_painter: %d frames of %d x %d for sprite %d; ignored\n", frame_count, width,
                       height, sprite);
        return;
    }
    // Frames given through sprite_set_pixels go too, and the count below is replaced rather than
    // raised. Nothing is painted until a frame is asked for.
    drop_frames(sprite);
    painters[sprite] = {frame_count, width, height, std::move(paint)};
    frame_counts[sprite] = frame_count;
}

// Takes the frame number as it is, without wrapping, and does not paint: a frame in the painter's
// range counts even before its pixels exist.
bool sprite_has_pixels(int sprite, int frame) {
    if (frames.count({sprite, frame}) > 0) return true;
    auto painter = painters.find(sprite);
    return painter != painters.end() && frame >= 0 && frame < painter->second.frames;
}

// The span views the stored pixels, so it lasts until that frame is replaced or dropped or the
// store is cleared; releasing textures leaves it valid. Frame numbers do not wrap here, unlike in
// sprite_texture.
std::span<const uint32_t> sprite_frame_pixels(int sprite, int frame) {
    Image* image = frame_pixels(sprite, frame);
    if (!image) return {};
    return image->pixels;
}

void tileset_define(int tileset, int tile_width, int tile_height, int image_width,
                    int image_height, const uint32_t* rgba) {
    if (!valid_image("tileset_define", image_width, image_height, rgba)) return;
    // Guarantees at least one whole tile each way and keeps zero out of the divisions in
    // opaque_tiles and tileset_texture.
    if (tile_width <= 0 || tile_height <= 0 || tile_width > image_width ||
        tile_height > image_height) {
        console_printf("tileset_define: tile size %d x %d does not fit the image; ignored\n",
                    tile_width, tile_height);
        return;
    }
    Tileset& slot = tilesets[tileset];
    release(slot.image);
    slot = {make_image(image_width, image_height, copied(image_width, image_height, rgba)), tile_width, tile_height, {}};
    slot.opaque_tiles = opaque_tiles(slot.image, tile_width, tile_height);
}

bool tileset_exists(int tileset) { return tilesets.count(tileset) > 0; }

TextureView sprite_texture(int sprite, int frame) {
    Image* image = frame_image(sprite, frame);
    if (!image) return {};
    // The texture may be null, as when there is no renderer, while the size and alpha flags are
    // still filled in.
    return {upload(*image), image->width, image->height, image->opaque, image->binary_alpha};
}

SDL_Texture* sprite_texture_zoomed(int sprite, int frame, int zoom) {
    Image* image = frame_image(sprite, frame);
    return image ? upload_zoomed(*image, zoom) : nullptr;
}

TilesetView tileset_texture(int tileset) {
    auto it = tilesets.find(tileset);
    if (it == tilesets.end()) return {};
    Tileset& t = it->second;
    // Partial tiles are left out: an image of 100 x 64 with tiles of 32 x 32 has 3 columns and 6
    // tiles.
    int columns = t.image.width / t.tile_width;
    return {upload(t.image), t.tile_width, t.tile_height, columns,
            columns * (t.image.height / t.tile_height), &t.opaque_tiles};
}

SDL_Texture* tileset_texture_zoomed(int tileset, int zoom) {
    auto it = tilesets.find(tileset);
    if (it == tilesets.end()) return nullptr;
    Image& image = it->second.image;
    auto made = image.zoomed.find(zoom);
    if (made != image.zoomed.end()) return made->second;
    // The texture is filled from the same cached rows that tileset_zoomed_rows hands out, so
    // drawing through either gives the same pixels.
    const std::vector<uint32_t>* rows = zoomed_tileset_rows(image, zoom);
    SDL_Texture* texture = rows ? texture_of(*rows, image.width * zoom, image.height * zoom, window_pixel_format()) : nullptr;
    if (texture) image.zoomed[zoom] = texture;
    return texture;
}

PixelRows tileset_zoomed_rows(int tileset, int zoom) {
    auto it = tilesets.find(tileset);
    if (it == tilesets.end()) return {};
    Image& image = it->second.image;
    const std::vector<uint32_t>* rows = zoomed_tileset_rows(image, zoom);
    if (!rows) return {};
    return {rows->data(), image.width * zoom, image.height * zoom};
}

TexturePixels texture_pixels(SDL_Texture* texture) {
    auto it = image_of_texture.find(texture);
    if (it == image_of_texture.end()) return {};
    const Image& image = *it->second;
    // Colour 0 with null tables tells the caller that the visible pixels differ in colour or that
    // there are none.
    if (image.lit.empty()) return {image.pixels.data(), image.width, image.height, 0, nullptr, nullptr, image.serial};
    return {image.pixels.data(), image.width, image.height, image.colour,
            image.lit.data(),    image.reach_blocks.data(), image.serial, image.reach.data()};
}

ZoomedPixels zoomed_texture_pixels(SDL_Texture* texture) {
    auto it = image_of_zoomed.find(texture);
    if (it == image_of_zoomed.end()) return {};
    const Image& image = *it->second.image;
    // These are the pixels before scaling; the caller applies the zoom itself.
    return {{image.pixels.data(), image.width, image.height}, it->second.zoom};
}

void texture_keep_pixels(SDL_Texture* texture, int width, int height, std::vector<uint32_t> rgba) {
    if (!texture || width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height) return;
    // An earlier image for this texture is overwritten without release, which would destroy a
    // texture that the caller still owns.
    Image& image = kept_images[texture] = make_image(width, height, std::move(rgba));
    image.texture = texture;
    image_of_texture[texture] = &image;
}

// Leaves the texture itself alone. Its owner needs to call this when destroying it, or a later
// texture at the same address would be matched with these pixels.
void texture_forget_pixels(SDL_Texture* texture) {
    image_of_texture.erase(texture);
    kept_images.erase(texture);
}

// Has to run while the renderer still exists, since SDL frees a renderer's textures along with it.
// Kept images are passed over because their textures are not owned here.
void texture_store_release() {
    for (auto& [key, image] : frames) release(image);
    for (auto& [key, t] : tilesets) release(t.image);
}

void texture_store_clear() {
    // Comes first because clearing the maps would lose the only pointers to the textures. Kept
    // images and their lookup entries survive.
    texture_store_release();
    frames.clear();
    frame_counts.clear();
    painters.clear();
    tilesets.clear();
}

}  // namespace gm
