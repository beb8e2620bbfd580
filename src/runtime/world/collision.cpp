// Collision queries on rectangular masks. Every query reports the first instance of its target
// in creation order that meets the shape, asking only those the index of masks has near it.

#include <algorithm>
#include <cmath>
#include <limits>

#include "runtime/world/world_state.h"

namespace gm {

namespace {

// Turns the null that a search without a match yields into noone, the result the queries report.
int id_or_noone(const Instance* inst) { return inst ? inst->id : noone; }

// The area between two corners given in either order.
Box area_of(double x1, double y1, double x2, double y2) {
    return Box{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), true};
}

// The left and top edges belong to the box, the right and bottom do not, so two boxes sharing an
// edge never both hold a point on it. With l = 0 and r = 16, x = 0 is inside and x = 16 is
// outside.
bool point_in_box(const Box& b, double px, double py) {
    return b.solid && b.l <= px && px < b.r && b.t <= py && py < b.b;
}

// Closed rectangle against a box.
bool rect_meets_box(const Box& b, double x1, double y1, double x2, double y2) {
    // The corners may come in any order, so they are sorted first. The rectangle's own edges count
    // on both sides: x2 equal to b.l meets the box, while x1 equal to b.r does not, since the box
    // ends just before b.r.
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    return b.solid && b.l <= x2 && x1 < b.r && b.t <= y2 && y1 < b.b;
}

// Clamps the centre to the box to get the nearest point, then compares squared distances. For a
// box from 0 to 10 on both axes and centre (13,14), the nearest point is (10,10) and 9 + 16 = 25,
// so a radius of 5 just meets it.
bool circle_meets_box(const Box& b, double cx, double cy, double radius) {
    if (!b.solid) return false;
    double nx = std::clamp(cx, b.l, b.r), ny = std::clamp(cy, b.t, b.b);
    double dx = cx - nx, dy = cy - ny;
    return dx * dx + dy * dy <= radius * radius;
}

// Segment against a box (slab clipping).
bool line_meets_box(const Box& b, double x1, double y1, double x2, double y2) {
    if (!b.solid) return false;
    // t0 to t1 is the part of the segment still inside each slab tested so far, with 0 at the
    // first end and 1 at the second. Going from x = 0 to x = 40 past a box spanning 10 to 20
    // leaves 0.25 to 0.5.
    double t0 = 0, t1 = 1;
    double d[2] = {x2 - x1, y2 - y1};
    double p0[2] = {x1, y1};
    double lo[2] = {b.l, b.t}, hi[2] = {b.r, b.b};
    for (int axis = 0; axis < 2; ++axis) {
        // A segment parallel to this slab would divide by zero. It lies wholly inside or wholly
        // outside, judged by the same half-open edges as a point. A segment of zero length takes
        // this branch on both axes.
        if (d[axis] == 0) {
            if (p0[axis] < lo[axis] || p0[axis] >= hi[axis]) return false;
            continue;
        }
        double a = (lo[axis] - p0[axis]) / d[axis];
        double c = (hi[axis] - p0[axis]) / d[axis];
        // Moving towards smaller coordinates reaches the high edge first, so the two crossings are
        // put in order.
        if (a > c) std::swap(a, c);
        t0 = std::max(t0, a);
        t1 = std::min(t1, c);
        if (t0 > t1) return false;
    }
    return true;
}

}  // namespace

bool Instance::place_meeting(real px, real py, int obj) const {
    return instance_place(px, py, obj) != noone;
}

int Instance::instance_place(real px, real py, int obj) const {
    // The mask as it would stand at (px, py); the instance itself is not moved.
    Box me = instance_box_at(*this, px, py);
    if (!me.solid) return noone;
    return id_or_noone(find_near(obj, me, [this, &me](Instance& inst) {
        return &inst != this && boxes_meet(me, instance_box(inst));
    }));
}

bool Instance::place_free(real px, real py) const {
    Box me = instance_box_at(*this, px, py);
    // Without a solid mask nothing can block the instance, so every place is free.
    if (!me.solid) return true;
    return !find_near(all, me, [this, &me](Instance& inst) {
        // inst.solid is the instance's own flag, whereas solid on a Box says whether the box has
        // any area. Only instances with the flag set block a place.
        return &inst != this && inst.solid && boxes_meet(me, instance_box(inst));
    });
}

// The point is searched as an area of zero size. The unnamed flag has no effect here or in the
// three queries below: all of them test boxes. Unless notme is set, the calling instance can be
// the one reported.
int Instance::collision_point(real px, real py, int obj, bool, bool notme) const {
    return id_or_noone(find_near(obj, Box{px.v, py.v, px.v, py.v, true}, [&](Instance& inst) {
        return !(notme && &inst == this) && point_in_box(instance_box(inst), px.v, py.v);
    }));
}

int Instance::collision_rectangle(real x1, real y1, real x2, real y2, int obj, bool,
                                  bool notme) const {
    return id_or_noone(find_near(obj, area_of(x1.v, y1.v, x2.v, y2.v), [&](Instance& inst) {
        return !(notme && &inst == this) && rect_meets_box(instance_box(inst), x1.v, y1.v, x2.v, y2.v);
    }));
}

int Instance::collision_line(real x1, real y1, real x2, real y2, int obj, bool,
                             bool notme) const {
    return id_or_noone(find_near(obj, area_of(x1.v, y1.v, x2.v, y2.v), [&](Instance& inst) {
        return !(notme && &inst == this) && line_meets_box(instance_box(inst), x1.v, y1.v, x2.v, y2.v);
    }));
}

int Instance::collision_circle(real cx, real cy, real radius, int obj, bool, bool notme) const {
    // A negative radius would turn the search area inside out. The circle test squares the radius,
    // so the sign makes no difference there.
    const double reach = std::fabs(radius.v);
    const Box area{cx.v - reach, cy.v - reach, cx.v + reach, cy.v + reach, true};
    return id_or_noone(find_near(obj, area, [&](Instance& inst) {
        return !(notme && &inst == this) && circle_meets_box(instance_box(inst), cx.v, cy.v, radius.v);
    }));
}

real Instance::distance_to_point(real px, real py) const {
    Box b = instance_box(*this);
    // At most one of the two differences is positive, and both are at or below 0 when the point is
    // within the box's span, leaving 0. A point 5 right of the box and level with it gives dx = 5
    // and dy = 0.
    double dx = std::max({b.l - px.v, 0.0, px.v - b.r});
    double dy = std::max({b.t - py.v, 0.0, py.v - b.b});
    return std::hypot(dx, dy);
}

real Instance::distance_to_object(int obj) const {
    Box me = instance_box(*this);
    double best = std::numeric_limits<double>::infinity();
    find_in_target(obj, [&](Instance& inst) {
        // Each candidate is answered with false so that the search goes on through all of them;
        // the nearest distance is gathered in best instead of being returned by the search.
        if (&inst == this) return false;
        Box b = instance_box(inst);
        double dx = std::max({b.l - me.r, 0.0, me.l - b.r});
        double dy = std::max({b.t - me.b, 0.0, me.t - b.b});
        best = std::min(best, std::hypot(dx, dy));
        return false;
    });
    // best is still infinite when the target has no instance other than this one, and 1000000
    // stands for that.
    return std::isinf(best) ? real(1000000) : real(best);
}

}  // namespace gm
