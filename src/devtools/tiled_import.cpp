#include "devtools/tiled_import.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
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
#include "startup/object_indices.h"

namespace {

using nlohmann::json;

constexpr int impassable_tiles[] = {124, 202, 125, 175, 176, 151, 203};
// Tiled keeps its horizontal, vertical and diagonal flip flags in the three high bits.
constexpr uint32_t tile_id_bits = 0x1FFFFFFFu;
// Names in console lines are cut short, so a huge name cannot flood the console.
constexpr size_t shown_name_length = 40;
// A bigger file is no map anyone drew or the export wrote; it is refused before it is read.
constexpr std::uintmax_t largest_map_file = 64u * 1024 * 1024;

// The ranges the numbers of a map must lie in before they become sizes, indices and places.
struct number_range {
    double low, high;
    const char* text;   // for the console line
};
constexpr number_range tile_size_range{0, 65536, "0 to 65536"};          // pixels, above the low end
constexpr number_range tile_count_range{0, 1 << 20, "0 to 1048576"};     // tiles across or down
constexpr number_range image_side_range{0, 1 << 20, "0 to 1048576"};     // pixels of a tileset picture
constexpr number_range place_range{-1e7, 1e7, "-10000000 to 10000000"};  // pixels of an object's place and size
constexpr double lowest_tile_id = -2147483648.0, highest_tile_id = 4294967295.0;   // 32 bits, signed or not

// Objects that a room or an instance of the game makes for itself. A map names them when it
// is the export of a floor; made again they would run twice (a second generator rebuilds the
// floor and gives up after ten restarts, a turret's or player's own ones come doubled), so the
// import passes them over and the room's contents make them again.
constexpr int made_by_their_owners[] = {
    // the global stores and the boot room's loader
    obj_index::myglobal, obj_index::obj_init_globals, obj_index::obj_loader,
    // the floor room's controllers: generator, camera mover, path walker, statistics, debug keys, inventory
    obj_index::obj_generate_level, obj_index::obj_debug_screenmover, obj_index::obj_path_walker,
    obj_index::obj_player_stats, obj_index::obj_debug_text_keys, obj_index::obj_inventory,
    // made by the floor's stocking: the turrets' settings carrier and the score counter
    obj_index::obj_turretData, obj_index::obj_coin_total,
    // a turret's gun; the player's companions, weapon panel, pause and carried-chair stand-in
    obj_index::obj_turretGun, obj_index::obj_realplayer, obj_index::obj_detectNS1, obj_index::obj_detectNS2,
    obj_index::obj_detectEW1, obj_index::obj_detectEW2, obj_index::obj_weapon_info, obj_index::oPause,
    obj_index::obj_no_grab_object,
    // the import room's own controller, which would import its map again
    obj_index::obj_tiled_import_room,
};

std::string shown(const std::string& name) {
    return name.size() <= shown_name_length ? name : name.substr(0, shown_name_length) + "...";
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
    int64_t width = 0, height = 0;          // whole cells covering the map
    std::optional<gm::real> tiles_across;   // none without a tileset
    std::vector<layer> layers;
};

// Every console line of one import names the map it reads, as the caller gave it.
class import_console {
public:
    explicit import_console(const std::string& file_name) : prefix_("scr_load_Tiled_map: \"" + file_name + "\": ") {}
    void say(const std::string& what) const { gm::show_debug_message(prefix_ + what); }
    // A refusal; false, for the caller to return.
    bool refuse(const std::string& what) const {
        say(what + "; nothing imported");
        return false;
    }

private:
    std::string prefix_;
};

// Why the path names no map file to read; nothing when it names one.
std::optional<std::string> not_a_map_file(const std::string& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status)) return "there is no such file";
    if (std::filesystem::is_directory(status)) return "it is a folder, not a map file";
    if (!std::filesystem::is_regular_file(status)) return "it is not a plain file";
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) return "its size cannot be read";
    if (size > largest_map_file) return "it is larger than 64 MB";
    return std::nullopt;
}

// Reading with checks: each failure names what is wrong; the first one ends the read.
class map_reader {
public:
    explicit map_reader(const import_console& console) : console_(console) {}

