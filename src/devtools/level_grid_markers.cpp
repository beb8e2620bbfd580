/*
 * Shows the block layout by creating marker instances at the blocks' top left corners, and places
 * a window on the left edge of the level. Both functions read the sizes from the shared store and
 * leave their working values in the caller's record. The room, corridor and box markers use object
 * indices that define_level_grid_markers registers.
 */
#include "devtools/level_grid_markers.h"

#include "assets/sprite_index.h"
#include "runtime/ds_grid.h"
#include "runtime/number_text.h"
#include "runtime/objects.h"
#include "runtime/world.h"
#include "startup/myglobal_store.h"
#include "startup/object_indices.h"

namespace {

// A cell holding neither value, such as 0, gets no marker.
constexpr gm::real room_block = 1, corridor_block = 2;

// The left-wall case of the floor's window placement: the blocks closed on the west (but 0),
// the window's offset in the block, its depth and angle.
constexpr int west_closed_blocks[] = {1, 2, 3, 5, 6, 8, 11};
constexpr gm::real window_dx = 28, window_dy = 192, window_depth = -10, window_angle = 90;
constexpr gm::real fixed_block_pixels = 384;

gm::real cell(int grid, gm::real column, gm::real row) {
    return gm::to_real(gm::ds_grid_get(grid, column.to_int(), row.to_int()));
}

}  // namespace

void show_rooms_vs_corridors(block_marker_vars& self) {
    const myglobal_store& mg = myglobal;
    self.baseroomsize = mg.room_sizes;
    self.rooms_across = mg.rooms_across;
    self.rooms_down = mg.rooms_down;
    // The counters are fields of self, so after a full pass row equals rooms_down. With 384-pixel
    // blocks, column 2 of row 1 lands at (768, 384).
    for (self.row = 0; self.row < self.rooms_down; self.row += 1) {
        for (self.column = 0; self.column < self.rooms_across; self.column += 1) {
            self.roomorcorridor = cell(mg.screen_room_or_corridor, self.column, self.row);
            self.roomuu = cell(mg.screen_room_useable, self.column, self.row);
            self.xpos = self.column * self.baseroomsize;
            self.ypos = self.row * self.baseroomsize;
            if (self.roomorcorridor == room_block) gm::instance_create_depth(self.xpos, self.ypos, 0, obj_index::obj_room_debug);
            if (self.roomorcorridor == corridor_block)
                gm::instance_create_depth(self.xpos, self.ypos, 0, obj_index::obj_corridor_debug);
            // A usable room and an unusable corridor get only their own marker. The other two
            // cases also get a box at the same position and depth: kind 1 with flag 0, or kind 2
            // with flag 1.
            const bool unusable_room = self.roomorcorridor == room_block && self.roomuu == 0;
            const bool usable_corridor = self.roomorcorridor == corridor_block && self.roomuu == 1;
            if (unusable_room || usable_corridor) gm::instance_create_depth(self.xpos, self.ypos, 0, obj_index::obj_box_bad);
        }
    }
}

void show_available_vs_unavailable(window_marker_vars& self) {
    const myglobal_store& mg = myglobal;
    self.screen_width = mg.levelsizewidth;
    self.screen_height = mg.levelsizeheight;
    self.baseroomsize = mg.room_sizes;
    self.rooms_across = mg.rooms_across;
    self.rooms_down = mg.rooms_down;
    // The sizes above are refreshed even when no window follows; brc and the window fields keep
    // their earlier values.
    if (!(self.chance_if_window == 1 && self.room_or_corridor == room_block)) return;
    self.brc = self.baseroomnumber;
    // Row 0 is excluded, so with two rows only row 1 can take a window, and a level of one row
    // gets none.
    if (!(self.row >= 1 && self.row <= self.rooms_down - 1 && self.column == 0)) return;
    bool closed_west = false;
    for (int b : west_closed_blocks) closed_west = closed_west || self.brc == b;
    if (!closed_west) return;
    // For block number 2 at column 0, row 1, the corner is (0, 384) and the window goes to (28,
    // 576), halfway down the block's left side.
    self.windowx = self.column * fixed_block_pixels;
    self.windowy = self.row * fixed_block_pixels;
    const int window = gm::instance_create_depth(self.windowx + window_dx, self.windowy + window_dy, window_depth,
                                                 obj_index::obj_windows_EastWest);
    self.win_s_l = window;
    // The angle can only be set on the created instance, so it is looked up by its id and skipped
    // if not found.
    if (gm::Instance* w = gm::find<gm::Instance>(window)) w->image_angle = window_angle;
}

void define_level_grid_markers() {
    struct marker {
        int index;
        const char* name;
        int parent;
        int sprite;
    };
    // The room and corridor markers share a parent, so code can address both through it; the box
    // and centre markers have none. A sprite of -1 means no sprite.
    const marker markers[] = {
        {obj_index::obj_room_corridor_parent, "obj_room_corridor_parent", gm::no_parent, -1},
        {obj_index::obj_room_debug, "obj_room_debug", obj_index::obj_room_corridor_parent, spr::spr_room_marker},
        {obj_index::obj_corridor_debug, "obj_corridor_debug", obj_index::obj_room_corridor_parent, spr::spr_corridor_marker},
        {obj_index::obj_good_bad_boxes, "obj_good_bad_boxes", gm::no_parent, -1},
        {obj_index::obj_box_bad, "obj_box_bad", gm::no_parent, spr::spr_bad_box},
        {obj_index::obj_box_good, "obj_box_good", gm::no_parent, spr::spr_good_box},
        {obj_index::obj_center_of_room, "obj_center_of_room", gm::no_parent, spr::spr_centre_marker},
    };
    // The markers are plain gm::Instance objects with no class of their own.
    for (const marker& m : markers)
        gm::define_object<gm::Instance>({.index = m.index, .name = m.name, .parent = m.parent, .sprite = m.sprite});
}
