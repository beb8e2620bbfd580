// Interim block library and chain, used until the template library and the rule-chain tables
// are merged in: simple walled blocks with the standard openings, and a uniform choice among
// the numbers that match the blocks above and to the left.
#include "level/generator/layout_services.h"

#include <array>
#include <string>
#include <vector>

#include "level/generator/myglobal_access.h"
#include "level/generator/obj_generate_level.h"
#include "runtime/ds_grid.h"
#include "runtime/number_text.h"
#include "runtime/random.h"

namespace {

// Open sides of block numbers 0 to 16, as north, east, south, west bits.
constexpr std::array<int, 17> sides = {0, 1, 2, 4, 8, 3, 5, 9, 6, 10, 12, 7, 11, 13, 14, 15, 15};

bool in_middle(int v) { return v == 5 || v == 6; }

// Walkable cells: a room's inside and its openings, or a corridor's lanes from the centre.
bool walkable(int block, bool room, int x, int y) {
    if (x < 0 || y < 0 || x > 11 || y > 11) return false;
    if (room && x >= 1 && x <= 10 && y >= 1 && y <= 10) return true;
    if (!room && in_middle(x) && in_middle(y)) return true;
    const bool lane_ns = in_middle(x) && (room ? (y == 0 || y == 11) : true);
    const bool lane_we = in_middle(y) && (room ? (x == 0 || x == 11) : true);
    return (lane_ns && y <= 6 && opens_north(block)) || (lane_ns && y >= 5 && opens_south(block)) ||
           (lane_we && x <= 6 && opens_west(block)) || (lane_we && x >= 5 && opens_east(block));
}

int template_tile(int block, bool room, int x, int y) {
    if (block == 0) return 1;
    if (walkable(block, room, x, y)) return 18;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (walkable(block, room, x + dx, y + dy)) return 6;
    return 1;
}

int make_template(int block, bool room) {
    const int grid = gm::ds_grid_create(12, 12);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            const int tile = template_tile(block, room, x, y);
            gm::ds_grid_set(grid, x, y, std::string(tile < 10 ? "00" : "0") + std::to_string(tile));
        }
    return grid;
}

}  // namespace

bool opens_north(int block) { return block >= 0 && block <= 16 && (sides[static_cast<size_t>(block)] & 1); }
bool opens_east(int block) { return block >= 0 && block <= 16 && (sides[static_cast<size_t>(block)] & 2); }
bool opens_south(int block) { return block >= 0 && block <= 16 && (sides[static_cast<size_t>(block)] & 4); }
bool opens_west(int block) { return block >= 0 && block <= 16 && (sides[static_cast<size_t>(block)] & 8); }

void build_block_templates() {
    myglobal_store& mg = myglobal();
    mg.corridors.clear();
    mg.rooms.clear();
    for (int n = 0; n <= 16; ++n) mg.corridors.push_back(make_template(n, false));
    for (int n = 0; n <= 16; ++n) mg.rooms.push_back(make_template(n, true));
}

void choose_block_number(obj_generate_level& self) {
    const bool north = self.row > 0 && opens_south(self.numberabove.to_int());
    const bool west = self.column > 0 && opens_east(self.numbertoleft.to_int());
    std::vector<gm::Value> options;
    for (int n = 1; n <= 15; ++n)
        if (opens_north(n) == north && opens_west(n) == west) options.emplace_back(n);
    self.newbaseroomnumber = gm::to_real(gm::choose_from(options));
}
