#include "devtools/tiled_import.h"

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <vector>

#include "runtime/console.h"
#include "runtime/ds_list.h"
#include "runtime/files.h"
#include "runtime/maths.h"
#include "runtime/mp_grid.h"
#include "runtime/objects.h"
#include "runtime/world.h"
#include "startup/global_store.h"
#include "startup/instance_registry.h"

namespace {

using nlohmann::json;

constexpr int impassable_tiles[] = {124, 202, 125, 175, 176, 151, 203};
// Tiled keeps its horizontal, vertical and diagonal flip flags in the three high bits.
constexpr uint32_t tile_id_bits = 0x1FFFFFFFu;
// Names in console lines are cut short, so a huge name cannot flood the console.
constexpr size_t shown_name_length = 40;

void say(const std::string& what) { gm::show_debug_message("scr_load_Tiled_map: " + what); }

std::string shown(const std::string& name) {
    return name.size() <= shown_name_length ? name : name.substr(0, shown_name_length) + "...";
}

bool refused_name(const std::string& name) {
    if (name.empty() || name.front() == '/') return true;
    std::istringstream parts(name);
    std::string part;
    while (std::getline(parts, part, '/'))
        if (part == "..") return true;
    return false;
}

struct map_object {
    std::string type;
    gm::real x, y, width, height;
};

struct tile_layer {
    std::vector<uint32_t> ids;   // flip flags masked off
};

struct layer {
    bool tiles = false;
    tile_layer tile_data;
    std::vector<map_object> objects;
};

struct tiled_map {
    gm::real tilewidth, tileheight;
    int64_t width = 0, height = 0;
    std::optional<gm::real> tiles_across;   // none without a tileset
    std::vector<layer> layers;
};

// Reading with checks: each failure names what is wrong; the first one ends the read.
class map_reader {
public:
    std::optional<tiled_map> read(const json& root) {
        if (!root.is_object()) return none(fail("the map is not a JSON object"));
        tiled_map map;
        if (!number(root, "tilewidth", "the map", map.tilewidth) || !number(root, "tileheight", "the map", map.tileheight))
            return std::nullopt;
        if (!(map.tilewidth > 0) || !(map.tileheight > 0)) return none(fail("\"tilewidth\" and \"tileheight\" must be above 0"));
        if (!count(root, "width", map.width) || !count(root, "height", map.height)) return std::nullopt;
        if (!read_tileset(root, map)) return std::nullopt;
        const json* layers = member(root, "layers", "the map", &json::is_array, "an array");
        if (!layers) return std::nullopt;
        for (size_t i = 0; i < layers->size(); ++i) {
            const std::string where = "layer " + std::to_string(i);
            const json& l = (*layers)[i];
            if (!l.is_object()) return none(fail(where + " is not an object"));
            const json* type = member(l, "type", where, &json::is_string, "a text");
            if (!type) return std::nullopt;
            layer read_layer;
            if (*type == "tilelayer") {
                read_layer.tiles = true;
                if (!read_tiles(l, where, map, read_layer.tile_data)) return std::nullopt;
            } else if (*type == "objectgroup") {
                if (!read_objects(l, where, read_layer.objects)) return std::nullopt;
            } else {
                continue;   // other layer kinds are passed over
            }
            map.layers.push_back(std::move(read_layer));
        }
        return map;
    }

private:
    static std::optional<tiled_map> none(bool) { return std::nullopt; }

    bool fail(const std::string& what) {
        say(what + "; nothing imported");
        return false;
    }

    const json* member(const json& obj, const char* key, const std::string& where, bool (json::*is_kind)() const noexcept,
                       const char* kind) {
        const auto it = obj.find(key);
        if (it == obj.end()) {
            fail(where + " has no \"" + key + "\"");
            return nullptr;
        }
        if (!((*it).*is_kind)()) {
            fail(std::string(1, '"').append(key).append("\" of ").append(where).append(" is not ").append(kind));
            return nullptr;
        }
        return &*it;
    }

    bool number(const json& obj, const char* key, const std::string& where, gm::real& out) {
        const json* v = member(obj, key, where, &json::is_number, "a number");
        if (v) out = v->get<double>();
        return v != nullptr;
    }

    bool count(const json& root, const char* key, int64_t& out) {
        gm::real r;
        if (!number(root, key, "the map", r)) return false;
        if (!(r >= 0) || r.v != std::floor(r.v) || r.v > 1e9)
            return fail(std::string("\"").append(key).append("\" of the map is not a whole number of tiles"));
        out = static_cast<int64_t>(r.v);
        return true;
    }

    bool read_tileset(const json& root, tiled_map& map) {
        const auto it = root.find("tilesets");
        if (it == root.end() || (it->is_array() && it->empty())) {
            say("the map has no tileset; its tile layers are not scanned");
            return true;
        }
        if (!it->is_array()) return fail("\"tilesets\" of the map is not an array");
        const json& first = (*it)[0];
        if (!first.is_object()) return fail("the first tileset is not an object");
        gm::real image_width, image_height;
        if (!member(first, "image", "the first tileset", &json::is_string, "a text") ||
            !number(first, "imagewidth", "the first tileset", image_width) ||
            !number(first, "imageheight", "the first tileset", image_height))
            return false;
        const gm::real across = std::floor((image_width / map.tilewidth).v);
        if (!(across >= 1)) return fail("the first tileset is narrower than one tile");
        map.tiles_across = across;
        return true;
    }

