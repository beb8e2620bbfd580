#pragma once
// Tile layers drawn from their tileset: only the cells the current target can show, so a
// large floor costs what the view costs.

namespace gm {

struct Tilemap;

void draw_tilemap(const Tilemap& tilemap);

}  // namespace gm
