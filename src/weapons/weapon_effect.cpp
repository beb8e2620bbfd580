/*
 * Builds, steers and tears down the particle stream of the two throwers. create and step build it
 * for the selected row, and step then moves the emitter and sets particle life from the weapon's
 * range, while aim_stream, called by each new stream shot, sets the direction. The handles are
 * held twice, in the creator and in myglobal, and release has to clear both. A built row of 0
 * means that there is no stream.
 */
#include "weapons/weapon_effect.h"

#include <vector>

#include "runtime/input.h"
#include "runtime/maths.h"
#include "runtime/objects.h"
#include "runtime/particles.h"
#include "runtime/world.h"
#include "startup/myglobal_store.h"

namespace {

constexpr int flame_row = 3, frost_row = 4;
// A lower depth is drawn nearer the viewer, so the stream covers instances at depth 0.
constexpr gm::real stream_depth = -15;
constexpr gm::real particles_per_step = 2;

// What tells the two streams apart; the rest of the type is common.
struct stream_look {
    int row;
    int colours[3];
    // These point to the members of the store that hold this stream's handles, so build and
    // release need no branch for each thrower.
    int myglobal_store::*type;
    int myglobal_store::*emitter;
};
constexpr stream_look looks[] = {
    {flame_row, {65535, 4235519, 255}, &myglobal_store::pt_flamethrower, &myglobal_store::pe_flamethrower},
    {frost_row, {16777088, 65280, 8388672}, &myglobal_store::pt_frostthrower, &myglobal_store::pe_frostthrower},
};

const stream_look* look_of(int row) {
    for (const stream_look& look : looks)
        if (look.row == row) return &look;
    return nullptr;
}

void set_up_type(int type, const stream_look& look) {
    gm::part_type_shape(type, gm::pt_shape_sphere);
    gm::part_type_size(type, 1, 1, 0, 0);
    gm::part_type_scale(type, 1, 1);
    gm::part_type_orientation(type, 0, 0, 0, 0, false);
    gm::part_type_color3(type, look.colours[0], look.colours[1], look.colours[2]);
    // A particle fades from solid through half to nothing over its life, so it does not vanish
    // abruptly.
    gm::part_type_alpha3(type, 1, 0.5, 0);
    gm::part_type_blend(type, true);
    // For a creator's stream this life is only a start; step replaces it with one worked out from
    // the weapon's range.
    gm::part_type_life(type, 10, 30);
    gm::part_type_speed(type, 5, 6, 0, 2);
    // This too is a starting value, which aim_stream overwrites as soon as a shot is fired.
    gm::part_type_direction(type, 62, 90, 0, 0);
    gm::part_type_gravity(type, 0, 0);
}

}  // namespace

int make_stream_type(int row) {
    const stream_look* look = look_of(row);
    if (!look) return -1;
    const int type = gm::part_type_create();
    set_up_type(type, *look);
    return type;
}

void obj_weapon_effect_creator::create() { build(myglobal.weapon_using.to_int()); }

void obj_weapon_effect_creator::build(int row) {
    const stream_look* look = look_of(row);
    // weapon_using is a real number, so a fractional value such as 3.4 equals no row and builds
    // nothing.
    if (!look || myglobal.weapon_using != row) return;
    orbit = 10;
    maxdist = 50;
    system_ = gm::part_system_create();
    myglobal.ps = system_;
    gm::part_system_depth(system_, stream_depth);
    type_ = make_stream_type(row);
    myglobal.*look->type = type_;
    emitter_ = gm::part_emitter_create(system_);
    myglobal.*look->emitter = emitter_;
    built_row_ = row;
}

