#pragma once
// The physics world of the running room, on Box2D. Every instance of an object whose
// definition carries a PhysicsFixture gets a body when it is created in a room that has a
// world; the frame advances the world after motion and puts each instance where its body is.
// Positions are room pixels here; the world itself works in metres (pixels_per_metre apart).

#include "runtime/instance.h"
#include "runtime/physics/physics_fixture.h"
#include "runtime/real.h"

namespace gm {

// A fresh world for the room (any earlier one and its bodies go); gravity starts at 0, as a
// top-down room wants it.
void physics_world_create(real pixels_per_metre);
void physics_world_destroy();
bool physics_world_exists();
// Metres per second squared; y grows downward as on screen.
void physics_world_gravity(real gx, real gy);

// Gives inst a body of that fixture at its position; false (with a console message) when
// there is no world. A second call replaces the first body.
bool physics_body_create(Instance& inst, const PhysicsFixture& fixture);
bool physics_body_exists(const Instance& inst);
int physics_body_count();   // live bodies, for leak checks

// The body's position in room pixels. Reading an instance without a body gives its x or y;
// writing one is reported and changes nothing. A write moves the body at once, and x or y
// with it.
real phy_position_x(const Instance& inst);
real phy_position_y(const Instance& inst);
void phy_position_x_set(Instance& inst, real x);
void phy_position_y_set(Instance& inst, real y);

// One step of 1 / room_speed seconds: bodies of instances that are gone leave the world, the
// world moves, and every bodied instance takes its body's position and rotation.
void physics_world_step();

}  // namespace gm