    bool read_tiles(const json& l, const std::string& where, const tiled_map& map, tile_layer& out) {
        const json* data = member(l, "data", where, &json::is_array, "an array");
        if (!data) return false;
        const uint64_t cells = static_cast<uint64_t>(map.width) * static_cast<uint64_t>(map.height);
        if (data->size() < cells)
            return fail("\"data\" of " + where + " holds " + std::to_string(data->size()) + " tiles, the map needs " +
                        std::to_string(cells)),
                   false;
        out.ids.reserve(cells);
        for (uint64_t i = 0; i < cells; ++i) {
            const json& t = (*data)[i];
            if (!t.is_number()) return fail("tile " + std::to_string(i) + " of " + where + " is not a number");
            const double d = t.get<double>();
            if (!std::isfinite(d) || std::fabs(d) > 4294967295.0)
                return fail("tile " + std::to_string(i) + " of " + where + " is no tile id");
            // Negative ids are the same bits read as signed.
            out.ids.push_back(static_cast<uint32_t>(static_cast<int64_t>(d)) & tile_id_bits);
        }
        return true;
    }

    bool read_objects(const json& l, const std::string& where, std::vector<map_object>& out) {
        const json* objects = member(l, "objects", where, &json::is_array, "an array");
        if (!objects) return false;
        for (size_t i = 0; i < objects->size(); ++i) {
            const std::string at = "object " + std::to_string(i) + " of " + where;
            const json& o = (*objects)[i];
            if (!o.is_object()) return fail(at + " is not an object");
            map_object m;
            const json* type = member(o, "type", at, &json::is_string, "a text");
            if (!type || !number(o, "x", at, m.x) || !number(o, "y", at, m.y) || !number(o, "width", at, m.width) ||
                !number(o, "height", at, m.height))
                return false;
            m.type = type->get<std::string>();
            out.push_back(std::move(m));
        }
        return true;
    }
};

void scan_tiles(tiled_import_vars& self, const tiled_map& map, const tile_layer& tiles) {
    const gm::real across = *map.tiles_across;
    for (self.j = 0; self.j < gm::real(static_cast<double>(map.height)); self.j += 1) {
        for (self.k = 0; self.k < gm::real(static_cast<double>(map.width)); self.k += 1) {
            const size_t at = static_cast<size_t>(self.j.v * static_cast<double>(map.width) + self.k.v);
            const gm::real t = tiles.ids[at];
            if (t == 0) continue;
            global.temptilex = gm::mod(t - 1, across) * map.tilewidth;
            global.temptiley = gm::div(t - 1, across) * map.tileheight;
            global.temptileid = t - 1;
            add_impassable_to_grid(self);
        }
    }
}

// Records the key unless it is listed already; true when it was added.
bool record_key(tiled_import_vars& self, const gm::Instance& inst) {
    self.custom_eyedee = get_my_id(inst);
    self.haveitalready = gm::ds_list_find_index(global.custom_id, self.custom_eyedee);
    if (self.haveitalready != -1) return false;
    gm::ds_list_add(global.custom_id, self.custom_eyedee);
    gm::ds_list_add(global.custom_id_used, "True");
    return true;
}

// Only objects count: a name of another kind of resource is no object.
int object_named(const std::string& name) {
    const int index = gm::asset_get_index(name);
    return gm::object_exists(index) && gm::object_get_name(index) == name ? index : -1;
}

void place_object(tiled_import_vars& self, const map_object& m) {
    const int object = object_named(m.type);
    if (object < 0) {
        say("no object is named \"" + shown(m.type) + "\"; passed over");
        return;
    }
    const int id = gm::instance_create_depth(m.x, m.y, 0, object);
    gm::Instance* inst = gm::find<gm::Instance>(id);
    if (!inst) return;   // its own Create event removed it
    record_key(self, *inst);
    // Without a sprite there is no size to scale from.
    if (inst->sprite_width() != 0 && inst->sprite_height() != 0) {
        const gm::real xs = m.width / inst->sprite_width(), ys = m.height / inst->sprite_height();
        inst->image_xscale = xs;
        inst->image_yscale = ys;
    }
    inst->x = m.x + inst->sprite_xoffset();
    inst->y = m.y + inst->sprite_yoffset();
    inst->depth = -1;
    if (record_key(self, *inst)) global.beentouched = 1;
}

}  // namespace

bool scr_load_Tiled_map(tiled_import_vars& self, const std::string& file_name) {
    if (refused_name(file_name)) {
        say(std::string(1, '"').append(shown(file_name)).append("\" is not a file name inside the working folder; refused"));
        return false;
    }
    std::optional<std::string> text = gm::file_read_all_text(gm::working_directory() + file_name);
    if (!text) {
        say("cannot read \"" + shown(file_name) + "\"; nothing imported");
        return false;
    }
    // The file is read line by line and the lines joined with nothing between them.
    std::erase(*text, '\n');
    const json root = json::parse(*text, nullptr, false);
    if (root.is_discarded()) {
        say("\"" + shown(file_name) + "\" is not JSON; nothing imported");
        return false;
    }
    map_reader reader;
    const std::optional<tiled_map> map = reader.read(root);
    if (!map) return false;

    global.tilewidth = map->tilewidth;
    global.tileheight = map->tileheight;
    for (const layer& l : map->layers) {
        if (l.tiles) {
            if (map->tiles_across) scan_tiles(self, *map, l.tile_data);
        } else {
            for (const map_object& m : l.objects) place_object(self, m);
        }
    }
    return true;
}

void add_impassable_to_grid(tiled_import_vars& self) {
    self.ti = global.temptileid;
    for (int tile : impassable_tiles)
        if (self.ti == tile) {
            gm::mp_grid_add_cell(global.ai_grid, self.k.to_int(), self.j.to_int());
            return;
        }
}
