#include "level/generator/block_stamping.h"

#include <array>
#include <utility>
#include <string>
#include <vector>

#include "level/generator/level_grids.h"
#include "level/templates/build_rooms.h"
#include "startup/myglobal_store.h"
#include "level/generator/obj_generate_level.h"
#include "runtime/console.h"
#include "runtime/ds_grid.h"
#include "runtime/layers.h"
#include "runtime/maths.h"
#include "runtime/mp_grid.h"
#include "runtime/number_text.h"

namespace {

constexpr size_t block_cells = tiles_per_block * tiles_per_block;

// What a template stamps, cell by cell, worked out once when its grid is read: the tile
// numbers (a cell holds its number as text), the tile-grid codes and the path walls.
struct TemplateTiles {
    std::array<int, block_cells> tiles{};
    std::array<gm::real, block_cells> codes{};
    std::array<bool, block_cells> walls{};

    void set(size_t i, gm::real tile) {
        tiles[i] = tile.to_int();
        codes[i] = cell_code_for_tile(tile);
        walls[i] = is_wall_tile(tile);
    }
};

// The tile numbers of each template of one set, with the template text each was read from.
struct LoadedSet {
    std::vector<TemplateTiles> tiles;
    std::vector<std::string> texts;
};

struct LoadedTemplates {
    LoadedSet rooms, corridors;
};

LoadedTemplates& loaded() {
    static LoadedTemplates templates;
    return templates;
}

// The numbers of a template whose cell (x, y) holds cell(x, y).
template <class CellAt>
TemplateTiles read_cells(CellAt cell) {
    TemplateTiles tiles;
    for (int y = 0; y < tiles_per_block; ++y)
        for (int x = 0; x < tiles_per_block; ++x)
            tiles.set(static_cast<size_t>(y * tiles_per_block + x), gm::round(gm::to_real(cell(x, y))));
    return tiles;
}

TemplateTiles read_template(int grid) {
    return read_cells([grid](int x, int y) { return gm::ds_grid_get(grid, x, y); });
}

// A block without a template is open floor.
const TemplateTiles& open_floor() {
    static const TemplateTiles floor = [] {
        TemplateTiles t;
        for (size_t i = 0; i < block_cells; ++i) t.set(i, 1);
        return t;
    }();
    return floor;
}

// Every build makes the template grids afresh from the same texts, so a template's grid is
// read again only when its text differs from the one its numbers were last read from.
void read_set(LoadedSet& set, const std::vector<block_template_entry>& entries, const std::vector<std::string>& texts) {
    set.tiles.resize(entries.size());
    set.texts.resize(entries.size());
    for (size_t n = 0; n < entries.size(); ++n) {
        const bool same_text = n < texts.size() && !texts[n].empty() && texts[n] == set.texts[n];
        if (same_text) continue;
        set.tiles[n] = read_template(entries[n].grid);
        set.texts[n] = n < texts.size() ? texts[n] : std::string();
    }
}

// The template of the block's kind and number, or nothing when the set has none.
const TemplateTiles* template_tiles(gm::real kind, gm::real number) {
    const std::vector<TemplateTiles>& set = kind == 1 ? loaded().rooms.tiles : loaded().corridors.tiles;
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
    const block_template_sets& sets = myglobal.block_templates;
    read_set(loaded().rooms, sets.rooms, sets.roomsblock);
    read_set(loaded().corridors, sets.corridors, sets.corridorblock);
}

void read_block_templates_ahead() {
    static bool read = false;
    if (read) return;
    read = true;
    for (auto [set, rows_of] : {std::pair{&loaded().rooms, &room_template_rows},
                                std::pair{&loaded().corridors, &corridor_template_rows}}) {
        set->tiles.resize(block_number_count);
        set->texts.resize(block_number_count);
        for (int n = 0; n < block_number_count; ++n) {
            const template_rows& rows = rows_of(n);
            const template_source& source = template_source_of(rows);
            const auto i = static_cast<size_t>(n);
            set->tiles[i] = read_cells([&source](int x, int y) { return source.cells.get(static_cast<size_t>(y * template_size + x)); });
            set->texts[i] = source.text;
        }
    }
}

void display_room_block(obj_generate_level& self) {
    myglobal_store& mg = myglobal;
    self.add_two_doors = 0;
    const TemplateTiles* found = template_tiles(self.room_or_corridor, self.baseroomnumber);
    const TemplateTiles& block = found ? *found : open_floor();
    const int width = mg.rooms_width.to_int();
    const int c = self.column.to_int(), r = self.row.to_int();
    // A bad block is marked unusable as its first cell is stamped.
    if (mg.display_bad_block == 1) {
        mg.display_bad_block = 0;
        gm::ds_grid_set(mg.screen_room_useable, c, r, 0);
        gm::ds_grid_set(mg.screen_room_or_corridor, c, r, 0);
    }
    // The centre cell is recorded as the walk over the block's cells passes it; the cells
    // themselves go to the three grids a block at a time.
    self.blockrow = 5;
    self.blockcolumn = 5;
    record_block_centre(mg, self);
    gm::tilemap_set_cells(mg.rooms_tiles, c * width, r * width, tiles_per_block, tiles_per_block, block.tiles.data());
    const int tx = c * tiles_per_block, ty = r * tiles_per_block;
    gm::ds_grid_set_numbers(mg.whole_screen_grid, tx, ty, tiles_per_block, tiles_per_block, block.codes.data());
    gm::mp_grid_add_cells(mg.playinglevel_grid, tx, ty, tiles_per_block, tiles_per_block, block.walls.data());
    // Where the walk over the cells leaves the block's variables.
    self.blockrow = tiles_per_block;
    self.blockcolumn = tiles_per_block;
    self.tile_to_plot = block.tiles[block_cells - 1];
}

void free_block_path_cells(int column, int row) {
    gm::mp_grid_clear_cells(myglobal.playinglevel_grid, column * tiles_per_block, row * tiles_per_block,
                            tiles_per_block, tiles_per_block);
}

void add_value_if_true_del_me(obj_generate_level& self) {
    if (!(self.add_two_doors > 0)) return;
    self.tile_to_plot += 600;
    self.add_two_doors -= 1;
}
