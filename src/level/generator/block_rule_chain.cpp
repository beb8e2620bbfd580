/*
 * Chooses the block number for one floor cell from its row, its column and the blocks around it.
 * Row 0 goes by the block placed last; later rows try the position rules first and then the
 * joining table with its fallback lists. The first rule that fits yields a candidate list, and
 * block_rule_chain lets the choice source pick from it. When no rule fits, the variables stay
 * untouched. The rule tables are constants, so the result depends only on the variables and the
 * choices made.
 */
#include "level/generator/block_rule_chain.h"

#include <cmath>
#include <string>
#include <string_view>

#include "level/generator/choice_source.h"
#include "runtime/console.h"

namespace {

// A fixed result is taken without asking the choice source, whereas pick with a single number
// still makes one request. Swapping one for the other changes how many choices a floor uses.
constexpr block_candidates fixed(int n) { return {true, 1, {n}}; }

template <typename... N>
constexpr block_candidates pick(N... n) {
    return {false, static_cast<int>(sizeof...(N)), {n...}};
}

// The joining lists, by whether they open north and west.
constexpr block_candidates list_a = pick(2, 3, 8);          // neither
constexpr block_candidates list_b = pick(4, 9, 10, 14);     // west only
constexpr block_candidates list_c = pick(5, 6, 11);         // north only (1 left out)
constexpr block_candidates list_d = pick(7, 12, 13, 15);    // both
// Fallbacks when the neighbours are outside the joining table.
constexpr block_candidates list_f = pick(1, 5, 6, 7, 11, 12, 13, 14);
// This is list_f without 1 and 7.
constexpr block_candidates list_g = pick(5, 6, 11, 12, 13, 14);

// Row 0, by the block placed last.
struct first_row_rule {
    int placed_last;
    block_candidates result;
};
// Each number these lists offer has a row of its own here, so a first row that starts on one of
// the six can always go on. Any other number yields no candidates.
constexpr std::array<first_row_rule, 6> first_row_rules = {{
    {2, pick(9, 10)},
    {3, list_a},
    {4, list_a},
    {8, pick(4, 9, 10)},
    {9, pick(4, 9, 10)},
    {10, list_a},
}};

// Both markers are negative, so they cannot be mistaken for a row, a column or a block number.
constexpr int any = -1;            // the rule does not look at this neighbour
constexpr int from_one = -2;       // row or column 1 and above

// Order matters because rules overlap. In row 5, column 11, with 6 above, a 2 to the left gives 7
// through its exact rule, while a 9 to the left falls through to the later rule that accepts any
// left block and gives list_c. An exact rule placed after that one would not be reached.
struct position_rule {
    int row, column, above, left;
    block_candidates result;
};
// Tried in order, first match wins. Rows 11 and columns 10 and 11 only exist on floors of
// more than ten blocks a side.
constexpr std::array<position_rule, 50> position_rules = {{
    {11, 10, 9, 7, fixed(2)},
    {11, 10, 9, 5, fixed(9)},
    {11, 11, 4, 5, fixed(4)},
    {11, 0, 3, any, fixed(5)},
    {11, 0, 11, any, fixed(5)},
    {11, 0, 8, any, fixed(5)},
    {11, from_one, 12, 1, fixed(2)},
    {11, from_one, 6, 2, pick(7, 12)},
    {11, from_one, 8, 4, fixed(5)},
    {11, from_one, 9, 5, pick(7, 12)},
    {11, from_one, 6, 5, pick(7, 12)},
    {11, from_one, 15, 5, pick(7, 12)},
    {11, from_one, 11, 7, pick(1, 5)},
    {11, from_one, 15, 7, pick(1, 5)},
    {11, from_one, 13, 9, pick(7, 12)},
    {11, from_one, 15, 9, pick(7, 12)},
    {11, from_one, 12, 12, fixed(9)},
    {from_one, 0, 2, any, list_a},
    {from_one, 0, 3, any, list_c},
    {from_one, 0, 5, any, list_a},
    {from_one, 0, 6, any, list_c},
    {from_one, 0, 8, any, list_c},
    {from_one, 0, 11, any, list_c},
    {from_one, 11, 1, 13, fixed(3)},
    {from_one, 11, 1, 2, pick(4, 10)},
    {from_one, 11, 3, 3, fixed(6)},
    {from_one, 11, 3, 5, pick(7, 13)},
    {from_one, 11, 3, 11, pick(7, 13)},
    {from_one, 11, 3, 13, pick(6, 13)},
    {from_one, 11, 3, 15, pick(7, 13)},
    {from_one, 11, 4, 3, fixed(3)},
    {from_one, 11, 6, 8, pick(7, 13)},
    {from_one, 11, 6, 4, pick(6, 13)},
    {from_one, 11, 6, 11, fixed(13)},
    {from_one, 11, 6, 2, fixed(7)},
    {from_one, 11, 6, 12, fixed(7)},
    {from_one, 11, 6, 13, fixed(6)},
    {from_one, 11, 6, 15, pick(7, 13)},
    {from_one, 11, 7, 6, fixed(3)},
    {from_one, 11, 7, 7, fixed(3)},
    {from_one, 11, 7, 12, fixed(4)},
    {from_one, 11, 13, 6, pick(1, 6)},
    {from_one, 11, 13, 10, fixed(6)},
    {from_one, 11, 13, 11, fixed(13)},
    {from_one, 11, 13, 12, fixed(7)},
    {from_one, 11, 13, 13, fixed(6)},
    {from_one, 11, 13, 15, fixed(7)},
    {from_one, 11, 6, any, list_c},
    {from_one, 11, 3, any, pick(5, 6)},
    {from_one, 11, 13, any, list_c},
}};

// Rows 1 and more, columns 1 and more: by the block above (rows, 1 to 15) and the block to
// the left (characters, 1 to 15). '*' marks a cell with a list of its own.
constexpr std::array<std::string_view, 15> joining_table = {
    "ABAABAABBABBABB",   // 1
    "ABAABAABBABBABB",   // 2
    "CDCCDCCDDCDD*DD",   // 3
    "ABAABAABBABBABB",   // 4
    "ABAABAABBABB*BB",   // 5
    "CDCCD*CDDCDDCDD",   // 6
    "ABAABAABB*BBABB",   // 7
    "CDCCDCCDDCDDCDD",   // 8
    "ABAABAABB*BBABB",   // 9
    "CDCCDCCDDCDDCDD",   // 10
    "CDCCDCCDDCDDCDD",   // 11
    "ABAABA*BBABBABB",   // 12
    "CDCCDCCDDCDDCDD",   // 13
    "CDCCDCCDDCDDCDD",   // 14
    "CDCCD*CD*CDDCDD",   // 15
};

// Each '*' in joining_table needs an entry here; one without it would end up with list_d, the
// default of joining_list.
struct joining_cell {
    int above, left;
    block_candidates result;
};
constexpr std::array<joining_cell, 8> joining_cells = {{
    {3, 13, pick(6, 11)},
    {5, 13, pick(3)},
    {6, 6, pick(6, 11)},
    {7, 10, pick(3, 8)},
    {9, 10, pick(3, 8)},
    {12, 7, pick(2)},
    {15, 6, pick(6, 11)},
    {15, 9, pick(12, 13, 15)},
}};

block_candidates joining_list(char letter) {
    switch (letter) {
        case 'A': return list_a;
        case 'B': return list_b;
        case 'C': return list_c;
        default: return list_d;
    }
}

// Both numbers must lie in 1 to 15, as they index the table unchecked; by_neighbours sees to that.
// Above 3 and left 2 read 'D', so list_d; above 3 and left 13 read '*', and the cell's own list
// offers 6 or 11.
block_candidates joining_rule(int above, int left) {
    const char letter = joining_table[static_cast<std::size_t>(above - 1)][static_cast<std::size_t>(left - 1)];
    if (letter != '*') return joining_list(letter);
    for (const joining_cell& cell : joining_cells)
        if (cell.above == above && cell.left == left) return cell.result;
    return joining_list(letter);
}

bool matches(gm::real value, int wanted) {
    if (wanted == any) return true;
    if (wanted == from_one) return value >= 1;
    return value == wanted;
}

// The whole number from 1 to `last` that the value stands for, or 0.
int block_in_range(gm::real value, int last) {
    // Rounding only proposes a whole number, and the comparison then rejects values that are not
    // one: 4 gives 4, 4.5 rounds to 5 and gives 0. The range is checked before the cast to int.
    const double nearest = std::round(value.value());
    if (nearest < 1 || nearest > last || !(value == nearest)) return 0;
    return static_cast<int>(nearest);
}

std::optional<block_candidates> first_row(gm::real placed_last) {
    for (const first_row_rule& rule : first_row_rules)
        if (placed_last == rule.placed_last) return rule.result;
    return std::nullopt;
}

std::optional<block_candidates> by_position(const block_rule_vars& v) {
    for (const position_rule& rule : position_rules)
        if (matches(v.row, rule.row) && matches(v.column, rule.column) && matches(v.numberabove, rule.above) &&
            matches(v.numbertoleft, rule.left))
            return rule.result;
    return std::nullopt;
}

// Reached only when no position rule fits. Column 0 ignores the left block: 1 to 14 above gives
// list_f, anything else list_g. In later columns two blocks in range go to the joining table. If
// only the one above is in range, 1 to 14 gives list_f and 15 gives nothing; if only the left one
// is, 15 gives list_d and the rest nothing.
std::optional<block_candidates> by_neighbours(const block_rule_vars& v) {
    const bool first_column = v.column == 0;
    const bool later_column = v.column >= 1;
    const int above = block_in_range(v.numberabove, 15);
    const int left = block_in_range(v.numbertoleft, 15);
    if (above != 0 && later_column && left != 0) return joining_rule(above, left);
    if (above != 0 && above <= 14 && (first_column || left == 0)) return list_f;
    if (first_column && (above == 15 || above == 0)) return list_g;
    if (above == 0 && later_column && v.numbertoleft == 15) return list_d;
    return std::nullopt;
}

// The result indexes the candidate array, so an index outside the list is logged and replaced by
// 0, which is valid because every list has at least one entry.
int checked_pick(int index, int count) {
    if (index >= 0 && index < count) return index;
    gm::show_debug_message("block_rule_chain: choice " + std::to_string(index) + " of " + std::to_string(count) +
                           " candidates; using the first");
    return 0;
}

}  // namespace

std::optional<block_candidates> block_rule_candidates(const block_rule_vars& vars) {
    // Row 0 returns here even without a match, so the position and neighbour rules do not apply to
    // it.
    if (vars.row == 0) return first_row(vars.baseroomnumber);
    if (auto rule = by_position(vars)) return rule;
    if (vars.row >= 1) return by_neighbours(vars);
    return std::nullopt;
}

void block_rule_chain(block_rule_vars& vars, choice_source& choices) {
    const std::optional<block_candidates> rule = block_rule_candidates(vars);
    if (!rule) return;
    const int index = rule->fixed ? 0 : checked_pick(choices.choose_index(rule->count), rule->count);
    // The number and leftsidepicked are written together or not at all.
    vars.newbaseroomnumber = rule->numbers[static_cast<std::size_t>(index)];
    vars.leftsidepicked = 1;
}
