#pragma once
// The sides on which each block number opens. Block numbers order the sets of open sides by
// size, and sets of one size by north, east, south, west; 16 is a second four-way block.

#include <array>

#include "level/templates/block_template_rows.h"

enum class block_side { north = 1, east = 2, south = 4, west = 8 };

inline constexpr std::array<int, block_number_count> block_open_sides = {
    0,                  // 0: none
    1, 2, 4, 8,         // 1 N, 2 E, 3 S, 4 W
    1 | 2, 1 | 4, 1 | 8, 2 | 4, 2 | 8, 4 | 8,   // 5 NE, 6 NS, 7 NW, 8 ES, 9 EW, 10 SW
    1 | 2 | 4, 1 | 2 | 8, 1 | 4 | 8, 2 | 4 | 8,  // 11 NES, 12 NEW, 13 NSW, 14 ESW
    15, 15,             // 15 and 16: all four
};

// False for a number outside 0 to 16.
constexpr bool block_opens(int block_number, block_side side) {
    return block_number >= 0 && block_number < block_number_count &&
           (block_open_sides[static_cast<std::size_t>(block_number)] & static_cast<int>(side)) != 0;
}
