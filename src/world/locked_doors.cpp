/*
 * Runs the coloured doors from one table, whose row is looked up by object_index whenever a door
 * is made, touched or opened. A touch branches on the inventory: with the key the door is recorded
 * and opened at once, without it a question box is made and given the door's id, through which the
 * box later calls open_locked_door. Opening and blocking both turn room pixels into 32-pixel cells
 * of the grid in myglobal.playinglevel_grid, and the two sums have to agree.
 */
#include "world/locked_doors.h"

#include "assets/sprite_index.h"
#include "startup/myglobal_store.h"
#include "runtime/maths.h"
#include "runtime/mp_grid.h"
#include "runtime/objects.h"
#include "runtime/world.h"
#include "startup/instance_registry.h"
#include "startup/object_indices.h"
#include "inventory/obj_inventory.h"
#include "startup/display_text.h"
#include "world/obj_drawquestion.h"

namespace {

using counter = gm::real myglobal_store::*;

using message = std::string myglobal_store::*;

// What sets one door apart from another. The counters and the message are pointers to members of
// myglobal_store, so a row names a field and the value is read from the live store at the time of
// use.
struct door_kind {
    int object;
    const char* name;
    int sprite;
    counter level0_count, level0_cap, level1_count, level1_cap;
    int key_item;
    message no_key_message;
    int second_cell_dx, second_cell_dy;   // the other cell the door blocks, from its own
};

using mg = myglobal_store;
// define_locked_doors picks these rows by position, 0 to 7, so a row moved here must be moved
// there too.
constexpr door_kind door_kinds[] = {
    {obj_index::obj_locked_door_EW_Yellow, "obj_locked_door_EW_Yellow", spr::spr_door_EW_Yellow, &mg::level0doorsYellowEW,
     &mg::level0maxdoorsYellowEW, &mg::level1doorsYellowEW, &mg::level1maxdoorsYellowEW,
     104, &mg::no_yellow_key_message, 1, 0},
    {obj_index::obj_locked_door_EW_Green, "obj_locked_door_EW_Green", spr::spr_door_EW_Green, &mg::level0doorsGreenEW,
     &mg::level0maxdoorsGreenEW, &mg::level1doorsGreenEW, &mg::level1maxdoorsGreenEW,
     103, &mg::no_green_key_message, 1, 0},
    {obj_index::obj_locked_door_EW_Red, "obj_locked_door_EW_Red", spr::spr_door_EW_Red, &mg::level0doorsRedEW,
     &mg::level0maxdoorsRedEW, &mg::level1doorsRedEW, &mg::level1maxdoorsRedEW,
     101, &mg::no_red_key_message, 1, 0},
    {obj_index::obj_locked_door_EW_Blue, "obj_locked_door_EW_Blue", spr::spr_door_EW_Blue, &mg::level0doorsBlueEW,
     &mg::level0maxdoorsBlueEW, &mg::level1doorsBlueEW, &mg::level1maxdoorsBlueEW,
     102, &mg::no_blue_key_message, 1, 0},
    {obj_index::obj_locked_door_SW_Yellow, "obj_locked_door_SW_Yellow", spr::spr_door_SW_Yellow, &mg::level0doorsYellowSW,
     &mg::level0maxdoorsYellowSW, &mg::level1doorsYellowSW, &mg::level1maxdoorsYellowSW,
     104, &mg::no_yellow_key_message, 0, 1},
    {obj_index::obj_locked_door_SW_Green, "obj_locked_door_SW_Green", spr::spr_door_SW_Green, &mg::level0doorsGreenSW,
     &mg::level0maxdoorsGreenSW, &mg::level1doorsGreenSW, &mg::level1maxdoorsGreenSW,
     103, &mg::no_green_key_message, 0, 1},
    {obj_index::obj_locked_door_SW_Red, "obj_locked_door_SW_Red", spr::spr_door_SW_Red, &mg::level0doorsRedSW,
     &mg::level0maxdoorsRedSW, &mg::level1doorsRedSW, &mg::level1maxdoorsRedSW,
     101, &mg::no_red_key_message, 0, 1},
    {obj_index::obj_locked_door_SW_Blue, "obj_locked_door_SW_Blue", spr::spr_door_SW_Blue, &mg::level0doorsBlueSW,
     &mg::level0maxdoorsBlueSW, &mg::level1doorsBlueSW, &mg::level1maxdoorsBlueSW,
     102, &mg::no_blue_key_message, 0, 1},
};

// A door missing from the table would act as the yellow EW door, row 0, with its key, message and
// counters.
const door_kind& kind_of(int object) {
    for (const door_kind& k : door_kinds)
        if (k.object == object) return k;
    return door_kinds[0];
}

// The doors whose cells change_floor_to_wall_based_on_door_sw blocks; another SW door has to be
// listed here as well as in door_kinds.
constexpr int sw_doors[] = {obj_index::obj_locked_door_SW_Yellow, obj_index::obj_locked_door_SW_Green,
                            obj_index::obj_locked_door_SW_Red, obj_index::obj_locked_door_SW_Blue};

constexpr gm::real message_steps = 90;

// T only supplies the C++ class; index, name and sprite come from the row, so a class paired with
// the wrong row would still compile.
template <class T>
void define_door(const door_kind& k) {
    gm::define_object<T>({.index = k.object, .name = k.name, .parent = obj_index::obj_allDoors, .sprite = k.sprite,
                          .collisions = {gm::on_collision(obj_index::obj_player, &locked_door::collide_player)}});
}

// Whole-number division gives the cell: a coordinate of 100 lies in cell 3, which covers 96 to
// 127.
gm::real grid_cell(gm::real coordinate) { return gm::div(gm::real(coordinate.to_int()), 32); }

// The no-key road: the missing key named (while no other message or box shows) and a
// question box that learns which door made it.
void ask_question(const locked_door& door, const door_kind& kind, const gm::Instance& player) {
    if (myglobal.already_displaying == 0 && !gm::instance_exists(obj_index::obj_drawquestion))
        display_text(player.x, player.y, myglobal.*kind.no_key_message, 0, message_steps);
    // A standing box keeps the door it was made for; going on would hand its id over to the door
    // touched last.
    if (gm::instance_exists(obj_index::obj_drawquestion)) return;
    open_question_box();
    // The id is stored rather than a pointer, so the box can look the door up when the answer
    // comes and find out whether it still exists.
    const gm::real door_id = door.id;
    gm::for_each<obj_drawquestion>(obj_index::obj_drawquestion,
                                   [door_id](obj_drawquestion& box) { box.instance_created_me = door_id; });
}

}  // namespace

