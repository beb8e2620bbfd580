/*
 * Walks the whole block grid twice, once per table of layouts, and in each usable room block draws
 * a layout, a tile, a rotation and a chance before creating a chair. The grids and sizes come from
 * the global store, while the working values are left on the stocker. The second walk sees what
 * the first one placed, because its free-spot test covers all instances.
 */
#include "level/population/furniture_placers.h"

#include "startup/myglobal_store.h"
#include "level/population/floor_stocker.h"
#include "runtime/ds_grid.h"
#include "runtime/number_text.h"
#include "runtime/random.h"
#include "runtime/world.h"
#include "startup/instance_registry.h"
#include "startup/object_indices.h"

namespace {

using gm::real;

// One layout's tile; layout 4 draws its column from two.
struct layout_tile {
    // Tiles of 32 pixels counted from the block's top left corner, row first.
    int row;
    int column, other_column;   // other_column < 0: no draw
};

struct furniture_walk {
    layout_tile layouts[5];
};

// add_random_desks and add_random_chairs: the chairs member stands one tile further in.
constexpr furniture_walk furniture_walks[] = {
    {{{3, 3, -1}, {8, 3, -1}, {3, 8, -1}, {8, 8, 9}, {5, 5, -1}}},
    {{{4, 4, -1}, {7, 4, -1}, {4, 7, -1}, {7, 7, 8}, {5, 5, -1}}},
};

// The drawn base rotation of each layout; layout 5 turns freely.
real draw_rotation(int layout) {
    // Angles are in degrees and may pass 360: layout 3 can give 405, which becomes 450 after the
    // added 45 and looks the same as 90.
    switch (layout) {
        case 1: return gm::choose({real(90), real(135)});
        case 2: return gm::choose({real(180), real(225)});
        case 3: return gm::choose({real(360), real(405)});
        case 4: return gm::choose({real(270), real(315)});
        default: return gm::irandom(360);
    }
}

// Uses the stocker's own row and column as loop counters, so it must not be called from inside
// another loop over them. Afterwards row equals rooms_down.
void furnish(floor_stocker& self, const furniture_walk& walk) {
    const myglobal_store& store = myglobal;
    self.baseroomsize = store.room_sizes;
    self.rooms_across = store.rooms_across;
    self.rooms_down = store.rooms_down;
    self.rot = 0;
    for (self.row = 0; self.row < self.rooms_down; self.row += 1) {
        for (self.column = 0; self.column < self.rooms_across; self.column += 1) {
            const int c = self.column.to_int(), r = self.row.to_int();
            self.roc = gm::to_real(gm::ds_grid_get(store.screen_room_or_corridor, c, r));
            self.iru = gm::to_real(gm::ds_grid_get(store.screen_room_useable, c, r));
            if (self.roc != 1 || self.iru != 1) continue;
            // Layout, column and rotation are drawn before the chance, so a block that ends up
            // without a chair has still used those random numbers.
            const int layout = gm::choose({real(1), real(2), real(3), real(4), real(5)}).to_int();
            const layout_tile& tile = walk.layouts[layout - 1];
            self.blockrow = tile.row;
            self.blockcolumn =
                tile.other_column < 0 ? real(tile.column) : gm::choose({real(tile.column), real(tile.other_column)});
            self.rot = draw_rotation(layout);
            self.more_random = gm::irandom(10);
            // irandom(10) gives 0 to 10, so 6 to 10 pass: 5 chances in 11.
            if (!(self.more_random > 5)) continue;
            // With a room size of 384, block column 2 and tile 3 give 2 * 384 + 3 * 32 = 864.
            self.deskx = self.column * self.baseroomsize + self.blockcolumn * 32;
            self.desky = self.row * self.baseroomsize + self.blockrow * 32;
            // The test uses the stocker's own collision mask, not the chair's.
            if (self.place_meeting(self.deskx, self.desky, gm::all)) continue;
            self.desk1 = gm::instance_create_depth(self.deskx, self.desky, -10, obj_index::obj_comp_chair);
            assign_id(self.desk1);
            self.new_angle = self.rot + 45;
            if (gm::Instance* chair = gm::find<gm::Instance>(self.desk1)) chair->image_angle = self.new_angle;
        }
    }
}

}  // namespace

void add_random_furniture(floor_stocker& self) {
    for (const furniture_walk& walk : furniture_walks) furnish(self, walk);
}
