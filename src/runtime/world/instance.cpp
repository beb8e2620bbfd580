// Built-in motion, geometry and the instance's own services.

#include <algorithm>
#include <bit>
#include <cmath>

#include "runtime/world/world_state.h"

namespace gm {

namespace {
// Multiply degrees by this to get radians, and divide radians by it to get degrees.
constexpr double deg = 3.14159265358979323846 / 180.0;

double wrap_degrees(double d) {
    // fmod keeps the sign of its input, so negative results are lifted by a full turn: -90 becomes
    // 270, and 720 becomes 0.
    d = std::fmod(d, 360.0);
    return d < 0 ? d + 360.0 : d;
}
}  // namespace

// speed/direction from hspeed/vspeed (y grows downwards, angles counter-clockwise).
static void polar_from_cartesian(real h, real v, real& speed, real& direction) {
    speed = std::hypot(h.v, v.v);
    // A zero vector has no angle, so an instance that stops keeps its last direction. The minus
    // sign accounts for y growing downwards: h = 0 and v = -3 gives 90, which is up.
    if (h.v != 0 || v.v != 0) direction = wrap_degrees(std::atan2(-v.v, h.v) / deg);
}

// Keeps the direction and rebuilds both components from it. Speed 4 at direction 90 gives vspeed
// -4. A negative speed is kept as such and moves the instance backwards, whereas the setters by
// component yield a speed of 0 or more.
void Instance::set_speed(real v) {
    speed_ = v;
    hspeed_ = v.v * std::cos(direction_.v * deg);
    vspeed_ = -v.v * std::sin(direction_.v * deg);
}

void Instance::set_direction(real degrees) {
    direction_ = wrap_degrees(degrees.v);
    // Setting the same speed again rebuilds hspeed and vspeed, which would otherwise still follow
    // the old direction.
    set_speed(speed_);
}

void Instance::set_hspeed(real v) {
    hspeed_ = v;
    polar_from_cartesian(hspeed_, vspeed_, speed_, direction_);
}

void Instance::set_vspeed(real v) {
    vspeed_ = v;
    polar_from_cartesian(hspeed_, vspeed_, speed_, direction_);
}

void Instance::motion_set(real dir, real spd) {
    // The direction must be stored first, because set_speed reads it to work out the components.
    direction_ = wrap_degrees(dir.v);
    set_speed(spd);
}

void Instance::motion_add(real dir, real spd) {
    // Adds the two motions as vectors. Moving right at 3 and adding 4 at direction 90 gives h = 3
    // and v = -4, hence speed 5 at about 53 degrees.
    double h = hspeed_.v + spd.v * std::cos(dir.v * deg);
    double v = vspeed_.v - spd.v * std::sin(dir.v * deg);
    hspeed_ = h;
    vspeed_ = v;
    polar_from_cartesian(hspeed_, vspeed_, speed_, direction_);
}

void Instance::move_towards_point(real tx, real ty, real spd) {
    double dx = tx.v - x.value(), dy = ty.v - y.value();
    // When already on the point there is no angle to take, so the old direction stays and the
    // speed is still applied along it.
    if (dx != 0 || dy != 0) direction_ = wrap_degrees(std::atan2(-dy, dx) / deg);
    set_speed(spd);
}

// ---- Geometry.

namespace {

// The mask's box about the origin for the sprite, scale and angle.
void work_out_mask(const SpriteDef& def, double sx, double sy, double raw_angle, MaskShape& out) {
    double l = (def.mask.left - def.xorigin.v) * sx;
    // The mask's right and bottom are the last pixels it includes, so 1 is added to reach the edge
    // beyond them. With left 0, right 15, origin 8 and scale 2, the box runs from -16 to 16.
    double r = (def.mask.right + 1 - def.xorigin.v) * sx;
    double t = (def.mask.top - def.yorigin.v) * sy;
    double b = (def.mask.bottom + 1 - def.yorigin.v) * sy;
    // A negative scale mirrors the mask and turns the edges round; the rest of the code needs l <=
    // r and t <= b.
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    double angle = wrap_degrees(raw_angle);
    // Unrotated masks skip the trigonometry and keep their exact edges.
    if (angle != 0) {
        // The box of the rotated rectangle (counter-clockwise on screen, y down).
        double c = std::cos(angle * deg), s = std::sin(angle * deg);
        // Turns all four corners and takes their extremes, so the result is still an upright box.
        // A 32 by 16 mask centred on the origin becomes about 16 by 32 at 90 degrees, and larger
        // than the mask itself at 45.
        double xs[4] = {l, r, r, l}, ys[4] = {t, t, b, b};
        double nl = 1e300, nr = -1e300, nt = 1e300, nb = -1e300;
        for (int i = 0; i < 4; ++i) {
            double rx = xs[i] * c + ys[i] * s;
            double ry = -xs[i] * s + ys[i] * c;
            nl = std::min(nl, rx); nr = std::max(nr, rx);
            nt = std::min(nt, ry); nb = std::max(nb, ry);
        }
        l = nl; r = nr; t = nt; b = nb;
    }
    out.l = l; out.t = t; out.r = r; out.b = b;
}

}  // namespace

Box instance_box_at(const Instance& inst, real px, real py) {
    // A negative mask_index means the instance has no mask of its own and the sprite's is used.
    int mask = inst.mask_index >= 0 ? inst.mask_index : inst.sprite_index;
    // The shape worked out last is kept with the instance, relative to its position, so that
    // moving does not require new work. It is redone when the mask, scale, angle or the count of
    // sprite definitions differs from what it was made for.
    MaskShape& shape = WorldAccess::mask_shape(inst);
    const double sx = inst.image_xscale.value(), sy = inst.image_yscale.value();
    const double angle = inst.image_angle.value();
    const unsigned long long definitions = sprite_definitions_made();
    // Comparing bit patterns lets a NaN match itself, which == would not, so such a value does not
    // force new work on each call.
    const auto bits = [](double v) { return std::bit_cast<unsigned long long>(v); };
    if (shape.definitions != definitions || shape.mask != mask || shape.xscale != bits(sx) ||
        shape.yscale != bits(sy) || shape.angle != bits(angle)) {
        const SpriteDef* def = sprite_def(mask);
        // The stored shape and its keys are left alone here. The result is a box of no size at the
        // position, marked as not solid.
        if (!def) return Box{px.v, py.v, px.v, py.v, false};
        work_out_mask(*def, sx, sy, angle, shape);
        shape.definitions = definitions;
        shape.mask = mask;
        shape.xscale = bits(sx);
        shape.yscale = bits(sy);
        shape.angle = bits(angle);
    }
    // A scale of 0 leaves no width or height, so the box is not solid and the collision tests pass
    // it over.
    return Box{px.v + shape.l, py.v + shape.t, px.v + shape.r, py.v + shape.b, shape.r > shape.l && shape.b > shape.t};
}

Box instance_box(const Instance& inst) { return instance_box_at(inst, inst.x, inst.y); }

real Instance::bbox_left() const { return instance_box(*this).l; }
real Instance::bbox_top() const { return instance_box(*this).t; }
real Instance::bbox_right() const {
    Box b = instance_box(*this);
    // Reports the last pixel covered rather than the edge beyond it: a box from 0 to 16 has its
    // right at 15. A box that is not solid has no pixel to step back to.
    return b.solid ? b.r - 1 : b.r;
}
real Instance::bbox_bottom() const {
    Box b = instance_box(*this);
    return b.solid ? b.b - 1 : b.b;
}

// Carries the sign of the scale, so a mirrored instance has a negative width.
real Instance::sprite_width() const { return sprite_get_width(sprite_index) * image_xscale; }
real Instance::sprite_height() const { return sprite_get_height(sprite_index) * image_yscale; }
real Instance::sprite_xoffset() const { return sprite_get_xoffset(sprite_index); }
real Instance::sprite_yoffset() const { return sprite_get_yoffset(sprite_index); }
real Instance::image_number() const { return sprite_get_number(sprite_index); }

// ---- Events and lifetime.

void Instance::draw() { renderer().draw_instance(*this); }

void Instance::instance_destroy(int target) {
    // self is handled here because it means this very instance; any other target goes to the free
    // function of the same name.
    if (target == self) world().destroy(*this);
    else gm::instance_destroy(target);
}

Instance* Instance::instance_change(int obj, bool perform_events) {
    return world().change(*this, obj, perform_events);
}

void Instance::event_user(int n) {
    World& w = world();
    Instance* caller = w.current_self();
    // An instance raising the event on itself passes on its current other, so in a collision of A
    // with B, A's own user event still sees B. If A raises it on B instead, B sees A as the other.
    Instance* raiser = caller == this ? w.current_other() : caller;
    w.run_as(*this, raiser, [this, n, raiser] { user_event(n, raiser); });
}

}  // namespace gm
