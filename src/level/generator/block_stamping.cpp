#include "level/generator/block_stamping.h"

#include <array>
#include <vector>

#include "level/generator/level_grids.h"
#include "startup/myglobal_store.h"
#include "level/generator/obj_generate_level.h"
#include "runtime/console.h"
#include "runtime/ds_grid.h"
#include "runtime/layers.h"
#include "runtime/maths.h"
#include "runtime/mp_grid.h"
#include "runtime/number_text.h"

namespace {

using TemplateTiles = std::array<gm::real, tiles_per_block * tiles_per_block>;

// The tile numbers of each template, read once per build: a cell holds its number as text.
struct LoadedTemplates {
    std::vector<TemplateTiles> rooms, corridors;
};

LoadedTemplates& loaded() {
    static LoadedTemplates templates;
    return templates;
}

std::vector<TemplateTiles> read_set(const std::vector<block_template_entry>& entries) {
    std::vector<TemplateTiles> set;
    for (const block_template_entry& entry : entries) {
        const int grid = entry.grid;
        TemplateTiles tiles{};
        for (int y = 0; y < tiles_per_block; ++y)
            for (int x = 0; x < tiles_per_block; ++x)
                tiles[static_cast<size_t>(y * tiles_per_block + x)] = gm::round(gm::to_real(gm::ds_grid_get(grid, x, y)));
        set.push_back(tiles);
    }
    return set;
}

// The template of the block's kind and number, or nothing when the set has none.
const TemplateTiles* template_tiles(gm::real kind, gm::real number) {
    const std::vector<TemplateTiles>& set = kind == 1 ? loaded().rooms : loaded().corridors;
    const int n = number.to_int();
    if (n >= 0 && n < static_cast<int>(set.size())) return &set[static_cast<size_t>(n)];
    gm::show_debug_message("display_room_block: no template " + gm::string(number) + " of kind " +
                           gm::string(kind) + "; the block is stamped as open floor");
    return nullptr;
}

void record_block_centre(myglobal_store& mg, const obj_generate_level& self) {
    const size_t i = static_cast<size_t>(mg.rooms_in_level.to_int());
    auto put = [i](std::vector<gm::real>& a, gm::real v) {
        if (a.size() <= i) a.resize(i + 1, 0);
        a[i] = v;
    };
    put(mg.rooms_in_level_x, self.column * self.baseroomsize + self.blockcolumn * tile_pixels);
    put(mg.rooms_in_level_y, self.row * self.baseroomsize + self.blockrow * tile_pixels);
    put(mg.full_room_x, self.column);
    put(mg.full_room_y, self.row);
    mg.rooms_in_level = static_cast<double>(i + 1);
}

}  // namespace

void load_block_templates() {
    loaded().rooms = read_set(myglobal.block_templates.rooms);
    loaded().corridors = read_set(myglobal.block_templates.corridors);
}

void display_room_block(obj_generate_level& self) {
    myglobal_store& mg = myglobal;
    self.add_two_doors = 0;
    const TemplateTiles* tiles = template_tiles(self.room_or_corridor, self.baseroomnumber);
    const int width = mg.rooms_width.to_int();
    const int c = self.column.to_int(), r = self.row.to_int();
    for (self.blockrow = 0; self.blockrow <= 11; ++self.blockrow) {
        for (self.blockcolumn = 0; self.blockcolumn <= 11; ++self.blockcolumn) {
            const int bc = self.blockcolumn.to_int(), br = self.blockrow.to_int();
            self.tile_to_plot = tiles ? (*tiles)[static_cast<size_t>(br * tiles_per_block + bc)] : gm::real(1);
            gm::tilemap_set(mg.rooms_tiles, self.tile_to_plot.to_int(), c * width + bc, r * width + br);
            if (self.blockrow == 5 && self.blockcolumn == 5) record_block_centre(mg, self);
            const int tx = c * tiles_per_block + bc, ty = r * tiles_per_block + br;
            if (is_wall_tile(self.tile_to_plot)) {
                gm::ds_grid_set(mg.whole_screen_grid, tx, ty, cell_wall);
                gm::mp_grid_add_cell(mg.playinglevel_grid, tx, ty);
            } else {
                gm::ds_grid_set(mg.whole_screen_grid, tx, ty, cell_floor);
            }
            if (mg.display_bad_block == 1) {
                mg.display_bad_block = 0;
                gm::ds_grid_set(mg.screen_room_useable, c, r, 0);
                gm::ds_grid_set(mg.screen_room_or_corridor, c, r, 0);
            }
        }
    }
}

void free_block_path_cells(int column, int row) {
    const int grid = myglobal.playinglevel_grid;
    for (int br = 0; br < tiles_per_block; ++br)
        for (int bc = 0; bc < tiles_per_block; ++bc)
            gm::mp_grid_clear_cell(grid, column * tiles_per_block + bc, row * tiles_per_block + br);
}
