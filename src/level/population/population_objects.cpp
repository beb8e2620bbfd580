/*
 * Gathers nine separate define functions behind one call, so a caller needs none of their headers,
 * and a further group is hooked in by adding its call here.
 */
#include "level/population/population_objects.h"

#include "enemies/enemy_objects.h"
#include "weapons/weapon_objects.h"
#include "weapons/weapon_pickups.h"
#include "world/elevators.h"
#include "world/keys.h"
#include "world/locked_doors.h"
#include "world/obj_drawquestion.h"
#include "world/older_doors.h"
#include "world/props.h"

void define_population_objects() {
    define_keys();
    define_locked_doors();
    define_older_doors();
    define_question_box();
    define_elevators();
    define_props();
    define_weapon_pickups();
    define_enemy_objects();
    define_weapon_objects();
}
