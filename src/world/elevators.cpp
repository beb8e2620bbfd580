/*
 * Moves the player's place in the building, held in myglobal as a level within a stage, by one
 * floor. Both handlers write the new level and stage first and call rebuild_floor last, since that
 * call takes no arguments and can learn the place only from shared state. At either end of the
 * building they return before it, so the standing floor is kept.
 */
#include "world/elevators.h"

#include "assets/sprite_index.h"
#include "startup/myglobal_store.h"
#include "startup/floor_rebuild.h"
#include "runtime/objects.h"
#include "startup/object_indices.h"

void obj_elevator_up::collide_player(gm::Instance&) {
    myglobal_store& mg = myglobal;
    if (mg.level < mg.levelmax) {
        mg.level += 1;
    } else if (mg.stage < mg.stagemax) {
        mg.level = 1;
        mg.stage += 1;
    } else {
        return;   // the top of the building
    }
    rebuild_floor();
}

void obj_elevator_down::collide_player(gm::Instance&) {
    myglobal_store& mg = myglobal;
    if (mg.level > 1) {
        mg.level -= 1;
    } else if (mg.stage > 1) {
        mg.stage -= 1;
        // Enters the lower stage at its top: with levelmax 5, going down from stage 2 level 1
        // gives stage 1 level 5.
        mg.level = mg.levelmax;
    } else {
        return;   // the ground floor of the building
    }
    rebuild_floor();
}

void define_elevators() {
    gm::define_object<obj_elevator_parent>({.index = obj_index::obj_elevator_parent, .name = "obj_elevator_parent"});
    gm::define_object<obj_elevator_down>(
        {.index = obj_index::obj_elevator_down, .name = "obj_elevator_down", .parent = obj_index::obj_elevator_parent,
         .sprite = spr::spr_elevator_down,
         .collisions = {gm::on_collision(obj_index::obj_player, &obj_elevator_down::collide_player)}});
    gm::define_object<obj_elevator_up>(
        {.index = obj_index::obj_elevator_up, .name = "obj_elevator_up", .parent = obj_index::obj_elevator_parent,
         .sprite = spr::spr_elevator_up,
         .collisions = {gm::on_collision(obj_index::obj_player, &obj_elevator_up::collide_player)}});
}
