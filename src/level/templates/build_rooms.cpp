#include "level/templates/build_rooms.h"

#include <map>

#include "level/templates/block_template_rows.h"
#include "runtime/ds_grid.h"
#include "startup/split_string.h"

const std::vector<gm::Value>& template_fields(const template_rows& rows) {
    static std::map<const template_rows*, std::vector<gm::Value>> split;
    auto [it, fresh] = split.try_emplace(&rows);
    if (fresh) {
        for (std::string& piece : split_string_pieces(template_text(rows))) it->second.emplace_back(std::move(piece));
        it->second.resize(template_size * template_size, gm::Value());   // past the end: undefined
    }
    return it->second;
}

namespace {

// One set as the builders see it: its templates, texts, working list and rows.
struct set_access {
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
    if (set.templates.size() < block_number_count) set.templates.resize(block_number_count);
    if (set.texts.size() < block_number_count) set.texts.resize(block_number_count);

    // Nothing refers to the grid of an earlier build once its id is replaced.
    block_template_entry& entry = set.templates[n];
    if (entry.grid >= 0 && gm::ds_grid_exists(entry.grid)) gm::ds_grid_destroy(entry.grid);
    entry = {gm::ds_grid_create(template_size, template_size), template_size, template_size};

    const template_rows& rows = set.rows(block_number);
    set.texts[n] = template_text(rows);
    gm::ds_grid_set_values(entry.grid, 0, 0, template_size, template_size, template_fields(rows).data());
}

void build_run(set_access set, int first, int last) {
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
