#pragma once
// Layers and tilemaps as world state. A layer belongs to the room it was made in and goes
// when that room is left. Tile 0 is empty; reading outside a tilemap gives -1.

#include <string>
#include <vector>

#include "runtime/real.h"

namespace gm {

struct Tilemap {
    int id = -1;
    int layer = -1;
    real x = 0, y = 0;
    int tileset = -1;
    int width = 0, height = 0;    // in cells
    std::vector<int> cells;       // row-major, width * height
    int at(int cx, int cy) const { return cells[static_cast<size_t>(cy) * width + cx]; }
};

struct Layer {
    int id = -1;
    std::string name;
    real depth = 0;
    bool visible = true;
    int room = -1;   // the room it belongs to
    std::vector<int> tilemaps;
};

int layer_create(real depth, const std::string& name = "");
bool layer_exists(int layer);
int layer_get_id(const std::string& name);   // -1 when none
real layer_get_depth(int layer);
void layer_destroy(int layer);               // with its tilemaps
int layer_tilemap_create(int layer, real x, real y, int tileset, int width, int height);
bool tilemap_exists(int tilemap);
void tilemap_destroy(int tilemap);
bool tilemap_set(int tilemap, int tile, int cx, int cy);   // false outside
// Sets a width by height block of tiles, row after row, from (cx, cy): as tilemap_set on
// each cell, with the tilemap looked up once.
void tilemap_set_cells(int tilemap, int cx, int cy, int width, int height, const int* tiles);
int tilemap_get(int tilemap, int cx, int cy);              // -1 outside
int tilemap_get_width(int tilemap);
int tilemap_get_height(int tilemap);

// For drawing: every live layer in draw order (higher depth first, then creation order).
std::vector<const Layer*> layers_in_draw_order();
const Tilemap* tilemap_find(int tilemap);
int layer_count();   // live layers, for leak checks

}  // namespace gm
