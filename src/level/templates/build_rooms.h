#pragma once
// The template builders: each turns its run of template rows into 12 by 12 grids whose cells
// hold the three-digit texts ("018"), as the stamping reads them.

#include <string>
#include <vector>

#include "level/templates/block_template_rows.h"
#include "runtime/ds_grid_cells.h"
#include "startup/block_template_sets.h"

// A template's joined text and the cells its grid holds: the pieces of the text, row after
// row. The texts are fixed, so each is joined and split once in the process and every build
// copies the same cells into its fresh grid and the same text into its list.
struct template_source {
    gm::GridCells cells;
    std::string text;
};
const template_source& template_source_of(const template_rows& rows);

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
