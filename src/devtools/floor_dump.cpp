/*
 * Reads the store's grids, the tile map, the path grid and the live instances into one JSON object
 * without changing any of them. Each grid becomes an array of rows, so a reader indexes it as
 * [y][x]. The whole text is built in memory before it goes to a file.
 */
#include "devtools/floor_dump.h"

#include <nlohmann/json.hpp>

#include "startup/myglobal_store.h"
#include "runtime/atomic_write.h"
#include "runtime/console.h"
#include "runtime/ds_grid.h"
#include "runtime/layers.h"
#include "runtime/mp_grid.h"
#include "runtime/number_text.h"
#include "runtime/objects.h"
#include "runtime/world.h"

namespace {

using nlohmann::json;

// Rows of a grid's cells as numbers.
json grid_rows(int grid) {
    // A grid 3 across and 2 down gives two arrays of three numbers. A missing grid gives an empty
    // array, so its key is still present in the dump.
    json rows = json::array();
    if (!gm::ds_grid_exists(grid)) return rows;
    for (int y = 0; y < gm::ds_grid_height(grid); ++y) {
        json row = json::array();
        for (int x = 0; x < gm::ds_grid_width(grid); ++x) row.push_back(gm::to_real(gm::ds_grid_get(grid, x, y)).v);
        rows.push_back(row);
    }
    return rows;
}

json tile_rows(int tilemap) {
    json rows = json::array();
    if (!gm::tilemap_exists(tilemap)) return rows;
    for (int y = 0; y < gm::tilemap_get_height(tilemap); ++y) {
        json row = json::array();
        for (int x = 0; x < gm::tilemap_get_width(tilemap); ++x) row.push_back(gm::tilemap_get(tilemap, x, y));
        rows.push_back(row);
    }
    return rows;
}

json path_rows(int grid) {
    json rows = json::array();
    if (!gm::mp_grid_exists(grid)) return rows;
    for (int v = 0; v < gm::mp_grid_get_vcells(grid); ++v) {
        json row = json::array();
        // The cell is asked for by column, then row, and a nonzero value of any size is written as
        // 1.
        for (int h = 0; h < gm::mp_grid_get_hcells(grid); ++h) row.push_back(gm::mp_grid_get_cell(grid, h, v) != 0 ? 1 : 0);
        rows.push_back(row);
    }
    return rows;
}

json instances() {
    json list = json::array();
    for (const auto& inst : gm::world().instances()) {
        // The world's list can still hold instances that are no longer live; they are left out.
        if (!inst->is_live()) continue;
        // A braced list of pairs that each start with a string becomes a JSON object, not an array
        // of arrays.
        list.push_back({{"object", gm::object_get_name(inst->object_index)},
                        {"id", inst->id},
                        {"x", inst->x.value()},
                        {"y", inst->y.value()},
                        {"depth", inst->depth.v},
                        {"image_angle", inst->image_angle.value()}});
    }
    return list;
}

}  // namespace

std::string floor_dump_json(long long seed, int path_grid) {
    const myglobal_store& mg = myglobal;
    // The json type keeps its keys sorted, so they come out alphabetically and not in the order
    // written here. The build time is multiplied by 1000, so 0.25 is written as 250.
    const json dump = {
        {"seed", seed},
        {"stage", mg.stage.v},
        {"level", mg.level.v},
        {"rooms_across", mg.rooms_across.v},
        {"rooms_down", mg.rooms_down.v},
        {"block_number", grid_rows(mg.screen_block_number)},
        {"room_or_corridor", grid_rows(mg.screen_room_or_corridor)},
        {"useable", grid_rows(mg.screen_room_useable)},
        {"doorplacement", grid_rows(mg.doorplacement)},
        {"tiles", tile_rows(mg.rooms_tiles)},
        {"cells", grid_rows(mg.whole_screen_grid)},
        {"path_blocked", path_rows(path_grid)},
        {"instances", instances()},
        {"restarts", mg.floor_rebuilds.v},
        {"build_ms", (mg.floor_build_time * 1000).v},
    };
    // Without an indent argument the result is a single line; NaN or infinity would be written as
    // null.
    return dump.dump();
}

bool write_floor_dump(const std::string& file_name, long long seed, int path_grid) {
    // The text is complete before the write starts, so an exception while building it leaves the
    // file untouched.
    if (gm::write_file_atomically(file_name, floor_dump_json(seed, path_grid))) return true;
    gm::show_debug_message("Could not write the floor dump to " + file_name);
    return false;
}
