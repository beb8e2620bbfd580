#include "runtime/platform/draw_sprite.h"
#include "runtime/console.h"

#include <cmath>
#include <cstdio>
#include <set>

#include "runtime/instance.h"
#include "runtime/platform/blend.h"
#include "runtime/platform/draw_state.h"
#include "runtime/platform/raster.h"
#include "runtime/platform/render_target.h"
#include "runtime/platform/texture_store.h"
#include "runtime/sprites.h"
#include "runtime/world.h"

namespace gm {

namespace {

std::set<int> reported;

int frame_of(real subimage) {
    if (subimage.value() < 0) {
        const Instance* self = self_instance();
        subimage = self ? self->image_index : real(0);
    }
    return static_cast<int>(std::floor(subimage.value()));
}

// The frame's texture, or nothing with a one-time console line.
TextureView frame_texture(int sprite, int frame) {
    TextureView view = sprite_texture(sprite, frame);
    if (!view.texture && sprite_exists(sprite) && reported.insert(sprite).second)
        console_printf("sprite %d has no pixels to draw\n", sprite);
    return view;
}

int tint(int colour) { return colour < 0 ? 0xFFFFFF : colour; }

// The frame's zoomed copy when it draws exactly as the plain frame stretched by the target's
// whole-number zoom would: unturned and unscaled, landing on whole target pixels, with pixels
// of full alpha or none, in a blend the software renderer gives alike for both. Then quad is
// moved into target pixels; otherwise it is left alone and null is returned.
SDL_Texture* zoomed_frame(const TextureView& t, int sprite, int frame, double xscale,
                          double yscale, double angle, SDL_Vertex (&quad)[4], double sw, double sh) {
    const Affine& m = target_current().transform;
    const int zoom = m.whole_zoom();
    const SDL_BlendMode mode = blend_current_sdl_mode();
    if (zoom < 1 || sprite < 0 || xscale != 1 || yscale != 1 || angle != 0 || !t.binary_alpha ||
        (mode != SDL_BLENDMODE_BLEND && mode != SDL_BLENDMODE_NONE && mode != SDL_BLENDMODE_ADD))
        return nullptr;
    SDL_FPoint at[4];
    for (int k = 0; k < 4; ++k) m.apply(quad[k].position.x, quad[k].position.y, at[k].x, at[k].y);
    const bool whole = at[0].x == std::floor(at[0].x) && at[0].y == std::floor(at[0].y);
    if (!whole || at[2].x - at[0].x != sw * zoom || at[2].y - at[0].y != sh * zoom) return nullptr;
    SDL_Texture* texture = sprite_texture_zoomed(sprite, frame, zoom);
    if (texture)
        for (int k = 0; k < 4; ++k) quad[k].position = at[k];
    return texture;
}

// Draws the source rectangle (su, sv, sw, sh) of a texture so that its corner (lx, ly) in
// local pixels, scaled and turned about (0, 0), lands at (x, y). A sprite frame (sprite >= 0)
// may be drawn from its zoomed copy.
void textured(const TextureView& t, double su, double sv, double sw, double sh, double lx,
              double ly, double x, double y, double xscale, double yscale, double angle,
              int colour, double alpha, Placement placement = Placement::transformed,
              int sprite = -1, int frame = 0) {
    Affine place =
        Affine::translate(x, y).after(Affine::rotate(angle)).after(Affine::scale(xscale, yscale));
    SDL_Color c = sdl_colour(tint(colour), alpha);
    const double xs[4] = {lx, lx + sw, lx + sw, lx};
    const double ys[4] = {ly, ly, ly + sh, ly + sh};
    const double us[4] = {su, su + sw, su + sw, su};
    const double vs[4] = {sv, sv, sv + sh, sv + sh};
    SDL_Vertex quad[4];
    for (int k = 0; k < 4; ++k) {
        float px, py;
        place.apply(xs[k], ys[k], px, py);
        quad[k] = {{px, py}, c,
                   {static_cast<float>(us[k] / t.width), static_cast<float>(vs[k] / t.height)}};
    }
    if (placement == Placement::transformed)
        if (SDL_Texture* zoomed = zoomed_frame(t, sprite, frame, xscale, yscale, angle, quad, sw, sh)) {
            raster_quad(zoomed, quad, t.opaque, Placement::target_pixels);
            return;
        }
    raster_quad(t.texture, quad, t.opaque, placement);
}

void draw_frame(int sprite, real subimage, double x, double y, double xscale, double yscale,
                double angle, int colour, double alpha) {
    const int frame = frame_of(subimage);
    TextureView t = frame_texture(sprite, frame);
    if (!t.texture) return;
    double xo = sprite_get_xoffset(sprite).value(), yo = sprite_get_yoffset(sprite).value();
    textured(t, 0, 0, t.width, t.height, -xo, -yo, x, y, xscale, yscale, angle, colour, alpha,
             Placement::transformed, sprite, frame);
}

}  // namespace

void draw_sprite(int sprite, real subimage, real x, real y) {
    draw_frame(sprite, subimage, x.value(), y.value(), 1, 1, 0, 0xFFFFFF,
               draw_get_alpha().value());
}

void draw_sprite_ext(int sprite, real subimage, real x, real y, real xscale, real yscale,
                     real angle, int colour, real alpha) {
    draw_frame(sprite, subimage, x.value(), y.value(), xscale.value(), yscale.value(),
               angle.value(), colour, alpha.value());
}

void draw_sprite_part_ext(int sprite, real subimage, real left, real top, real width,
                          real height, real x, real y, real xscale, real yscale, int colour,
                          real alpha) {
    TextureView t = frame_texture(sprite, frame_of(subimage));
    if (!t.texture) return;
    // Only the part inside the frame is drawn, at the place it would have had.
    double l = std::max(0.0, left.value()), tp = std::max(0.0, top.value());
    double r = std::min<double>(t.width, left.value() + width.value());
    double b = std::min<double>(t.height, top.value() + height.value());
    if (r <= l || b <= tp) return;
    // Parts are often single pixel rows of a strip; snapped to whole pixels, a row drawn on a
    // smaller target lands on a pixel row or on none, instead of being lost in the fill rule.
    textured(t, l, tp, r - l, b - tp, l - left.value(), tp - top.value(), x.value(), y.value(),
             xscale.value(), yscale.value(), 0, colour, alpha.value(), Placement::snapped);
}

void draw_self() {
    if (const Instance* self = self_instance()) draw_instance_sprite(*self);
}

void draw_instance_sprite(const Instance& inst) {
    if (inst.sprite_index < 0) return;
    draw_frame(inst.sprite_index, inst.image_index, inst.x.value(), inst.y.value(),
               inst.image_xscale.value(), inst.image_yscale.value(), inst.image_angle.value(),
               inst.image_blend, inst.image_alpha.value());
}

}  // namespace gm
