#include "runtime/platform/draw_sprite.h"
#include "runtime/console.h"

#include <cmath>
#include <cstdio>
#include <set>

#include "runtime/instance.h"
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
TextureView frame_texture(int sprite, real subimage) {
    TextureView view = sprite_texture(sprite, frame_of(subimage));
    if (!view.texture && sprite_exists(sprite) && reported.insert(sprite).second)
        console_printf("sprite %d has no pixels to draw\n", sprite);
    return view;
}

int tint(int colour) { return colour < 0 ? 0xFFFFFF : colour; }

// Draws the source rectangle (su, sv, sw, sh) of a texture so that its corner (lx, ly) in
// local pixels, scaled and turned about (0, 0), lands at (x, y).
void textured(const TextureView& t, double su, double sv, double sw, double sh, double lx,
              double ly, double x, double y, double xscale, double yscale, double angle,
              int colour, double alpha, bool snap = false) {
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
    raster_quad(t.texture, quad, t.opaque, snap);
}

void draw_frame(int sprite, real subimage, double x, double y, double xscale, double yscale,
                double angle, int colour, double alpha) {
    TextureView t = frame_texture(sprite, subimage);
    if (!t.texture) return;
    double xo = sprite_get_xoffset(sprite).value(), yo = sprite_get_yoffset(sprite).value();
    textured(t, 0, 0, t.width, t.height, -xo, -yo, x, y, xscale, yscale, angle, colour, alpha);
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
    TextureView t = frame_texture(sprite, subimage);
    if (!t.texture) return;
    // Only the part inside the frame is drawn, at the place it would have had.
    double l = std::max(0.0, left.value()), tp = std::max(0.0, top.value());
    double r = std::min<double>(t.width, left.value() + width.value());
    double b = std::min<double>(t.height, top.value() + height.value());
    if (r <= l || b <= tp) return;
    // Parts are often single pixel rows of a strip; snapped to whole pixels, a row drawn on a
    // smaller target lands on a pixel row or on none, instead of being lost in the fill rule.
    textured(t, l, tp, r - l, b - tp, l - left.value(), tp - top.value(), x.value(), y.value(),
             xscale.value(), yscale.value(), 0, colour, alpha.value(), true);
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
