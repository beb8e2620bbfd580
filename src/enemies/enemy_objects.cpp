/*
 * Registers the walking enemies, the turrets and the physics-driven hosts, in that order.
 */
#include "enemies/enemy_objects.h"

#include "enemies/physics_states.h"
#include "enemies/turrets.h"
#include "enemies/walkers.h"

void define_enemy_objects() {
    define_walkers();
    define_turrets();
    define_physics_states();
}