void obj_weapon_effect_creator::release() {
    // The exists tests let release run on a creator that never built a stream, whose handles are
    // still -1.
    if (gm::part_system_exists(system_)) gm::part_system_destroy(system_);
    if (gm::part_type_exists(type_)) gm::part_type_destroy(type_);
    // The store's handles would otherwise name numbers that later streams take again.
    if (const stream_look* look = look_of(built_row_)) {
        // A store entry is cleared only while it still names this creator's own handle, so one
        // already written by a newer creator is kept.
        if (myglobal.*look->type == type_) myglobal.*look->type = -1;
        if (myglobal.*look->emitter == emitter_) myglobal.*look->emitter = -1;
    }
    if (myglobal.ps == system_) myglobal.ps = -1;
    system_ = type_ = emitter_ = -1;
    built_row_ = 0;
}

void obj_weapon_effect_creator::clean_up() { release(); }

void obj_weapon_effect_creator::step() {
    const gm::Instance* player = gm::first_of(obj_index::obj_player);
    if (!player) return;
    const int row = myglobal.weapon_using.to_int();
    // Going from row 3 to row 4 rebuilds the stream. Going from 3 to 1 does not, since row 1 has
    // no look, and on a return to 3 the old stream is used again.
    if (look_of(row) && myglobal.weapon_using == row && row != built_row_) {
        // release must come first, because build overwrites the handles and the old system and
        // type could then no longer be destroyed.
        release();
        build(row);
    }
    const gm::real px = player->x, py = player->y;
    dir = gm::point_direction(px, py, gm::mouse_x(), gm::mouse_y());
    len = gm::point_distance(px, py, gm::mouse_x(), gm::mouse_y());
    gm::real ex = px + gm::lengthdir_x(len / 2, dir);
    gm::real ey = py + gm::lengthdir_y(len / 2, dir);
    dir = gm::point_direction(px, py, ex, ey);
    len = gm::point_distance(px, py, ex, ey);
    // With the pointer 200 pixels to the right, the halfway point is 100 pixels away, which is not
    // orbit's 10, so the emitter point moves to 50 pixels along the same direction.
    if (len != orbit) {
        ex = px + gm::lengthdir_x(maxdist, dir);
        ey = py + gm::lengthdir_y(maxdist, dir);
    }
    // With another weapon selected the stream is left as it was last set.
    if (built_row_ == 0 || myglobal.weapon_using != built_row_) return;
    const gm::real range = myglobal.weaponArray[static_cast<size_t>(built_row_)].col_range;
    // A range of 60 gives lives of 10 to 20 steps, which at 5 to 6 pixels a step carry particles
    // roughly 50 to 120 pixels.
    gm::part_type_life(type_, range / 6, range / 3);
    // Equal left and right, and equal top and bottom, shrink the region to one point, so all
    // particles start there.
    gm::part_emitter_region(system_, emitter_, ex, ex, ey, ey, gm::ps_shape_ellipse, gm::ps_distr_linear);
    gm::part_emitter_stream(system_, emitter_, type_, particles_per_step);
}

void aim_stream(int row, gm::real angle) {
    if (const auto* effect = gm::first_of<obj_weapon_effect_creator>(obj_index::obj_weapon_effect_creator))
        if (effect->built_row() == row && gm::part_type_exists(effect->particle_type()))
            gm::part_type_direction(effect->particle_type(), angle, angle, 0, 0);
}

void renew_weapon_effects() {
    if (!gm::instance_exists(obj_index::obj_weapon_effect_creator)) {
        gm::instance_create_depth(0, 0, 0, obj_index::obj_weapon_effect_creator);
        // Without this return the creator just made would be replaced again below.
        return;
    }
    gm::with(obj_index::obj_weapon_effect_creator, [](gm::Instance& effect) {
        effect.instance_destroy();
        gm::instance_create_depth(0, 0, 0, obj_index::obj_weapon_effect_creator);
    });
}

void define_weapon_effect() {
    gm::define_object<obj_weapon_effect_creator>({.index = obj_index::obj_weapon_effect_creator,
                                                  .name = "obj_weapon_effect_creator",
                                                  .parent = obj_index::obj_weapon_flight});
}
