/*
 * Turns the live room into one JSON text and writes it to a file. Sizes come from the global tile
 * size and the room, objects from a walk over the world's instances, and blocked cells from a path
 * grid when one exists. Small helpers each build one JSON piece, and the map builder moves those
 * pieces into the root before dumping it. Key order follows the order of assignment, because the
 * JSON type is the ordered one.
 */
#include "devtools/tiled_export.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "runtime/console.h"
#include "runtime/files.h"
#include "runtime/mp_grid.h"
#include "runtime/number_text.h"
#include "runtime/objects.h"
#include "runtime/rooms.h"
#include "runtime/world.h"
#include "startup/global_store.h"

namespace {

using ordered_json = nlohmann::ordered_json;

constexpr double default_tile_size = 32;

// Whole numbers go out as JSON integers, the others as reals.
ordered_json number(gm::real r) {
    // Below 9e15 a double still holds whole numbers exactly, so the cast loses nothing: 32.0 goes
    // out as 32, while 32.5 stays a real. NaN and infinity fail the first test, which keeps them
    // from an undefined cast, and the library dumps them as null.
    const double d = r.v;
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9e15) return static_cast<int64_t>(d);
    return d;
}

// The path layer's tiles: a tileset 8 tiles across whose tile 124 is one the import counts as
// impassable. No picture file goes with it; Tiled shows the layer's cells as missing tiles.
constexpr int path_tiles_across = 8, path_tiles_down = 16;
constexpr int blocked_path_tile = 125;   // tile 124, counted from 1

// The picture size is derived from the tile size because the import divides it back: with 32-pixel
// tiles the width is 256, and 256 / 32 gives 8 across. Sixteen rows make 128 tiles, enough to
// include tile 124 (column 4, row 15).
ordered_json path_tileset(gm::real tile_w, gm::real tile_h) {
    ordered_json tileset;
    tileset["firstgid"] = 1;
    tileset["name"] = "path_cells";
    tileset["image"] = "path_cells.png";
    tileset["imagewidth"] = number(tile_w * path_tiles_across);
    tileset["imageheight"] = number(tile_h * path_tiles_down);
    tileset["tilewidth"] = number(tile_w);
    tileset["tileheight"] = number(tile_h);
    tileset["columns"] = path_tiles_across;
    tileset["tilecount"] = path_tiles_across * path_tiles_down;
    tileset["margin"] = 0;
    tileset["spacing"] = 0;
    return tileset;
}

// The blocked cells of the path grid, one cell per tile, as the map's first layer.
ordered_json path_layer(int grid, int across, int down) {
    // Row by row, so cell (h, v) lands at v * across + h, the index the import reads it from. A 0
    // is an empty tile.
    ordered_json data = ordered_json::array();
    for (int v = 0; v < down; ++v)
        for (int h = 0; h < across; ++h) data.push_back(gm::mp_grid_get_cell(grid, h, v) != 0 ? blocked_path_tile : 0);
    ordered_json layer;
    layer["name"] = "path_blocked";
    layer["type"] = "tilelayer";
    layer["opacity"] = 1;
    layer["visible"] = true;
    layer["height"] = down;
    layer["width"] = across;
    layer["x"] = 0;
    layer["y"] = 0;
    layer["data"] = std::move(data);
    return layer;
}

void default_tile_size_if_undefined(gm::Value& size) {
    if (size.is_undefined()) size = default_tile_size;
}

// Tiled places an object by its top left corner, so the sprite offset is taken off here and the
// import adds it back. An instance at x 100 with offset 16 goes out as 84.
ordered_json map_object(const gm::Instance& inst, int position) {
    ordered_json object;
    object["id"] = position + 1;
    object["type"] = gm::object_get_name(inst.object_index);
    object["x"] = number(inst.x - inst.sprite_xoffset());
    object["y"] = number(inst.y - inst.sprite_yoffset());
    object["height"] = number(inst.sprite_height());
    object["width"] = number(inst.sprite_width());
    object["rotation"] = 0;
    return object;
}

}  // namespace

std::string tiled_map_json(int path_grid) {
    // Must come before the conversion to numbers below. The defaults are stored in the globals
    // themselves, so they remain after the export.
    default_tile_size_if_undefined(global.tileheight);
    default_tile_size_if_undefined(global.tilewidth);
    const gm::real tile_w = gm::to_real(global.tilewidth), tile_h = gm::to_real(global.tileheight);
    // A room 1000 pixels wide with 32-pixel tiles gives 31.25, hence 32 columns.
    const gm::real tiles_across = std::ceil((gm::room_width() / tile_w).v);
    const gm::real tiles_down = std::ceil((gm::room_height() / tile_h).v);

    ordered_json objects = ordered_json::array();
    int position = 0;
    for (const auto& inst : gm::world().instances()) {
        if (inst->is_destroyed()) continue;
        if (gm::object_get_name(inst->object_index) != "obj_room_writer") objects.push_back(map_object(*inst, position));
        // Skipped writers still use up a position, so ids may have gaps but stay unique, and
        // position + 1 ends above each id given out.
        ++position;
    }

    ordered_json layer;
    layer["name"] = "ObjectLayer1";
    layer["draworder"] = "topdown";
    layer["type"] = "objectgroup";
    layer["opacity"] = 1;
    layer["visible"] = true;
    layer["height"] = number(tiles_down);
    layer["width"] = number(tiles_across);
    layer["x"] = 0;
    layer["y"] = 0;
    layer["objects"] = std::move(objects);

    const bool with_path = gm::mp_grid_exists(path_grid);
    ordered_json layers = ordered_json::array();
    // First in the list, so the import blocks these cells before it creates objects.
    if (with_path) layers.push_back(path_layer(path_grid, static_cast<int>(tiles_across.v), static_cast<int>(tiles_down.v)));
    layers.push_back(std::move(layer));

    ordered_json root;
    root["height"] = number(tiles_down);
    root["layers"] = std::move(layers);
    root["nextobjectid"] = position + 1;
    root["orientation"] = "orthogonal";
    root["renderorder"] = "right-down";
    root["version"] = 1;
    root["tileheight"] = number(tile_h);
    // The tileset goes with the path layer: the import scans no tile layers when this list is
    // empty.
    root["tilesets"] = with_path ? ordered_json::array({path_tileset(tile_w, tile_h)}) : ordered_json::array();
    root["properties"] = ordered_json::object();
    root["tilewidth"] = number(tile_w);
    root["width"] = number(tiles_across);
    return root.dump();
}

bool scr_export_Tiled_map() { return scr_export_Tiled_map(gm::working_directory() + "testExport.json", -1); }

bool scr_export_Tiled_map(const std::string& path, int path_grid) {
    // The whole text is built before the write starts.
    if (gm::file_write_all_text(path, tiled_map_json(path_grid))) return true;
    gm::show_debug_message("scr_export_Tiled_map: the map could not be written to " + path);
    return false;
}
