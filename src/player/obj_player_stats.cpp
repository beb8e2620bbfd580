/*
 * Holds the player's statistics: Create sets the starting values and Step keeps hp and stamina in
 * bounds, while collide_player_body in the player template adds experience and raises levels.
 */
#include "player/obj_player_stats.h"

#include "runtime/objects.h"
#include "startup/object_indices.h"

void obj_player_stats::create() {
    hp = 5;
    maxhp = hp;
    stamina = 10;
    maxstamina = stamina;
    expr = 0;
    maxexpr = 3;
    level = 1;
    attack = 1;
}

// Nothing sets alarm 0, so stamina refills every step.
void obj_player_stats::step() {
    if (hp < 0) hp = 0;
    if (stamina < maxstamina && alarm[0] == -1) stamina += 1;
}

void define_obj_player_stats() {
    gm::define_object<obj_player_stats>({.index = obj_index::obj_player_stats, .name = "obj_player_stats"});
}
