/*
 * Enters the coin, the score displays and two debugging objects into the object table, tying each
 * class to the index by which other code creates or finds it. It therefore has to run before
 * scr_drop_some_coins can make a coin.
 */
#include "score/score_objects.h"

#include "assets/sprite_index.h"
#include "runtime/objects.h"
#include "score/eased_score.h"
#include "score/mouse_probe.h"
#include "score/obj_coin.h"
#include "score/obj_coin_total.h"
#include "score/obj_coin_total_old2.h"
#include "score/score_panel.h"
#include "startup/object_indices.h"

void define_score_objects() {
    // collide_player overrides nothing in Instance, so this collision entry is what links contact
    // with obj_player to it. The other objects here name no sprite and no collisions.
    gm::define_object<obj_coin>({.index = obj_index::obj_coin, .name = "obj_coin", .sprite = spr::spr_coin,
                                 .collisions = {gm::on_collision(obj_index::obj_player, &obj_coin::collide_player)}});
    gm::define_object<obj_information>({.index = obj_index::obj_information, .name = "obj_information"});
    gm::define_object<obj_coin_total_old>({.index = obj_index::obj_coin_total_old, .name = "obj_coin_total_old"});
    gm::define_object<obj_coin_total_old2>({.index = obj_index::obj_coin_total_old2, .name = "obj_coin_total_old2"});
    gm::define_object<obj_coin_total>({.index = obj_index::obj_coin_total, .name = "obj_coin_total"});
    gm::define_object<obj_mouse_control>({.index = obj_index::obj_mouse_control, .name = "obj_mouse_control"});
    // Stands in a room for the probe to find; it does nothing itself.
    gm::define_object<gm::Instance>({.index = obj_index::obj_debug_block, .name = "obj_debug_block"});
}
