/*
 * Rewrites block numbers of a laid-out floor from small tables, looking at a block together with
 * one neighbour in screen_block_number. A pass that finds a match puts the new number in
 * baseroomnumber, stores it in the grid and stamps the block again. Because the grid changes as
 * they go, later loops and later passes work on the repaired numbers, so the order of the passes
 * affects the result.
 */
#include "level/generator/edge_repairs.h"

#include <algorithm>

#include "level/generator/block_stamping.h"
#include "startup/level_grid_queries.h"
#include "startup/myglobal_store.h"
#include "level/generator/obj_generate_level.h"
#include "runtime/ds_grid.h"
#include "runtime/number_text.h"

namespace {

// As a block's own number, -1 matches nothing in the tables, but as a neighbour it still satisfies
// a rule whose neighbour list is empty.
gm::real cell(int grid, int x, int y) {
    const gm::Value v = gm::ds_grid_get(grid, x, y);
    return v.is_number() ? v.as_real() : gm::real(-1);   // outside: matches no rule
}

// Clears and stamps the block again, then keeps a blanked block out of the stocking.
void restamp(obj_generate_level& self, int column, int row) {
    // baseroomnumber must hold the new number before the call, as display_room_block takes the
    // template from it. The old tiles are cleared before the new ones go down. Each call also adds
    // one more block-centre record to the store, so a block stamped twice is recorded twice.
    myglobal_store& mg = myglobal;
    delete_tiles_x_y(self, column, row);
    display_room_block(self);
    if (cell(mg.screen_room_or_corridor, column, row) == 0)
        gm::ds_grid_set(mg.screen_room_useable, column, row, 0);
}

}  // namespace

// Each entry reads block, replacement, neighbours above. A 7 becomes 4 under a 9 and otherwise
// stays 7, while a 3 becomes 0 whatever is above it. A replacement may itself be the block of
// another rule, as 9 and 12 are.
const std::vector<EdgeRule>& bottom_row_rules() {
    static const std::vector<EdgeRule> rules = {
        {3, 0, {}},   {6, 1, {}},   {7, 4, {9}},  {8, 2, {}},   {9, 12, {8}},  {10, 4, {}},
        {11, 5, {}},  {12, 12, {15}}, {13, 7, {}}, {14, 9, {}},  {15, 12, {}},
    };
    return rules;
}

// The neighbours here are blocks to the left. Block 13 has two entries with separate lists: beside
// 4 or 13 it becomes 6, beside 11 it stays 13 but is still stamped again, and beside anything else
// no rule applies.
const std::vector<EdgeRule>& right_side_rules() {
    static const std::vector<EdgeRule> rules = {
        {1, 7, {2, 5, 8, 9, 12, 14}}, {2, 0, {}},  {5, 1, {}},
        {6, 13, {2, 5, 8, 9, 14, 15}}, {8, 3, {}},  {9, 4, {}},  {11, 6, {}},  {12, 7, {}},
        {13, 6, {4, 13}}, {13, 13, {11}}, {14, 10, {}}, {15, 13, {}},
    };
    return rules;
}

// The first entry that fits wins. A failed neighbour list doesn't end the search, because the same
// block may have a later entry: 13 with 11 to its left passes over the entry for 4 and 13 and
// reaches the next one.
std::optional<int> edge_replacement(const std::vector<EdgeRule>& rules, int block, int neighbour) {
    for (const EdgeRule& rule : rules) {
        if (rule.block != block) continue;
        if (rule.neighbours.empty() ||
            std::find(rule.neighbours.begin(), rule.neighbours.end(), neighbour) != rule.neighbours.end())
            return rule.replacement;
    }
    return std::nullopt;
}

// Each entry holds the pair found and then the pair it becomes: 4 beside 2 turns into 9 beside 9.
const std::vector<ThinJoin>& left_to_right_joins() {
    static const std::vector<ThinJoin> joins = {{4, 2, 9, 9}, {4, 8, 9, 14}, {4, 3, 9, 10}};
    return joins;
}

const std::vector<ThinJoin>& up_to_down_joins() {
    static const std::vector<ThinJoin> joins = {{1, 3, 6, 6}};
    return joins;
}

// The result points into the table passed in, so that table must outlive it; the two tables above
// are static and do. The order of the pair matters: 4 then 2 matches, 2 then 4 doesn't.
const ThinJoin* find_join(const std::vector<ThinJoin>& joins, int first, int second) {
    for (const ThinJoin& join : joins)
        if (join.first == first && join.second == second) return &join;
    return nullptr;
}

