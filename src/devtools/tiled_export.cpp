#include "devtools/tiled_export.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "runtime/console.h"
#include "runtime/files.h"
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
    const double d = r.v;
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9e15) return static_cast<int64_t>(d);
    return d;
}

void default_tile_size_if_undefined(gm::Value& size) {
    if (size.is_undefined()) size = default_tile_size;
}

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

std::string tiled_map_json() {
    default_tile_size_if_undefined(global.tileheight);
    default_tile_size_if_undefined(global.tilewidth);
    const gm::real tile_w = gm::to_real(global.tilewidth), tile_h = gm::to_real(global.tileheight);
    const gm::real tiles_across = std::ceil((gm::room_width() / tile_w).v);
    const gm::real tiles_down = std::ceil((gm::room_height() / tile_h).v);

    ordered_json objects = ordered_json::array();
    int position = 0;
    for (const auto& inst : gm::world().instances()) {
        if (inst->is_destroyed()) continue;
        if (gm::object_get_name(inst->object_index) != "obj_room_writer") objects.push_back(map_object(*inst, position));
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

    ordered_json root;
    root["height"] = number(tiles_down);
    root["layers"] = ordered_json::array({std::move(layer)});
    root["nextobjectid"] = position + 1;
    root["orientation"] = "orthogonal";
    root["renderorder"] = "right-down";
    root["version"] = 1;
    root["tileheight"] = number(tile_h);
    root["tilesets"] = ordered_json::array();
    root["properties"] = ordered_json::object();
    root["tilewidth"] = number(tile_w);
    root["width"] = number(tiles_across);
    return root.dump();
}

bool scr_export_Tiled_map() { return scr_export_Tiled_map(gm::working_directory() + "testExport.json"); }

bool scr_export_Tiled_map(const std::string& path) {
    if (gm::file_write_all_text(path, tiled_map_json())) return true;
    gm::show_debug_message("scr_export_Tiled_map: the map could not be written to " + path);
    return false;
}
