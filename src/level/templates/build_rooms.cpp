/*
 * Fills the corridor and room lists with fresh 12 by 12 grids and their joined texts. build_rooms
 * calls eight builders, each of which sends one run of block numbers through build_template, while
 * a set_access decides which lists are filled and which rows are read. The cells and texts come
 * from a cache that lasts as long as the process, so a repeated build only copies them. The sets
 * keep the grid ids, and a rebuild replaces them.
 */
#include "level/templates/build_rooms.h"

#include <map>

#include "level/templates/block_template_rows.h"
#include "runtime/ds_grid.h"
#include "startup/split_string.h"

const template_source& template_source_of(const template_rows& rows) {
    // The key is the address of the rows, not their content, so callers must pass rows that stay
    // in place and unchanged. A std::map never moves its entries, which keeps returned references
    // good while more templates are added.
    static std::map<const template_rows*, template_source> made;
    auto [it, fresh] = made.try_emplace(&rows);
    if (fresh) {
        template_source& source = it->second;
        source.text = template_text(rows);
        const std::vector<std::string> pieces = split_string_pieces(source.text);
        // Each cell set as writing the pieces into a fresh grid sets it; past the last one, undefined.
        source.cells = gm::GridCells(template_size * template_size);
        for (std::size_t i = 0; i < source.cells.size(); ++i)
            source.cells.set(i, i < pieces.size() ? gm::Value(pieces[i]) : gm::Value());
    }
    return it->second;
}

namespace {

// One set as the builders see it: its templates, texts, working list and rows.
struct set_access {
    // References, so that resizing in build_template reaches the caller's own lists.
    std::vector<block_template_entry>& templates;
    std::vector<std::string>& texts;
    const template_rows& (*rows)(int block_number);
};

set_access corridor_set(block_template_sets& s) {
    return {s.corridors, s.corridorblock, &corridor_template_rows};
}
set_access room_set(block_template_sets& s) { return {s.rooms, s.roomsblock, &room_template_rows}; }

void build_template(set_access set, int block_number) {
    const auto n = static_cast<std::size_t>(block_number);
    // Sized for all 17 numbers at once, so any builder can run alone or in any order. This must
    // come before the reference to the entry is taken, since a resize may move the entries.
    if (set.templates.size() < block_number_count) set.templates.resize(block_number_count);
    if (set.texts.size() < block_number_count) set.texts.resize(block_number_count);

    // Nothing refers to the grid of an earlier build once its id is replaced.
    block_template_entry& entry = set.templates[n];
    // A negative id means no grid yet; the existence check skips an id whose grid is already gone.
    if (entry.grid >= 0 && gm::ds_grid_exists(entry.grid)) gm::ds_grid_destroy(entry.grid);
    entry = {gm::ds_grid_create(template_size, template_size), template_size, template_size};

    const template_source& source = template_source_of(set.rows(block_number));
    set.texts[n] = source.text;
    gm::ds_grid_set_cells(entry.grid, source.cells);
}

void build_run(set_access set, int first, int last) {
    // The last number is included: 5 to 8 builds four templates.
    for (int n = first; n <= last; ++n) build_template(set, n);
}

}  // namespace

void build_blocks_corridors_one_entrance_no_exit(block_template_sets& s) { build_run(corridor_set(s), 0, 4); }
void build_blocks_corridors_one_entrance_one_exit(block_template_sets& s) { build_run(corridor_set(s), 5, 8); }
void build_blocks_corridors_one_entrance_two_exit(block_template_sets& s) { build_run(corridor_set(s), 9, 12); }
void build_blocks_corridors_one_entrance_three_exit(block_template_sets& s) { build_run(corridor_set(s), 13, 16); }
void build_blocks_rooms_one_entrance_no_exit(block_template_sets& s) { build_run(room_set(s), 0, 4); }
void build_blocks_rooms_one_entrance_one_exit(block_template_sets& s) { build_run(room_set(s), 5, 8); }
void build_blocks_rooms_one_entrance_two_exit(block_template_sets& s) { build_run(room_set(s), 9, 12); }
void build_blocks_rooms_one_entrance_three_exit(block_template_sets& s) { build_run(room_set(s), 13, 16); }

void build_rooms(block_template_sets& sets) {
    build_blocks_corridors_one_entrance_no_exit(sets);
    build_blocks_corridors_one_entrance_one_exit(sets);
    build_blocks_corridors_one_entrance_two_exit(sets);
    build_blocks_corridors_one_entrance_three_exit(sets);
    build_blocks_rooms_one_entrance_no_exit(sets);
    build_blocks_rooms_one_entrance_one_exit(sets);
    build_blocks_rooms_one_entrance_two_exit(sets);
    build_blocks_rooms_one_entrance_three_exit(sets);
}