    std::optional<tiled_map> read(const json& root) {
        if (!root.is_object()) return none(fail("the map is not a JSON object"));
        tiled_map map;
        if (!number(root, "tilewidth", "the map", tile_size_range, map.tilewidth) ||
            !number(root, "tileheight", "the map", tile_size_range, map.tileheight))
            return std::nullopt;
        if (!(map.tilewidth > 0) || !(map.tileheight > 0)) return none(fail("\"tilewidth\" and \"tileheight\" must be above 0"));
        if (!tile_count(root, "width", map.width) || !tile_count(root, "height", map.height)) return std::nullopt;
        const json* layers = member(root, "layers", "the map", &json::is_array, "an array");
        if (!layers) return std::nullopt;
        if (!read_tileset(root, *layers, map)) return std::nullopt;
        for (size_t i = 0; i < layers->size(); ++i) {
            const std::string where = "layer " + std::to_string(i);
            const json& l = (*layers)[i];
            if (!l.is_object()) return none(fail(where + " is not an object"));
            const json* type = member(l, "type", where, &json::is_string, "a text");
            if (!type) return std::nullopt;
            layer read_layer;
            if (*type == "tilelayer") {
                if (!map.tiles_across) continue;   // no tileset to tell its tiles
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

    bool fail(const std::string& what) const { return console_.refuse(what); }

    const json* member(const json& obj, const char* key, const std::string& where, bool (json::*is_kind)() const noexcept,
                       const char* kind) const {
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

    bool number(const json& obj, const char* key, const std::string& where, number_range range, gm::real& out) const {
        const json* v = member(obj, key, where, &json::is_number, "a number");
        if (!v) return false;
        const double d = v->get<double>();
        if (!std::isfinite(d) || d < range.low || d > range.high)
            return fail(std::string(1, '"').append(key).append("\" of ").append(where).append(" is not within ").append(range.text));
        out = d;
        return true;
    }

    // A size in tiles; a part of a tile counts as a whole cell, so the cells cover the map.
    bool tile_count(const json& root, const char* key, int64_t& out) const {
        gm::real r;
        if (!number(root, key, "the map", tile_count_range, r)) return false;
        out = static_cast<int64_t>(std::ceil(r.v));
        return true;
    }

    bool has_tile_layer(const json& layers) const {
        for (const json& l : layers)
            if (l.is_object() && l.value("type", json()) == "tilelayer") return true;
        return false;
    }

    bool read_tileset(const json& root, const json& layers, tiled_map& map) const {
        const auto it = root.find("tilesets");
        if (it == root.end() || (it->is_array() && it->empty())) {
            if (has_tile_layer(layers)) console_.say("the map has no tileset; its tile layers are not scanned");
            return true;
        }
        if (!it->is_array()) return fail("\"tilesets\" of the map is not an array");
        const json& first = (*it)[0];
        if (!first.is_object()) return fail("the first tileset is not an object");
        gm::real image_width, image_height;
        if (!member(first, "image", "the first tileset", &json::is_string, "a text") ||
            !number(first, "imagewidth", "the first tileset", image_side_range, image_width) ||
            !number(first, "imageheight", "the first tileset", image_side_range, image_height))
            return false;
        const gm::real across = std::floor((image_width / map.tilewidth).v);
        if (!(across >= 1)) return fail("the first tileset is narrower than one tile");
        map.tiles_across = across;
        return true;
    }

    bool read_tiles(const json& l, const std::string& where, const tiled_map& map, tile_layer& out) const {
        const json* data = member(l, "data", where, &json::is_array, "an array");
        if (!data) return false;
        const uint64_t cells = static_cast<uint64_t>(map.width) * static_cast<uint64_t>(map.height);
        if (data->size() < cells)
            return fail("\"data\" of " + where + " holds " + std::to_string(data->size()) + " tiles, the map needs " +
                        std::to_string(cells));
        out.ids.reserve(cells);
        for (uint64_t i = 0; i < cells; ++i) {
            const json& t = (*data)[i];
            if (!t.is_number()) return fail("tile " + std::to_string(i) + " of " + where + " is not a number");
            const double d = t.get<double>();
            if (!std::isfinite(d) || d != std::floor(d) || d < lowest_tile_id || d > highest_tile_id)
                return fail("tile " + std::to_string(i) + " of " + where + " is no tile id");
            // Negative ids are the same bits read as signed.
            out.ids.push_back(static_cast<uint32_t>(static_cast<int64_t>(d)) & tile_id_bits);
        }
        return true;
    }

    bool read_objects(const json& l, const std::string& where, std::vector<map_object>& out) const {
        const json* objects = member(l, "objects", where, &json::is_array, "an array");
        if (!objects) return false;
        for (size_t i = 0; i < objects->size(); ++i) {
            const std::string at = "object " + std::to_string(i) + " of " + where;
            const json& o = (*objects)[i];
            if (!o.is_object()) return fail(at + " is not an object");
            map_object m;
            const json* type = member(o, "type", at, &json::is_string, "a text");
            if (!type || !number(o, "x", at, place_range, m.x) || !number(o, "y", at, place_range, m.y) ||
                !number(o, "width", at, place_range, m.width) || !number(o, "height", at, place_range, m.height))
                return false;
            m.type = type->get<std::string>();
            out.push_back(std::move(m));
        }
        return true;
    }

    const import_console& console_;
};

bool impassable(gm::real tile) {
    for (int t : impassable_tiles)
        if (tile == t) return true;
    return false;
}

// What lies beyond the import grid, for the one line that reports it.
struct beyond_grid {
    int hcells = 0, vcells = 0;
    long long impassable_tiles = 0, objects = 0;
    bool outside(long long h, long long v) const { return h < 0 || v < 0 || h >= hcells || v >= vcells; }
};

void scan_tiles(tiled_import_vars& self, const tiled_map& map, const tile_layer& tiles, beyond_grid& beyond) {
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
            if (impassable(self.ti) && beyond.outside(self.k.to_int(), self.j.to_int())) ++beyond.impassable_tiles;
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

bool made_by_its_owner(int object) {
    for (int o : made_by_their_owners)
        if (o == object) return true;
    return false;
}

// What an instance's Create event made where the instance was created (a turret's gun) moves
// with it to its place; ids grow, so those are the live instances above its own.
void follow_to_place(int maker, gm::real dx, gm::real dy) {
    if (dx == 0 && dy == 0) return;
    for (const auto& inst : gm::world().instances()) {
        if (inst->id <= maker || !inst->is_live()) continue;
        inst->x += dx;
        inst->y += dy;
    }
}

void place_object(tiled_import_vars& self, const map_object& m, const tiled_map& map, const import_console& console,
                  beyond_grid& beyond) {
    const int object = object_named(m.type);
    if (object < 0) {
        console.say("no object is named \"" + shown(m.type) + "\"; passed over");
        return;
    }
    if (made_by_its_owner(object)) return;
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
    follow_to_place(id, inst->x - m.x, inst->y - m.y);
    if (record_key(self, *inst)) global.beentouched = 1;
    const double h = std::floor((inst->x / map.tilewidth).v), v = std::floor((inst->y / map.tileheight).v);
    if (beyond.outside(static_cast<long long>(h), static_cast<long long>(v))) ++beyond.objects;
}

void report_beyond_grid(const beyond_grid& beyond, const import_console& console) {
    if (beyond.impassable_tiles == 0 && beyond.objects == 0) return;
    console.say("beyond the import grid of " + std::to_string(beyond.hcells) + " by " + std::to_string(beyond.vcells) +
                " cells: " + std::to_string(beyond.impassable_tiles) + " impassable tiles left out, " +
                std::to_string(beyond.objects) + " objects placed outside it");
}

}  // namespace

bool scr_load_Tiled_map(tiled_import_vars& self, const std::string& file_name) {
    const import_console console(file_name);
    const std::string path = std::filesystem::path(file_name).is_absolute() ? file_name : gm::working_directory() + file_name;
    if (const std::optional<std::string> why = not_a_map_file(path)) return console.refuse(*why);
    std::optional<std::string> text = gm::file_read_all_text(path, largest_map_file);
    if (!text) return console.refuse("it cannot be read");
    // The file is read line by line and the lines joined with nothing between them.
    std::erase(*text, '\n');
    const json root = json::parse(*text, nullptr, false);
    if (root.is_discarded()) return console.refuse("it is not JSON");
    map_reader reader(console);
    const std::optional<tiled_map> map = reader.read(root);
    if (!map) return false;

    global.tilewidth = map->tilewidth;
    global.tileheight = map->tileheight;
    beyond_grid beyond;
    if (gm::mp_grid_exists(global.ai_grid)) {
        beyond.hcells = gm::mp_grid_get_hcells(global.ai_grid);
        beyond.vcells = gm::mp_grid_get_vcells(global.ai_grid);
    }
    for (const layer& l : map->layers) {
        if (l.tiles) {
            scan_tiles(self, *map, l.tile_data, beyond);
        } else {
            for (const map_object& m : l.objects) place_object(self, m, *map, console, beyond);
        }
    }
    report_beyond_grid(beyond, console);
    return true;
}

void add_impassable_to_grid(tiled_import_vars& self) {
    self.ti = global.temptileid;
    if (impassable(self.ti)) gm::mp_grid_add_cell(global.ai_grid, self.k.to_int(), self.j.to_int());
}
