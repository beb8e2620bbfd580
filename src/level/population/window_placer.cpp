/*
 * Walks the whole block grid and sets windows into the outer walls of usable room blocks. For each
 * block it goes through a table of four sides, and a side gets a window when it lies on the
 * floor's border and the block number has no opening there. Sizes and grids come from the global
 * store, and the stocker keeps the working values and window ids.
 */
#include "level/population/window_placer.h"

#include <vector>

#include "startup/myglobal_store.h"
#include "level/population/floor_stocker.h"
#include "level/population/block_tests.h"
#include "runtime/ds_grid.h"
#include "runtime/number_text.h"
#include "runtime/world.h"
#include "startup/object_indices.h"

namespace {

enum class outer_side { top, left, bottom, right };

// The offsets are pixels from the block's top left corner, and kept_in names the stocker variable
// that receives the window's id.
struct window_side {
    outer_side side;
    std::vector<int> closed_blocks;   // the block numbers with no opening there
    int x_offset, y_offset;
    int angle;                                  // < 0: the window keeps its own angle
    int floor_stocker::*kept_in;
};

// Block 15 is in none of the lists, so it never gets a window.
const window_side window_sides[] = {
    {outer_side::top, {2, 3, 4, 8, 9, 10, 14}, 192, 30, -1, &floor_stocker::win_t},
    {outer_side::left, {1, 2, 3, 5, 6, 8, 11}, 28, 192, 90, &floor_stocker::win_s_l},
    {outer_side::bottom, {1, 2, 4, 5, 7, 9, 12}, 192, 354, 180, &floor_stocker::win_b},
    {outer_side::right, {1, 3, 4, 6, 7, 10, 13}, 356, 192, 270, &floor_stocker::win_r_s},
};

// Needs rooms_across and rooms_down already copied to the stocker. On a floor one block wide,
// column 0 is both the left and the right border.
bool on_border(const floor_stocker& self, outer_side side) {
    switch (side) {
        case outer_side::top: return self.row == 0;
        case outer_side::left: return self.column == 0;
        case outer_side::bottom: return self.row == self.rooms_down - 1;
        case outer_side::right: return self.column == self.rooms_across - 1;
    }
    return false;
}

}  // namespace

void add_windows_to_outside(floor_stocker& self) {
    const myglobal_store& store = myglobal;
    self.screen_width = store.levelsizewidth;
    self.screen_height = store.levelsizeheight;
    self.baseroomsize = store.room_sizes;
    self.rooms_across = store.rooms_across;
    self.rooms_down = store.rooms_down;
    // The stocker's row and column are the loop counters, so a caller must not be looping over
    // them itself.
    for (self.row = 0; self.row < self.rooms_down; self.row += 1) {
        for (self.column = 0; self.column < self.rooms_across; self.column += 1) {
            const int c = self.column.to_int(), r = self.row.to_int();
            self.roc = gm::to_real(gm::ds_grid_get(store.screen_room_or_corridor, c, r));
            self.iru = gm::to_real(gm::ds_grid_get(store.screen_room_useable, c, r));
            self.brc = gm::to_real(gm::ds_grid_get(store.screen_block_number, c, r));
            // Set to 1 for every block, so the outcome rests on the room and usable cells alone.
            self.chance_if_window = 1;
            if (!(self.chance_if_window == 1 && self.roc == 1 && self.iru == 1)) continue;
            for (const window_side& w : window_sides) {
                // The sides are tested independently, so a corner block can get two windows: block
                // 2 at row 0, column 0 is closed at both top and left.
                if (!on_border(self, w.side) || !one_of(self.brc, w.closed_blocks)) continue;
                self.windowx = self.column * 384;
                self.windowy = self.row * 384;
                // A right-hand window in block column 3, row 1 stands at x = 3 * 384 + 356 = 1508
                // and y = 384 + 192 = 576.
                const int window = gm::instance_create_depth(self.windowx + w.x_offset, self.windowy + w.y_offset, -10,
                                                             obj_index::obj_windows_EastWest);
                // Each new window on a side overwrites the id, so after the walk the variable
                // holds the last one made there.
                self.*w.kept_in = window;
                if (w.angle < 0) continue;
                if (gm::Instance* inst = gm::find<gm::Instance>(window)) inst->image_angle = w.angle;
            }
        }
    }
}
