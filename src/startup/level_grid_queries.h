#pragma once
// Questions and edits on the grids of the floor in play.

#include "runtime/instance.h"
#include "runtime/maths.h"
#include "runtime/mp_grid.h"
#include "runtime/layers.h"
#include "startup/myglobal_store.h"

// 1 when the instance, put at (x, y), would have a corner of its box or its position itself
// on a cell of myglobal.whole_screen_grid that holds anything but value (a cell outside the
// grid always differs); else 0. The instance is back at its own position afterwards.
gm::real grid_place_meeting(gm::Instance& self, gm::real x, gm::real y, gm::real value);

// The generator's own variables that the tile clearing shares with block stamping.
template <class T>
concept block_cursor = requires(T g) {
    g.column = gm::real(0);
    g.row = gm::real(0);
    g.blockcolumn = gm::real(0);
    g.blockrow = gm::real(0);
};

// Empties block (column, row): its 144 tiles of myglobal.rooms_tiles and its 144 cells of
// myglobal.playinglevel_grid, leaving the cell codes of whole_screen_grid for the next stamp.
// The generator's column and row become the block, blockcolumn and blockrow end at 12.
template <block_cursor Generator>
void delete_tiles_x_y(Generator& generator, gm::real column, gm::real row) {
    constexpr int block_tiles = 12;
    generator.column = column;
    generator.row = row;
    for (generator.blockrow = 0; generator.blockrow < block_tiles; generator.blockrow += 1) {
        for (generator.blockcolumn = 0; generator.blockcolumn < block_tiles; generator.blockcolumn += 1) {
            gm::tilemap_set(myglobal.rooms_tiles, 0,
                            (generator.column * myglobal.rooms_width + generator.blockcolumn).to_int(),
                            (generator.row * myglobal.rooms_width + generator.blockrow).to_int());
            gm::mp_grid_clear_cell(
                myglobal.playinglevel_grid,
                (gm::round(generator.column) * block_tiles + gm::round(generator.blockcolumn)).to_int(),
                (gm::round(generator.row) * block_tiles + gm::round(generator.blockrow)).to_int());
        }
    }
}
