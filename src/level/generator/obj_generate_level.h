#pragma once
// The floor generator. Its Create event builds one whole floor (grids, tile layer, templates,
// block choice, stamping, repairs, stocking and tests) before the creating call returns.
// Every script of the build runs on this one instance and talks through its variables.

#include <vector>

#include "level/population/floor_stocker.h"
#include "runtime/instance.h"
#include "runtime/real.h"

class obj_generate_level : public floor_stocker {
public:
    using real = gm::real;

    void pre_create() override {}
    void create() override;
    void step() override;

    // ---- Sizes.
    real win_x_pos = 0, win_y_pos = 0;
    real monitor_width = 0, monitor_height = 0;
    real tile_size = 0, room_size = 0, cells_per_room = 0;
    real three_one_whole_screen_g_w = 0, three_two_whole_screen_g_h = 0;
    real four_one_whole_screen_g_w = 0, four_two_whole_screen_g_h = 0;

    // ---- The current block, shared by the layout loop, stamping and repairs.
    // (column, row, blockcolumn, blockrow, baseroomsize and rooms_across/down are the
    // stocker's, which the placers share.)
    real baseroomnumber = 0;
    real room_or_corridor = 0;
    real tile_to_plot = 0;
    real add_two_doors = 0;

    // ---- Block rule chain.
    real numberabove = 0, numbertoleft = 0;
    real newbaseroomnumber = 0;
    real leftsidepicked = 0;

    // ---- Edge repairs and thin joins.
    real maxloops = 0, loopthrough = 0;
    real checkingbottomrow = 0, checkingrightside = 0;
    real bottomrow = 0, bottomrow_checking = 0;
    real endcolumn = 0, column_width = 0;
    real blocks_across = 0, row_depth = 0;
    real blockplaced = 0, ba = 0, b2l = 0;
    real lowerblockpicked = 0, rightblockedpicked = 0;
    real first_block_check = 0, second_block_check = 0;

    // ---- Reachability test.
    real maths = 0, how_many_rooms = 0;
    real start_x = 0, start_y = 0;
    real outer = 0, good_check = 0;
    real end_x = 0, end_y = 0;
    real brf = 0, ril = 0, percentage = 0;

    // ---- East-west door cells.
    std::vector<int> ew_door_instance;
    real ew = 0;
    std::vector<int> enemy;
    real i = 0, j = 0;
    real lockx = 0, locky = 0;

    // ---- Debug pick of the block under the mouse.
    real row_over = 0, column_over = 0;
};

// Adds obj_generate_level to the object table.
void define_obj_generate_level();