// Goes over the row four times because a replacement can match again. A 14 under an 8 becomes 9 in
// the first loop and 12 in the second, after which no rule applies. The row above isn't changed
// here, so the neighbours stay the same throughout.
void fix_bottom_row(obj_generate_level& self) {
    myglobal_store& mg = myglobal;
    self.maxloops = 4;
    self.lowerblockpicked = 0;
    self.bottomrow = mg.rooms_down - 1;
    self.bottomrow_checking = self.bottomrow;
    self.row = self.bottomrow;
    self.blocks_across = mg.rooms_across;
    const int bottom = self.bottomrow.to_int();
    for (self.loopthrough = 0; self.loopthrough < self.maxloops; ++self.loopthrough) {
        for (self.checkingbottomrow = 0; self.checkingbottomrow < self.blocks_across; ++self.checkingbottomrow) {
            const int c = self.checkingbottomrow.to_int();
            self.column = c;
            self.blockplaced = cell(mg.screen_block_number, c, bottom);
            self.ba = cell(mg.screen_block_number, c, bottom - 1);
            if (auto to = edge_replacement(bottom_row_rules(), self.blockplaced.to_int(), self.ba.to_int())) {
                self.baseroomnumber = *to;
                self.lowerblockpicked = 1;
            }
            if (self.lowerblockpicked == 1) {
                gm::ds_grid_set(mg.screen_block_number, c, bottom, self.baseroomnumber);
                restamp(self, c, bottom);
            }
            // Reset for each block; otherwise the next one without a match would be given this
            // block's number.
            self.lowerblockpicked = 0;
        }
    }
}

// Works like the bottom row, down the last column: an 11 with a 2 to its left becomes 6, then 13
// in the next loop. The corner block has already been through the bottom-row rules, so a 15 there
// arrives as 12 and leaves as 7.
void fix_right_side(obj_generate_level& self) {
    myglobal_store& mg = myglobal;
    self.maxloops = 4;
    self.rightblockedpicked = 0;
    self.endcolumn = mg.rooms_across - 1;
    self.column_width = self.endcolumn;
    self.row_depth = mg.rooms_down;
    const int right = self.endcolumn.to_int();
    for (self.loopthrough = 0; self.loopthrough < self.maxloops; ++self.loopthrough) {
        for (self.checkingrightside = 0; self.checkingrightside < self.row_depth; ++self.checkingrightside) {
            const int r = self.checkingrightside.to_int();
            self.row = r;
            self.column = right;
            self.blockplaced = cell(mg.screen_block_number, right, r);
            self.b2l = cell(mg.screen_block_number, right - 1, r);
            if (auto to = edge_replacement(right_side_rules(), self.blockplaced.to_int(), self.b2l.to_int())) {
                self.baseroomnumber = *to;
                self.rightblockedpicked = 1;
            }
            if (self.rightblockedpicked == 1) {
                restamp(self, right, r);
                gm::ds_grid_set(mg.screen_block_number, right, r, self.baseroomnumber);
            }
            self.rightblockedpicked = 0;
        }
    }
}

void join_up_thins_left_to_right(obj_generate_level& self) {
    myglobal_store& mg = myglobal;
    // One less than the floor's size, so that c + 1 stays inside the grid; the last row isn't
    // visited either.
    self.rooms_down = mg.rooms_down - 1;
    self.rooms_across = mg.rooms_across - 1;
    for (self.row = 0; self.row < self.rooms_down; ++self.row) {
        for (self.column = 0; self.column < self.rooms_across; ++self.column) {
            const int c = self.column.to_int(), r = self.row.to_int();
            self.first_block_check = cell(mg.screen_block_number, c, r);
            self.second_block_check = cell(mg.screen_block_number, c + 1, r);
            const ThinJoin* join = find_join(left_to_right_joins(), self.first_block_check.to_int(),
                                             self.second_block_check.to_int());
            if (!join) continue;
            self.baseroomnumber = join->first_becomes;
            gm::ds_grid_set(mg.screen_block_number, c, r, self.baseroomnumber);
            restamp(self, c, r);
            self.baseroomnumber = join->second_becomes;
            gm::ds_grid_set(mg.screen_block_number, c + 1, r, self.baseroomnumber);
            // The loop therefore goes on from c + 2, and the second block isn't tried as the first
            // of another pair.
            restamp(self, c + 1, r);   // leaves column on the second block
        }
    }
}

// The same search with rows in the inner loop, so that each column is followed downwards: 1 above
// 3 becomes 6 above 6. After a join the search resumes below both blocks.
void join_up_thins_up_to_down(obj_generate_level& self) {
    myglobal_store& mg = myglobal;
    self.rooms_down = mg.rooms_down - 1;
    self.rooms_across = mg.rooms_across - 1;
    for (self.column = 0; self.column < self.rooms_across; ++self.column) {
        for (self.row = 0; self.row < self.rooms_down; ++self.row) {
            const int c = self.column.to_int(), r = self.row.to_int();
            self.first_block_check = cell(mg.screen_block_number, c, r);
            self.second_block_check = cell(mg.screen_block_number, c, r + 1);
            const ThinJoin* join = find_join(up_to_down_joins(), self.first_block_check.to_int(),
                                             self.second_block_check.to_int());
            if (!join) continue;
            self.baseroomnumber = join->first_becomes;
            gm::ds_grid_set(mg.screen_block_number, c, r, self.baseroomnumber);
            restamp(self, c, r);
            self.baseroomnumber = join->second_becomes;
            gm::ds_grid_set(mg.screen_block_number, c, r + 1, self.baseroomnumber);
            restamp(self, c, r + 1);   // leaves row on the lower block
        }
    }
}

// The edges come first because the joins depend on what they leave. An 8 in the right-hand column
// becomes 3, so with a 4 to its left the pair ends as 9 and 10, where 4 and 8 would have given 9
// and 14. Joined blocks don't go through the edge rules again.
void tidy_edges(obj_generate_level& self) {
    fix_bottom_row(self);
    fix_right_side(self);
    join_up_thins_left_to_right(self);
    join_up_thins_up_to_down(self);
}
