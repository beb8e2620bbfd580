#pragma once
// The template builders: each turns its run of template rows into 12 by 12 grids whose cells
// hold the three-digit texts ("018"), as the stamping reads them.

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

// All 34 templates, corridors first. Grids of an earlier build are destroyed first.
void build_rooms(block_template_sets& sets);

// Corridors 0-4, 5-8, 9-12 and 13-16.
void build_blocks_corridors_one_entrance_no_exit(block_template_sets& sets);
void build_blocks_corridors_one_entrance_one_exit(block_template_sets& sets);
void build_blocks_corridors_one_entrance_two_exit(block_template_sets& sets);
void build_blocks_corridors_one_entrance_three_exit(block_template_sets& sets);
// Rooms 0-4, 5-8, 9-12 and 13-16.
void build_blocks_rooms_one_entrance_no_exit(block_template_sets& sets);
void build_blocks_rooms_one_entrance_one_exit(block_template_sets& sets);
void build_blocks_rooms_one_entrance_two_exit(block_template_sets& sets);
void build_blocks_rooms_one_entrance_three_exit(block_template_sets& sets);
