#pragma once
// The repairs that tidy a laid-out floor: blocks of the bottom row that open south and of the
// right-hand column that open east, and back-to-back thin blocks. Tables are data here so
// the tests can read them.

#include <optional>
#include <vector>

class obj_generate_level;

// One replacement rule: a block numbered `block` becomes `replacement`, when its neighbour
// (above for the bottom row, to the left for the right-hand column) is one of `neighbours`;
// an empty neighbour list matches any neighbour.
struct EdgeRule {
    int block;
    int replacement;
    std::vector<int> neighbours;
};

const std::vector<EdgeRule>& bottom_row_rules();
const std::vector<EdgeRule>& right_side_rules();
// The replacement for a block with that neighbour, or nothing when no rule matches.
std::optional<int> edge_replacement(const std::vector<EdgeRule>& rules, int block, int neighbour);

// One join: first (left or upper) and second block numbers, and what each becomes.
struct ThinJoin {
    int first;
    int second;
    int first_becomes;
    int second_becomes;
};

const std::vector<ThinJoin>& left_to_right_joins();
const std::vector<ThinJoin>& up_to_down_joins();
const ThinJoin* find_join(const std::vector<ThinJoin>& joins, int first, int second);

void fix_bottom_row(obj_generate_level& self);
void fix_right_side(obj_generate_level& self);
void join_up_thins_left_to_right(obj_generate_level& self);
void join_up_thins_up_to_down(obj_generate_level& self);
// The four passes in order.
void tidy_edges(obj_generate_level& self);
