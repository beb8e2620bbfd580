#pragma once
// Questions and edits on the grids of the floor in play.

#include <array>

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

// Empties block (column, row), given as whole block numbers: its 144 tiles of
// myglobal.rooms_tiles and its 144 cells of myglobal.playinglevel_grid, leaving the cell codes
// of whole_screen_grid for the next stamp. The generator's column and row become the block,
// blockcolumn and blockrow end at 12.
template <block_cursor Generator>
void delete_tiles_x_y(Generator& generator, gm::real column, gm::real row) {
    constexpr int block_tiles = 12;
    static constexpr std::array<int, block_tiles * block_tiles> no_tiles{};
    generator.column = column;
    generator.row = row;
    const int c = column.to_int(), r = row.to_int(), width = myglobal.rooms_width.to_int();
    // Whole blocks at a time: the grids are looked up once, not once per cell.
    gm::tilemap_set_cells(myglobal.rooms_tiles, c * width, r * width, block_tiles, block_tiles, no_tiles.data());
    gm::mp_grid_clear_cells(myglobal.playinglevel_grid, c * block_tiles, r * block_tiles, block_tiles, block_tiles);
    generator.blockcolumn = block_tiles;
    generator.blockrow = block_tiles;
}
