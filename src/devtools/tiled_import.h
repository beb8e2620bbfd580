#pragma once
// The Tiled map import: a map of the Tiled editor's JSON format rebuilt in the current room.
// Impassable tiles of the tile layers block the cell at their own place in the map in
// global.ai_grid (made by setup_mp_grid_delme); the entries of the object layers become
// instances of the objects they name, scaled and placed as the map says, each recorded once by
// its key in global.custom_id / global.custom_id_used. Objects that a room or another instance
// makes for itself (the stores, the floor's controllers, a turret's gun, the player's
// companions) are passed over, so a floor's own export imports back as that floor.
// The whole map is checked before anything changes: a missing file, a folder, a file above
// 64 MB, bad JSON, a missing or mistyped key, a number out of its range or a short tile list
// is one console line naming the file and leaves the room as it was. A size that is not a
// whole number of tiles is covered by whole cells; impassable tiles and objects beyond the
// grid are counted in one line. A map without a tileset places its objects only.

#include <string>

#include "runtime/real.h"

// The variables the import leaves in the instance that runs it.
struct tiled_import_vars {
    gm::real j = 0, k = 0;        // row and column of the tile scan
    gm::real ti = 0;              // the last tile index looked at
    std::string custom_eyedee;    // the last import key built
    gm::real haveitalready = 0;   // that key's position in global.custom_id, or -1
};

// file_name is an absolute path or one relative to the working folder. True when the map was
// read and rebuilt.
bool scr_load_Tiled_map(tiled_import_vars& self, const std::string& file_name);
// Blocks the cell (self.k, self.j) of global.ai_grid when global.temptileid is an impassable
// tile; self.ti keeps the index looked at.
void add_impassable_to_grid(tiled_import_vars& self);
