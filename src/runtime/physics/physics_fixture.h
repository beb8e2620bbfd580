#pragma once
// How a physics-enabled object's instances are bodied: one box fixture around the origin and
// the body's material and damping. Part of the object's definition.

#include "runtime/real.h"

namespace gm {

struct PhysicsFixture {
    real half_width = 16, half_height = 16;   // pixels
    real density = 0.5;
    real friction = 0.2;
    real restitution = 0.1;
    real linear_damping = 0.1;
    real angular_damping = 0.1;
    bool fixed_rotation = false;
    bool is_static = false;
};

}  // namespace gm
