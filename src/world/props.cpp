/*
 * Registers the furniture, windows and invisible markers, and gives behaviour to two of the desks.
 * One desk asks the registry as it is made whether it should exist, and another follows the mouse
 * and turns with the arrow keys. The remaining objects get a name and, where set, a parent and
 * sprite, with no collision handlers.
 */
#include "world/props.h"

#include "assets/sprite_index.h"
#include "runtime/input.h"
#include "runtime/objects.h"
#include "startup/instance_registry.h"
#include "startup/object_indices.h"

void obj_comp_desk::create() {
    // my_id is filled before the registry is asked, the same order the keys and doors keep. An
    // answer of "False" removes the desk as it is made.
    my_id = get_my_id(*this);
    if (registry_create(*this) == gm::Value("False")) instance_destroy();
}

// Position is taken afresh from the pointer each step, so a place given to this desk in a room
// lasts only until its first step.
void obj_comp_desk_n_chair::step() {
    x = gm::mouse_x();
    y = gm::mouse_y();
}

// One degree a call, so 90 calls make a quarter turn. Angles grow counterclockwise, which is why
// left adds and right subtracts; other keys do nothing.
void obj_comp_desk_n_chair::key_held(int vk) {
    if (vk == gm::vk_left) image_angle += 1;
    else if (vk == gm::vk_right) image_angle -= 1;
}

// Each parent is registered ahead of the objects that name it. Three desk objects share
// spr_comp_desk, so a change to that sprite shows on all of them.
void define_props() {
    gm::define_object<obj_all_untouchable>({.index = obj_index::obj_all_untouchable, .name = "obj_all_untouchable"});
    gm::define_object<obj_furniture_parent>({.index = obj_index::obj_furniture_parent, .name = "obj_furniture_parent"});
    gm::define_object<obj_pickable_object>({.index = obj_index::obj_pickable_object, .name = "obj_pickable_object"});
    gm::define_object<obj_comp_desk_n_chair>({.index = obj_index::obj_comp_desk_n_chair, .name = "obj_comp_desk_n_chair",
                                              .parent = obj_index::obj_furniture_parent, .sprite = spr::spr_comp_desk});
    gm::define_object<obj_comp_desk_2>(
        {.index = obj_index::obj_comp_desk_2, .name = "obj_comp_desk_2", .parent = obj_index::obj_furniture_parent, .sprite = spr::spr_comp_desk});
    gm::define_object<obj_comp_desk>(
        {.index = obj_index::obj_comp_desk, .name = "obj_comp_desk", .parent = obj_index::obj_furniture_parent, .sprite = spr::spr_comp_desk});
    gm::define_object<obj_comp_chair>(
        {.index = obj_index::obj_comp_chair, .name = "obj_comp_chair", .parent = obj_index::obj_furniture_parent, .sprite = spr::spr_comp_chair});
    gm::define_object<obj_windows_parent>({.index = obj_index::obj_windows_parent, .name = "obj_windows_parent"});
    gm::define_object<obj_windows_EastWest>(
        {.index = obj_index::obj_windows_EastWest, .name = "obj_windows_EastWest", .parent = obj_index::obj_windows_parent, .sprite = spr::spr_window});
    // The markers are never drawn: they only mark places for the movement and sight tests.
    gm::define_object<obj_impassable>(
        {.index = obj_index::obj_impassable, .name = "obj_impassable", .sprite = spr::spr_blocker, .visible = false});
    // Shares spr_blocker with the other two markers, so the three differ by object index and not
    // by shape.
    gm::define_object<obj_passable>({.index = obj_index::obj_passable, .name = "obj_passable", .sprite = spr::spr_blocker, .visible = false});
    gm::define_object<obj_solid>({.index = obj_index::obj_solid, .name = "obj_solid", .sprite = spr::spr_blocker, .visible = false});
}
