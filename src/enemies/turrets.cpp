#include "enemies/turrets.h"

#include "assets/sprite_index.h"
#include "enemies/state_script_index.h"
#include "runtime/objects.h"
#include "runtime/world.h"
#include "startup/instance_registry.h"
#include "startup/object_indices.h"

namespace {

bool registry_says_used(const gm::Instance& self) { return registry_create(self) == gm::Value("False"); }

}  // namespace

void obj_turretData::create() {
    passed_my_position_disp = "Error Not Set!";
    passed_my_angle = 0;
    passed_my_min_angle = 0;
    passed_my_max_angle = 0;
    passed_turn_speed = 0;
    passed_sight_range = 0;
    passed_attack_range = 0;
}

void obj_turretBase::create() {
    my_id = get_my_id(*this);
    state_text = "idle";
    state = script_index::scr_enemy_fixed_idle;
    const obj_turretData* data = gm::first_of<obj_turretData>(obj_index::obj_turretData);
    // Without a carrier the ranges read as 0.
    sight_range = data ? data->passed_sight_range : gm::real(0);
    attack_range = data ? data->passed_attack_range : gm::real(0);
    spd = 3;
    min_speed = 0;
    max_speed = 3;
    myhealth = 10;
    depth = -9;
    my_turretGun = gm::instance_create_depth(x, y, -10, obj_index::obj_turretGun);
    if (obj_turretGun* gun = gm::find<obj_turretGun>(my_turretGun); gun && data) {
        gun->my_position_disp = data->passed_my_position_disp;
        gun->my_angle = data->passed_my_angle;
        gun->my_min_angle = data->passed_my_min_angle;
        gun->my_max_angle = data->passed_my_max_angle;
        gun->increase_speed = data->passed_turn_speed;
    }
    if (registry_says_used(*this)) instance_destroy();
}

void obj_turretGun::create() {
    my_id = get_my_id(*this);
    my_position_disp = "Error Not Set!";
    my_angle = 45;
    my_min_angle = 0;
    my_max_angle = 90;
    increase_speed = 0;
    myhealth = 10;
    able_to_fire = 0;
    in_zone = 0;
    step_countdown = -1;
    fire_rate_set = -1;
    clock_or_counter = 1;
    if (registry_says_used(*this)) instance_destroy();
}

void define_turrets() {
    gm::define_object<obj_turret_parent>({.index = obj_index::obj_turret_parent, .name = "obj_turret_parent", .parent = obj_index::obj_enemy_parent});
    gm::define_object<obj_fixed_enemy_parent>(
        {.index = obj_index::obj_fixed_enemy_parent, .name = "obj_fixed_enemy_parent", .parent = obj_index::obj_turret_parent});
    gm::define_object<obj_turretData>({.index = obj_index::obj_turretData, .name = "obj_turretData", .visible = false});
    gm::define_object<obj_turretBase>(
        {.index = obj_index::obj_turretBase, .name = "obj_turretBase", .parent = obj_index::obj_fixed_enemy_parent, .sprite = spr::spr_turret_base});
    gm::define_object<obj_turretGun>(
        {.index = obj_index::obj_turretGun, .name = "obj_turretGun", .parent = obj_index::obj_turret_parent, .sprite = spr::spr_turret_gun});
}
