#include "enemies/walkers.h"

#include "assets/sprite_index.h"
#include "enemies/state_script_index.h"
#include "runtime/objects.h"
#include "runtime/random.h"
#include "startup/instance_registry.h"
#include "startup/object_indices.h"

namespace {

// The Create event both walkers share; only the first state differs.
void start_walker(gm::Instance& self, walker_stats& stats, int first_state) {
    stats.my_id = get_my_id(self);
    self.image_speed = 0;
    stats.state_text = "idle";
    stats.state = first_state;
    stats.sight_range = gm::choose({gm::real(96), gm::real(128), gm::real(180)});
    stats.attack_range = 24;
    stats.spd = 3;
    stats.min_speed = 0;
    stats.max_speed = 3;
    stats.myhealth = 10;
    if (registry_create(self) == gm::Value("False")) self.instance_destroy();
    stats.max_frames = 3;
    self.alarm[1] = 240;
}

}  // namespace

void obj_enemy_room1::create() { start_walker(*this, *this, script_index::scr_enemy_idle); }

void obj_goodguy_room1::create() { start_walker(*this, *this, script_index::scr_good_guy_idle); }

void define_walkers() {
    gm::define_object<obj_enemy_parent>({.index = obj_index::obj_enemy_parent, .name = "obj_enemy_parent"});
    gm::define_object<obj_enemy_room1>({.index = obj_index::obj_enemy_room1, .name = "obj_enemy_room1",
                                        .parent = obj_index::obj_enemy_parent, .sprite = spr::spr_enemy});
    gm::define_object<obj_goodguy_room1>(
        {.index = obj_index::obj_goodguy_room1, .name = "obj_goodguy_room1", .sprite = spr::spr_friendly});
}
