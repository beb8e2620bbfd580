// Layers and tilemaps. Ids are positions in their tables and are never reused in a run.

#include <algorithm>

#include "runtime/console.h"
#include "runtime/world/world_state.h"

namespace gm {

namespace {

// Keeps layers and the tilemaps on them in two tables of the world state, where an id is the index
// of its record. Functions that take an id first look it up, and an id that is out of range or no
// longer live gives null, which they turn into a neutral result. A layer lists the ids of its
// tilemaps and each tilemap names its layer, so creating or destroying a tilemap has to update
// both sides. Destroying works on the record in place and never shortens the table, because the
// next id is taken from the table's length.
LayerRecord* layer_rec(int layer) {
    auto& layers = state().layers;
    if (layer < 0 || layer >= static_cast<int>(layers.size()) || !layers[layer].live) return nullptr;
    return &layers[layer];
}

TilemapRecord* tilemap_rec(int tm) {
    auto& maps = state().tilemaps;
    if (tm < 0 || tm >= static_cast<int>(maps.size()) || !maps[tm].live) return nullptr;
    return &maps[tm];
}

}  // namespace

int layer_create(real depth, const std::string& name) {
    auto& s = state();
    int id = static_cast<int>(s.layers.size());
    LayerRecord rec;
    rec.live = true;
    rec.layer.id = id;
    // An empty name becomes the prefix plus the id, so the layer with id 2 is called _layer_2.
    rec.layer.name = name.empty() ? "_layer_" + std::to_string(id) : name;
    rec.layer.depth = depth;
    // Leaving a room destroys the live layers stamped with it, so this field decides how long the
    // layer lasts.
    rec.layer.room = s.current_room;
    s.layers.push_back(std::move(rec));
    return id;
}

bool layer_exists(int layer) { return layer_rec(layer) != nullptr; }

int layer_get_id(const std::string& name) {
    // Names need not be unique; the scan runs in id order, so the oldest live layer of that name
    // wins.
    for (const auto& rec : state().layers)
        if (rec.live && rec.layer.name == name) return rec.layer.id;
    return -1;
}

real layer_get_depth(int layer) {
    LayerRecord* rec = layer_rec(layer);
    return rec ? rec->layer.depth : real(0);
}

void layer_destroy(int layer) {
    LayerRecord* rec = layer_rec(layer);
    if (!rec) return;
    // The records are blanked directly, since tilemap_destroy would erase from the very list this
    // loop walks.
    for (int tm : rec->layer.tilemaps)
        if (TilemapRecord* m = tilemap_rec(tm)) *m = TilemapRecord{};
    rec->live = false;
    rec->layer.tilemaps.clear();
}

int layer_tilemap_create(int layer, real x, real y, int tileset, int width, int height) {
    LayerRecord* rec = layer_rec(layer);
    // A width or height of 0 is accepted and gives a map without cells, on which every tilemap_set
    // fails.
    if (!rec || width < 0 || height < 0) {
        show_debug_message("layer_tilemap_create: no layer " + std::to_string(layer) + " or bad size");
        return -1;
    }
    auto& maps = state().tilemaps;
    int id = static_cast<int>(maps.size());
    TilemapRecord m;
    m.live = true;
    m.map = Tilemap{id, layer, x, y, tileset, width, height,
                    std::vector<int>(static_cast<size_t>(width) * height, 0)};
    maps.push_back(std::move(m));
    // The push_back above may move the tilemap records, but rec points into the layer table and
    // still holds.
    rec->layer.tilemaps.push_back(id);
    return id;
}

bool tilemap_exists(int tm) { return tilemap_rec(tm) != nullptr; }

void tilemap_destroy(int tm) {
    TilemapRecord* m = tilemap_rec(tm);
    if (!m) return;
    if (LayerRecord* rec = layer_rec(m->map.layer)) std::erase(rec->layer.tilemaps, tm);
    *m = TilemapRecord{};
}

bool tilemap_set(int tm, int tile, int cx, int cy) {
    TilemapRecord* m = tilemap_rec(tm);
    if (!m || cx < 0 || cy < 0 || cx >= m->map.width || cy >= m->map.height) return false;
    // Cells lie row by row: on a map 10 wide, cell (3, 2) is at 2 * 10 + 3 = 23.
    m->map.cells[static_cast<size_t>(cy) * m->map.width + cx] = tile;
    return true;
}

void tilemap_set_cells(int tm, int cx, int cy, int width, int height, const int* tiles) {
    TilemapRecord* m = tilemap_rec(tm);
    if (!m) return;
    // The columns of the block that lie on the map, copied a row at a time.
    const int first = std::max(0, -cx), last = std::min(width, m->map.width - cx);
    // With cx = -2, width = 5 and a map 10 wide, first is 2 and last is 5, so block columns 2 to 4
    // land on map columns 0 to 2.
    if (first >= last) return;
    for (int row = 0; row < height; ++row) {
        const int y = cy + row;
        if (y < 0 || y >= m->map.height) continue;
        const int* from = tiles + static_cast<size_t>(row) * width;
        std::copy(from + first, from + last, m->map.cells.begin() + static_cast<std::ptrdiff_t>(y) * m->map.width + cx + first);
    }
}

int tilemap_get(int tm, int cx, int cy) {
    TilemapRecord* m = tilemap_rec(tm);
    if (!m || cx < 0 || cy < 0 || cx >= m->map.width || cy >= m->map.height) return -1;
    return m->map.at(cx, cy);
}

int tilemap_get_width(int tm) {
    TilemapRecord* m = tilemap_rec(tm);
    return m ? m->map.width : 0;
}

int tilemap_get_height(int tm) {
    TilemapRecord* m = tilemap_rec(tm);
    return m ? m->map.height : 0;
}

// The pointer leads into the tilemap table, so it must not be kept across the creation of another
// tilemap, which can move the records.
const Tilemap* tilemap_find(int tm) {
    TilemapRecord* m = tilemap_rec(tm);
    return m ? &m->map : nullptr;
}

std::vector<const Layer*> layers_in_draw_order() {
    std::vector<const Layer*> out;
    for (const auto& rec : state().layers)
        if (rec.live) out.push_back(&rec.layer);
    // Greater depth comes first, and equal depths keep id order because the sort is stable: depths
    // 0, 100, 0 for ids 0, 1, 2 give the order 1, 0, 2.
    std::stable_sort(out.begin(), out.end(), [](const Layer* a, const Layer* b) { return a->depth.v > b->depth.v; });
    return out;
}

int layer_count() {
    int n = 0;
    for (const auto& rec : state().layers) n += rec.live ? 1 : 0;
    return n;
}

}  // namespace gm
