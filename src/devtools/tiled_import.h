#pragma once
// The Tiled map import: a map of the Tiled editor's JSON format, read from a file in the
// working folder, rebuilt in the current room. Impassable tiles of the tile layers block the
// cell at their own place in the map in global.ai_grid (made by setup_mp_grid_delme); the
// entries of the object layers become instances of the objects they name, scaled and placed as
// the map says, each recorded once by its key in global.custom_id / global.custom_id_used.
// The whole map is checked before anything changes: a refused name, a missing file, bad JSON,
// a missing or mistyped key or a short tile list is a console line and leaves the room as it
// was. A map without a tileset (as the export writes them) places its objects only.

#include <string>

#include "runtime/real.h"

// The variables the import leaves in the instance that runs it.
struct tiled_import_vars {
    gm::real j = 0, k = 0;        // row and column of the tile scan
    gm::real ti = 0;              // the last tile index looked at
    std::string custom_eyedee;    // the last import key built
    gm::real haveitalready = 0;   // that key's position in global.custom_id, or -1
};

// file_name is relative to the working folder; absolute names and names with ".." are
// refused. True when the map was read and rebuilt.
bool scr_load_Tiled_map(tiled_import_vars& self, const std::string& file_name);
// Blocks the cell (self.k, self.j) of global.ai_grid when global.temptileid is an impassable
// tile; self.ti keeps the index looked at.
void add_impassable_to_grid(tiled_import_vars& self);