void locked_door::create() {
    myglobal_store& store = myglobal;
    const door_kind& kind = kind_of(object_index);
    const bool level0 = store.levelplaying == 0;
    // A reference, so the increment below lands in myglobal and is seen by the next door of this
    // kind. A levelplaying other than 0 uses the level1 pair.
    gm::real& count = store.*(level0 ? kind.level0_count : kind.level1_count);
    const gm::real cap = store.*(level0 ? kind.level0_cap : kind.level1_cap);
    if (count > cap) instance_destroy();
    else if (count < cap) count += 1;
    // Reached even after the removal above, since instance_destroy does not end the function.
    my_id = get_my_id(*this);
    if (registry_create(*this) == gm::Value("False")) instance_destroy();
}

void locked_door::collide_player(gm::Instance& player) {
    const door_kind& kind = kind_of(object_index);
    if (inv_check_if_in(kind.key_item) == 0) {
        ask_question(*this, kind, player);
        return;
    }
    // Clears the mark a right answer leaves, as this door is opened by its key and not by the box.
    myglobal.picked_correct_answer = 0;
    display_text(player.x, player.y, myglobal.unlocked_message, 0, message_steps);
    // Recorded here and not in open_locked_door, which the question box also calls and which is to
    // leave no record. It must come first, because opening removes the door.
    change_true_to_false(*this);
    open_locked_door(*this);
}

// Shared by the key and the right answer. An EW door at (100, 64) frees cells (3, 2) and (4, 2);
// an SW door there frees (3, 2) and (3, 3). The door goes last, once its position and kind have
// been used.
void open_locked_door(locked_door& door) {
    const door_kind& kind = kind_of(door.object_index);
    door.lockx = grid_cell(door.x);
    door.locky = grid_cell(door.y);
    const int grid = myglobal.playinglevel_grid;
    const int cx = door.lockx.to_int(), cy = door.locky.to_int();
    gm::mp_grid_clear_cell(grid, cx, cy);
    gm::mp_grid_clear_cell(grid, cx + kind.second_cell_dx, cy + kind.second_cell_dy);
    door.instance_destroy();
}

// Walks the doors that exist at the time of the call, so it has to follow their creation. The
// division is the one in grid_cell, which makes these the same cells that opening an SW door
// clears: one at (64, 96) blocks (2, 3) and (2, 4).
void change_floor_to_wall_based_on_door_sw() {
    const int grid = myglobal.playinglevel_grid;
    for (int door : sw_doors)
        gm::for_each(door, [grid](gm::Instance& inst) {
            const int cx = gm::div(gm::real(inst.x.to_int()), 32).to_int();
            const int cy = gm::div(gm::real(inst.y.to_int()), 32).to_int();
            gm::mp_grid_add_cell(grid, cx, cy);
            gm::mp_grid_add_cell(grid, cx, cy + 1);
        });
}

// The parent is registered here for the older doors too, which name the same obj_allDoors.
void define_locked_doors() {
    gm::define_object<obj_allDoors>({.index = obj_index::obj_allDoors, .name = "obj_allDoors"});
    define_door<obj_locked_door_EW_Yellow>(door_kinds[0]);
    define_door<obj_locked_door_EW_Green>(door_kinds[1]);
    define_door<obj_locked_door_EW_Red>(door_kinds[2]);
    define_door<obj_locked_door_EW_Blue>(door_kinds[3]);
    define_door<obj_locked_door_SW_Yellow>(door_kinds[4]);
    define_door<obj_locked_door_SW_Green>(door_kinds[5]);
    define_door<obj_locked_door_SW_Red>(door_kinds[6]);
    define_door<obj_locked_door_SW_Blue>(door_kinds[7]);
}
