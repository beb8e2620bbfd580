#pragma once
// The block rule chain: the block number of the block being laid out, chosen from the block
// placed last (row 0), its row and column, and the blocks above and to the left, so that it
// opens towards the neighbours that open towards it. Rules are tried in a fixed order and the
// first that applies gives either a fixed number or a list for one random choice.

#include <array>
#include <optional>

#include "runtime/real.h"

class choice_source;

// What a rule gives: a fixed number draws nothing; a list, even of one number, draws once.
struct block_candidates {
    bool fixed = false;
    int count = 0;
    std::array<int, 8> numbers{};

    bool operator==(const block_candidates&) const = default;
};

// The generator's own variables that the chain reads and writes.
struct block_rule_vars {
    gm::real row = 0;
    gm::real column = 0;
    gm::real baseroomnumber = 0;      // the block placed last; only row 0 reads it
    gm::real numberabove = 0;         // the block at (column, row - 1); rows 1 and more read it
    gm::real numbertoleft = 0;        // the block at (column - 1, row); columns 1 and more read it
    gm::real newbaseroomnumber = 0;   // the answer; left as it was when no rule applies
    gm::real leftsidepicked = 0;      // 0 on entry; 1 once a rule has fired
};

// The rule that applies to the block, without drawing; nothing when no rule applies.
std::optional<block_candidates> block_rule_candidates(const block_rule_vars& vars);

// Runs the chain on the variables: a list rule draws once from `choices`, a fixed number or
// no rule draws nothing.
void block_rule_chain(block_rule_vars& vars, choice_source& choices);
