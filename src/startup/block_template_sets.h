#pragma once
// The block templates as the global store holds them; the templates folder builds them.

#include <string>
#include <vector>

#include "runtime/real.h"

// One template of a set, indexed by block number: the grid and its size.
struct block_template_entry {
    int grid = -1;
    gm::real width = 0;
    gm::real height = 0;
};

// The two template sets with their working texts and lists, as the global store holds them.
struct block_template_sets {
    std::vector<block_template_entry> corridors;   // [block_number]
    std::vector<block_template_entry> rooms;
    std::vector<std::string> corridorblock;        // the joined rows of each template
    std::vector<std::string> roomsblock;
};
