/*
 * Keeps off-screen SDL target textures in a map from number to Surface, and draws, copies, resizes
 * and frees them by that number. Lookups go through find, which takes an entry with a null texture
 * as missing; surfaces_lost leaves its entries in that state. Drawing into a surface goes through
 * the target stack, whose entries hold the raw texture, so the functions that drop surfaces in
 * bulk clear the stack first. The application surface goes its own way: surface_free refuses it,
 * surface_free_all keeps it, and surface_make_application builds it from app_width and app_height.
 */
#include "runtime/platform/surface.h"
#include "runtime/console.h"

#include <cstdio>
#include <map>

#include "runtime/platform/blended_copy.h"
#include "runtime/platform/draw_state.h"
#include "runtime/platform/held_target.h"
#include "runtime/platform/raster.h"
#include "runtime/platform/render_target.h"
#include "runtime/platform/sdl_context.h"
#include "runtime/platform/shader.h"

namespace gm {

namespace {

struct Surface {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    // Needed because surface_copy switches a source texture's blending to none;
    // make_fresh_in_place puts this mode back.
    SDL_BlendMode new_blend = SDL_BLENDMODE_NONE;   // the renderer's blending for it when made
};

Surface made(SDL_Texture* texture, int width, int height) {
    Surface s{texture, width, height};
    if (texture) SDL_GetTextureBlendMode(texture, &s.new_blend);
    return s;
}

std::map<int, Surface> surfaces;
// Only goes up, so the number of a freed surface never comes to mean another one. It starts past
// application_surface, which is 0.
int next_surface = 1;
int app_width = application_width;
int app_height = application_height;

// SDL leaves a new target texture's pixels undefined until they are cleared. The earlier render
// target is put back, but the draw colour stays transparent black.
void clear_target(SDL_Renderer* renderer, SDL_Texture* texture) {
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, texture);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    SDL_SetRenderTarget(renderer, previous);
}

SDL_Texture* make_target(int width, int height, Uint32 format = SDL_PIXELFORMAT_ARGB8888) {
    SDL_Renderer* renderer = sdl_context().renderer;
    if (!renderer) return nullptr;
    SDL_Texture* texture = SDL_CreateTexture(renderer, format,
                                             SDL_TEXTUREACCESS_TARGET, width, height);
    if (!texture) return nullptr;
    clear_target(renderer, texture);
    return texture;
}

// A resize to the size a surface already has: its texture stays, holding what a new one of
// that size would (transparent black, the blend and colour of a new texture), which spares
// the renderer fresh memory for a full-frame texture. False when there is nothing to keep.
bool make_fresh_in_place(Surface& s, int width, int height) {
    SDL_Renderer* renderer = sdl_context().renderer;
    if (!s.texture || !renderer || s.width != width || s.height != height) return false;
    held_target_forget(s.texture);
    SDL_SetTextureBlendMode(s.texture, s.new_blend);
    SDL_SetTextureColorMod(s.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(s.texture, 255);
    clear_target(renderer, s.texture);
    return true;
}

// The pointer stays good until that entry is erased: a std::map does not move its other entries on
// insert or erase.
Surface* find(int surface) {
    auto it = surfaces.find(surface);
    return it == surfaces.end() || !it->second.texture ? nullptr : &it->second;
}

// The entry itself stays, with its size and a null texture; callers erase it or give it a new
// texture.
void destroy(Surface& s) {
    held_target_forget(s.texture);
    if (s.texture) SDL_DestroyTexture(s.texture);
    s.texture = nullptr;
}

void draw_textured(int surface, double x, double y, double xscale, double yscale,
                   double angle, int colour, double alpha) {
    Surface* s = find(surface);
    if (!s) {
        console_printf("draw_surface: surface %d does not exist\n", surface);
        return;
    }
    if (target_current().surface == surface) {
        console_printf("draw_surface: surface %d cannot be drawn into itself\n", surface);
        return;
    }
    // Read from the right: scale about the top-left corner, then rotate, then move to (x, y). At
    // angle 0, a 100 x 50 surface drawn at (10, 20) with both scales 2 has its far corner at (210,
    // 120).
    Affine place =
        Affine::translate(x, y).after(Affine::rotate(angle)).after(Affine::scale(xscale, yscale));
    SDL_Color c = sdl_colour(colour, alpha);
    const double xs[4] = {0, double(s->width), double(s->width), 0};
    const double ys[4] = {0, 0, double(s->height), double(s->height)};
    static constexpr float us[4] = {0, 1, 1, 0};
    static constexpr float vs[4] = {0, 0, 1, 1};
    SDL_Vertex quad[4];
    for (int k = 0; k < 4; ++k) {
        float px, py;
        place.apply(xs[k], ys[k], px, py);
        quad[k] = {{px, py}, c, {us[k], vs[k]}};
    }
    // The CPU paths below take corners in the target's own pixels, so the target's transform is
    // applied here; raster_quad gets the corners without it.
    SDL_Vertex on_target[4];
    for (int k = 0; k < 4; ++k) {
        on_target[k] = quad[k];
        target_current().transform.apply(quad[k].position.x, quad[k].position.y, on_target[k].position.x,
                                         on_target[k].position.y);
    }
    if (shader_added_on_cpu(s->texture, s->width, s->height, on_target)) return;
    SDL_Texture* texels = shader_texels(s->texture, s->width, s->height);
    // Only when shader_texels gave back the surface's own texture; with any other texture the quad
    // goes to raster_quad.
    if (texels == s->texture && blended_copy_on_cpu(texels, s->width, s->height, on_target)) return;
    raster_quad(texels, quad);
}

}  // namespace

int surface_create(int width, int height) {
    if (width <= 0 || height <= 0) {
        console_printf("surface_create: size %d x %d is not allowed\n", width, height);
        return -1;
    }
    SDL_Texture* texture = make_target(width, height);
    if (!texture) {
        console_printf("surface_create: no surface of %d x %d could be made\n", width, height);
        return -1;
    }
    // Taken only after the texture exists, so a failed creation uses up no number.
    int id = next_surface++;
    surfaces[id] = made(texture, width, height);
    return id;
}

bool surface_exists(int surface) { return find(surface) != nullptr; }

void surface_free(int surface) {
    if (surface == application_surface) {
        console_printf("surface_free: the application surface cannot be freed\n");
        return;
    }
    // Looks in the map directly, not with find, so that an entry whose texture was lost is erased
    // too.
    auto it = surfaces.find(surface);
    if (it == surfaces.end()) return;
    destroy(it->second);
    surfaces.erase(it);
}

int surface_get_width(int surface) {
    // The size asked for, which holds even while the application surface has no texture.
    if (surface == application_surface) return app_width;
    Surface* s = find(surface);
    return s ? s->width : -1;
}

int surface_get_height(int surface) {
    if (surface == application_surface) return app_height;
    Surface* s = find(surface);
    return s ? s->height : -1;
}

void surface_resize(int surface, int width, int height) {
    if (width <= 0 || height <= 0) {
        console_printf("surface_resize: size %d x %d is not allowed\n", width, height);
        return;
    }
    if (surface == application_surface) {
        // The index makes an empty entry if there is none; with no texture it fails the check and
        // a new one is built below.
        if (make_fresh_in_place(surfaces[application_surface], width, height)) return;
        // Set before the call, which reads the new size from these two.
        app_width = width;
        app_height = height;
        surface_make_application();
        return;
    }
    Surface* s = find(surface);
    if (!s) {
        console_printf("surface_resize: surface %d does not exist\n", surface);
        return;
    }
    if (make_fresh_in_place(*s, width, height)) return;
    // Made before the old texture goes, so on failure the surface keeps its texture, size and
    // contents.
    SDL_Texture* texture = make_target(width, height);
    if (!texture) return;
    destroy(*s);
    *s = made(texture, width, height);
}

bool surface_set_target(int surface) {
    Surface* s = find(surface);
    if (!s) {
        console_printf("surface_set_target: surface %d does not exist\n", surface);
        return false;
    }
    target_push({s->texture, s->width, s->height, Affine{}, surface});
    return true;
}

bool surface_reset_target() {
    if (target_pop()) return true;
    console_printf("surface_reset_target: no surface target is set\n");
    return false;
}

void draw_surface(int surface, real x, real y) {
    // White leaves the surface's colours as they are; only the current draw alpha applies.
    draw_textured(surface, x.value(), y.value(), 1, 1, 0, 0xFFFFFF, draw_get_alpha().value());
}

void draw_surface_ext(int surface, real x, real y, real xscale, real yscale, real angle,
                      int colour, real alpha) {
    draw_textured(surface, x.value(), y.value(), xscale.value(), yscale.value(), angle.value(),
                  colour, alpha.value());
}

void surface_copy(int dest, real x, real y, int src) {
    Surface* d = find(dest);
    Surface* s = find(src);
    if (!d || !s || dest == src) {
        console_printf("surface_copy: needs two different existing surfaces (%d, %d)\n", dest, src);
        return;
    }
    SDL_Renderer* renderer = sdl_context().renderer;
    // The casts cut toward zero: 10.7 becomes 10 and -0.5 becomes 0. With the source's own size,
    // the copy is never scaled.
    SDL_Rect to{static_cast<int>(x.value()), static_cast<int>(y.value()), s->width, s->height};
    target_settle();   // the frame's waiting clear lands before the copy reads or writes
    held_target_drawn_into(d->texture);
    SDL_SetRenderTarget(renderer, d->texture);
    // Without blending, the source's alpha is written as it is, so its transparent pixels also
    // replace what was there.
    SDL_SetTextureBlendMode(s->texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer, s->texture, nullptr, &to);
}

SDL_Texture* surface_texture(int surface) {
    Surface* s = find(surface);
    return s ? s->texture : nullptr;
}

void surfaces_lost() {
    target_clear_stack();
    // Entries stay in the map, so old numbers read as not existing until they are freed.
    for (auto& [id, s] : surfaces) destroy(s);
    surface_make_application();
}

bool surface_make_application() {
    // In the window's own format, without alpha: the room's frame is composed onto the window
    // opaquely, so its alpha never shows, and composing is then a copy, not a conversion.
    Surface& app = surfaces[application_surface];
    destroy(app);
    // The size is recorded even when no texture could be made; the null texture then gives false.
    app = made(make_target(app_width, app_height, window_pixel_format()), app_width, app_height);
    return app.texture != nullptr;
}

void surface_store_release() {
    target_clear_stack();
    for (auto& [id, s] : surfaces) destroy(s);
    // Drops the application surface's entry as well, while next_surface and the application size
    // carry on.
    surfaces.clear();
}

void surface_free_all() {
    target_clear_stack();
    for (auto it = surfaces.begin(); it != surfaces.end();) {
        if (it->first == application_surface) {
            ++it;
            continue;
        }
        destroy(it->second);
        // erase returns the entry after the removed one, which keeps the walk valid.
        it = surfaces.erase(it);
    }
}

int surface_count() {
    int n = 0;
    // Adds 1 for each entry that passes both tests, so lost surfaces still in the map do not
    // count.
    for (const auto& [id, s] : surfaces) n += id != application_surface && s.texture;
    return n;
}

}  // namespace gm
