// The block rule chain with scripted choices: which rule answers each block, what it gives,
// and how many random draws it takes (one per list, a list of one included; none for a
// fixed number or when no rule applies).

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "level/generator/block_rule_chain.h"
#include "level/generator/choice_source.h"
#include "level/templates/block_sides.h"
#include "runtime/console_capture.h"
#include "runtime/random.h"

namespace {

// Hands out the scripted indices in turn (the last one again when they run out) and
// notes the candidate count of every draw.
class scripted_choices final : public choice_source {
public:
    // At least one pick is needed, because running out falls back to the index size() - 1, which
    // would wrap around for an empty list.
    explicit scripted_choices(std::vector<int> picks = {0}) : picks_(std::move(picks)) {}
    int choose_index(int count) override {
        counts.push_back(count);
        // The pick isn't limited to the candidate count, which lets a test hand the chain an index
        // that is out of range.
        const int pick = picks_[next_ < picks_.size() ? next_ : picks_.size() - 1];
        ++next_;
        return pick;
    }
    int draws() const { return static_cast<int>(counts.size()); }

    std::vector<int> counts;

private:
    std::vector<int> picks_;
    size_t next_ = 0;
};

// A pseudo-random pick for whole floors, repeatable.
class stepping_choices final : public choice_source {
public:
    int choose_index(int count) override {
        // Unsigned arithmetic wraps at 64 bits, which serves as the modulus of this linear
        // congruential step.
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        ++draws;
        // The low bits of such a generator repeat after short periods, so the upper 31 are used.
        // The remainder lies in 0 to count - 1, and count must be above zero.
        return static_cast<int>((state_ >> 33) % static_cast<uint64_t>(count));
    }
    int draws = 0;

private:
    uint64_t state_ = 12345;
};

// Describes one block to place by its position, the numbers above and to the left, and the number
// placed last. The default of 0 for the last has no first-row rule, so it can't supply an answer
// by accident.
block_rule_vars at(int row, int column, int above, int left, int placed_last = 0) {
    block_rule_vars v;
    v.row = row;
    v.column = column;
    v.numberabove = above;
    v.numbertoleft = left;
    v.baseroomnumber = placed_last;
    v.newbaseroomnumber = 99;   // shows a block that no rule answered
    return v;
}

// Keeps the numbers in the order given, which matters because a drawn index is a position in this
// list.
block_candidates list(std::vector<int> numbers) {
    block_candidates c;
    c.count = static_cast<int>(numbers.size());
    for (size_t i = 0; i < numbers.size(); ++i) c.numbers[i] = numbers[i];
    return c;
}
// Differs from a list of one only by the flag, but that decides whether a draw is taken.
block_candidates fixed(int n) {
    block_candidates c = list({n});
    c.fixed = true;
    return c;
}

// The four lists sort 2 to 15 by the openings a new block needs: A has neither north nor west, B
// west only, C north only and D both.
const block_candidates A = list({2, 3, 8}), B = list({4, 9, 10, 14}), C = list({5, 6, 11}), D = list({7, 12, 13, 15});
// The two fallback lists mix numbers from these groups, so a block drawn from them need not match
// its neighbours.
const block_candidates F = list({1, 5, 6, 7, 11, 12, 13, 14}), G = list({5, 6, 11, 12, 13, 14});

// Runs the chain with every candidate index in turn and checks the answers and draws.
void expect_rule(const block_rule_vars& v, const block_candidates& expected) {
    // The candidates are looked up first without a draw. The chain then runs once per candidate,
    // so a wrong number at any position shows up.
    const auto got = block_rule_candidates(v);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(*got, expected);
    for (int i = 0; i < expected.count; ++i) {
        // The chain writes its answer into the variables, so each run needs its own copy.
        block_rule_vars run = v;
        scripted_choices choices({i});
        block_rule_chain(run, choices);
        EXPECT_EQ(run.newbaseroomnumber, expected.numbers[static_cast<size_t>(i)]);
        // The flag tells the caller that a rule answered; it stays 0 when none did.
        EXPECT_EQ(run.leftsidepicked, 1);
        EXPECT_EQ(choices.draws(), expected.fixed ? 0 : 1);
        if (!expected.fixed) {
            EXPECT_EQ(choices.counts[0], expected.count);
        }
    }
}

// The 99 set by at() must survive, which proves that the chain left the old number alone rather
// than writing the same one again.
void expect_no_rule(const block_rule_vars& v) {
    EXPECT_FALSE(block_rule_candidates(v).has_value());
    block_rule_vars run = v;
    scripted_choices choices;
    block_rule_chain(run, choices);
    EXPECT_EQ(run.newbaseroomnumber, 99);
    EXPECT_EQ(run.leftsidepicked, 0);
    EXPECT_EQ(choices.draws(), 0);
}

}  // namespace

TEST(BlockRuleChain, FirstRowFollowsTheBlockPlacedLast) {
    struct row_case {
        int placed_last;
        block_candidates expected;
    };
    // After 3, 4 or 10 the next block comes from A, without a west opening. After 2, 8 or 9 it is
    // one of B's numbers, which open to the west, though 14 is left out.
    const row_case cases[] = {{2, list({9, 10})}, {3, A}, {4, A}, {8, list({4, 9, 10})}, {9, list({4, 9, 10})}, {10, A}};
    for (const row_case& c : cases)
        for (int column : {0, 1, 7, 11}) {
            SCOPED_TRACE("after " + std::to_string(c.placed_last) + " in column " + std::to_string(column));
            // Row 0 reads neither neighbour.
            expect_rule(at(0, column, 6, 15, c.placed_last), c.expected);
        }
}

TEST(BlockRuleChain, FirstRowWithoutARuleKeepsThePreviousNumberAndDrawsNothing) {
    // Together with the six numbers of the test before, these cover 0 to 16, so both edges of the
    // block range are included.
    for (int placed_last : {0, 1, 5, 6, 7, 11, 12, 13, 14, 15, 16}) {
        SCOPED_TRACE(placed_last);
        expect_no_rule(at(0, 3, 3, 2, placed_last));
    }
}

TEST(BlockRuleChain, PositionRulesInTheirOrder) {
    struct position_case {
        int rule, row, column, above, left;
        block_candidates expected;
    };
    // Several rules cover the same neighbours and the earlier one wins. Above 9 and left 5 in row
    // 11 give a fixed 9 in column 10 by rule 2, but 7 or 12 in column 4 by rule 10. The rule
    // number only labels a failure; the check sees the candidates, so two rules with the same
    // list, such as 18 and 20, look alike.
    const position_case cases[] = {
        {1, 11, 10, 9, 7, fixed(2)},
        {2, 11, 10, 9, 5, fixed(9)},   // before rule 10
        {3, 11, 11, 4, 5, fixed(4)},
        {4, 11, 0, 3, 8, fixed(5)},    // before rule 19's list
        {5, 11, 0, 11, 0, fixed(5)},
        {6, 11, 0, 8, 3, fixed(5)},
        {7, 11, 4, 12, 1, fixed(2)},
        {8, 11, 4, 6, 2, list({7, 12})},
        {8, 11, 11, 6, 2, list({7, 12})},   // before rule 35
        {9, 11, 4, 8, 4, fixed(5)},
        {10, 11, 4, 9, 5, list({7, 12})},
        {11, 11, 4, 6, 5, list({7, 12})},
        {12, 11, 4, 15, 5, list({7, 12})},
        {13, 11, 4, 11, 7, list({1, 5})},
        {14, 11, 4, 15, 7, list({1, 5})},
        {15, 11, 4, 13, 9, list({7, 12})},
        {16, 11, 4, 15, 9, list({7, 12})},
        {17, 11, 4, 12, 12, fixed(9)},
        {18, 3, 0, 2, 7, A},
        {19, 3, 0, 3, 7, C},
        {20, 3, 0, 5, 7, A},
        {21, 3, 0, 6, 7, C},
        {22, 3, 0, 8, 7, C},
        {23, 3, 0, 11, 7, C},
        {24, 3, 11, 1, 13, fixed(3)},
        {25, 3, 11, 1, 2, list({4, 10})},
        {26, 3, 11, 3, 3, fixed(6)},
        {27, 3, 11, 3, 5, list({7, 13})},
        {28, 3, 11, 3, 11, list({7, 13})},
        {29, 3, 11, 3, 13, list({6, 13})},
        {30, 3, 11, 3, 15, list({7, 13})},
        {31, 3, 11, 4, 3, fixed(3)},
        {32, 3, 11, 6, 8, list({7, 13})},
        {33, 3, 11, 6, 4, list({6, 13})},
        {34, 3, 11, 6, 11, fixed(13)},
        {35, 3, 11, 6, 2, fixed(7)},
        {36, 3, 11, 6, 12, fixed(7)},
        {37, 3, 11, 6, 13, fixed(6)},
        {38, 3, 11, 6, 15, list({7, 13})},
        {39, 3, 11, 7, 6, fixed(3)},
        {40, 3, 11, 7, 7, fixed(3)},
        {41, 3, 11, 7, 12, fixed(4)},
        {42, 3, 11, 13, 6, list({1, 6})},
        {43, 3, 11, 13, 10, fixed(6)},
        {44, 3, 11, 13, 11, fixed(13)},
        {45, 3, 11, 13, 12, fixed(7)},
        {46, 3, 11, 13, 13, fixed(6)},
        {47, 3, 11, 13, 15, fixed(7)},
        {48, 3, 11, 6, 7, C},
        {49, 3, 11, 3, 2, list({5, 6})},
        {50, 3, 11, 13, 2, C},
    };
    for (const position_case& c : cases) {
        SCOPED_TRACE("rule " + std::to_string(c.rule));
        expect_rule(at(c.row, c.column, c.above, c.left), c.expected);
    }
}

TEST(BlockRuleChain, JoiningTableMatchesTheNeighboursOpeningsOutsideItsOwnLists) {
    struct own_list {
        int above, left;
        block_candidates expected;
    };
    // Each of these is a shortened A, C or D: above 3 with left 13 gives 6 and 11, which is C
    // without 5. The openings still fit, but fewer numbers can be drawn.
    const own_list own[] = {
        {3, 13, list({6, 11})}, {5, 13, list({3})},    {6, 6, list({6, 11})},  {7, 10, list({3, 8})},
        {9, 10, list({3, 8})},  {12, 7, list({2})},    {15, 6, list({6, 11})}, {15, 9, list({12, 13, 15})},
    };
    for (int above = 1; above <= 15; ++above)
        for (int left = 1; left <= 15; ++left) {
            SCOPED_TRACE("above " + std::to_string(above) + ", left " + std::to_string(left));
            // Only the touching sides count: the south side of the block above and the east side
            // of the block to the left.
            const bool north = block_opens(above, block_side::south), west = block_opens(left, block_side::east);
            block_candidates expected = north ? (west ? D : C) : (west ? B : A);
            for (const own_list& o : own)
                if (o.above == above && o.left == left) expected = o.expected;
            // Rows 1 to 10 and columns 1 to 9 lie outside every position rule.
            expect_rule(at(4, 5, above, left), expected);
            // The far corner of that area, one step short of row 11 and column 10, where position
            // rules start to apply.
            expect_rule(at(10, 9, above, left), expected);
        }
}

TEST(BlockRuleChain, ListsOfOneNumberStillDrawOnce) {
    // These two cells have a single candidate but are lists, not fixed numbers. Taking the draw
    // anyway uses up one step of the random sequence, so skipping it would shift the choices made
    // for later blocks.
    for (const auto& [above, left, number] : {std::tuple{5, 13, 3}, std::tuple{12, 7, 2}}) {
        block_rule_vars v = at(2, 3, above, left);
        scripted_choices choices({0});
        block_rule_chain(v, choices);
        EXPECT_EQ(v.newbaseroomnumber, number);
        ASSERT_EQ(choices.draws(), 1);
        EXPECT_EQ(choices.counts[0], 1);
    }
}

// Position rules 18 to 23 name 2, 3, 5, 6, 8 and 11 above column 0, which leaves the eight numbers
// of the first loop to the fallback. The values 0, 16 and -1 stand for no block, being outside 1
// to 15.
TEST(BlockRuleChain, FallbacksOutsideTheJoiningTable) {
    // Under 1 to 14 at column 0 when no position rule names the block above.
    for (int above : {1, 4, 7, 9, 10, 12, 13, 14}) expect_rule(at(3, 0, above, 5), F);
    // Under 1 to 14 with no block number to the left.
    for (int left : {0, 16, -1}) expect_rule(at(3, 4, 2, left), F);
    // Column 0 under 15 or under no block number.
    for (int above : {15, 0, 16}) expect_rule(at(3, 0, above, 2), G);
    // Under no block number beside a 15.
    expect_rule(at(3, 4, 0, 15), D);
    // A number past the range is treated like 0, so the 15 on the left still decides.
    expect_rule(at(3, 4, 16, 15), D);
    // Nothing answers these.
    expect_no_rule(at(3, 4, 15, 0));
    // A 15 above has no fallback when the left side is missing, unlike 1 to 14.
    expect_no_rule(at(3, 4, 15, 16));
    // With nothing above, only a 15 on the left is answered; 3 and 14 are not.
    expect_no_rule(at(3, 4, 0, 3));
    expect_no_rule(at(3, 4, 16, 14));
}

TEST(BlockRuleChain, NumbersMatchWithinTheRuntimesTolerance) {
    block_rule_vars v = at(3, 0, 3, 0);
    v.numberabove = 3.000001;
    expect_rule(v, C);
    v = at(11, 0, 3, 0);
    // Cutting off the fraction would make this row 10. Matching with tolerance makes it 11, so the
    // last-row rule answers with a fixed 5.
    v.row = 10.999999;
    expect_rule(v, fixed(5));
    v = at(0, 4, 0, 0, 2);
    v.row = 0.000001;
    // Both values are slightly off and must still count as the first row after a 2, which gives 9
    // or 10.
    v.baseroomnumber = 1.999999;
    expect_rule(v, list({9, 10}));
    v = at(3, 4, 3, 13);
    v.numberabove = 3.1;   // not a block number: no joining cell, no position rule
    expect_no_rule(v);
}

TEST(BlockRuleChain, AnOutOfRangeChoiceIsReportedAndTakesTheFirstCandidate) {
    ConsoleCapture console;
    block_rule_vars v = at(3, 0, 2, 0);
    // The candidates are 2, 3 and 8, so index 7 is past the end and the chain falls back to the 2.
    scripted_choices choices({7});
    block_rule_chain(v, choices);
    EXPECT_EQ(v.newbaseroomnumber, 2);
    EXPECT_TRUE(console.saw("block_rule_chain: choice 7 of 3 candidates"));
}

namespace {

// Lays out a floor the way the generator's loop calls the chain.
struct laid_out_floor {
    std::vector<std::vector<int>> blocks;   // [row][column]
    int draws = 0;
};

laid_out_floor lay_out(int across, int down, choice_source& choices) {
    laid_out_floor f;
    f.blocks.assign(static_cast<size_t>(down), std::vector<int>(static_cast<size_t>(across), 0));
    block_rule_vars v;
    // Makes the first block follow a 3, so it is drawn from A and is 2, 3 or 8.
    v.baseroomnumber = 3;
    for (int row = 0; row < down; ++row)
        for (int column = 0; column < across; ++column) {
            v.row = row;
            v.column = column;
            if (row > 0) v.numberabove = f.blocks[static_cast<size_t>(row - 1)][static_cast<size_t>(column)];
            // In column 0 this isn't updated and still holds the last block of the row above, so
            // the answer there must not depend on it.
            if (column > 0) v.numbertoleft = f.blocks[static_cast<size_t>(row)][static_cast<size_t>(column - 1)];
            const auto rule = block_rule_candidates(v);
            // A non-fatal check is needed here, because the fatal kind can only be used in
            // functions that return nothing.
            EXPECT_TRUE(rule.has_value()) << "no rule at (" << column << ", " << row << ")";
            if (rule) {
                // A fallback here would mean that the neighbours no longer decide the openings.
                EXPECT_NE(*rule, F);
                EXPECT_NE(*rule, G);
            }
            block_rule_chain(v, choices);
            // Row 0 chooses by the block placed last, so the answer is carried over before the
            // next column.
            v.baseroomnumber = v.newbaseroomnumber;
            v.leftsidepicked = 0;
            f.blocks[static_cast<size_t>(row)][static_cast<size_t>(column)] = v.newbaseroomnumber.to_int();
        }
    return f;
}

}  // namespace

TEST(BlockRuleChain, ATenByTenFloorJoinsEveryNeighbourPair) {
    for (int floor = 0; floor < 20; ++floor) {
        stepping_choices choices;
        // All floors use the same fixed sequence; skipping a different number of steps starts each
        // one at another point, so the twenty floors differ.
        for (int skip = 0; skip < floor; ++skip) choices.choose_index(7);
        const int draws_before = choices.draws;
        const laid_out_floor f = lay_out(10, 10, choices);
        // Every block of a ten-by-ten floor comes from a list, so each takes one draw.
        EXPECT_EQ(choices.draws - draws_before, 100);
        for (int r = 0; r < 10; ++r)
            for (int c = 0; c < 10; ++c) {
                const int n = f.blocks[static_cast<size_t>(r)][static_cast<size_t>(c)];
                SCOPED_TRACE("block (" + std::to_string(c) + ", " + std::to_string(r) + ") = " + std::to_string(n));
                EXPECT_GE(n, 2);
                EXPECT_LE(n, 15);
                if (r == 0) {
                    EXPECT_FALSE(block_opens(n, block_side::north));
                    EXPECT_TRUE(n == 2 || n == 3 || n == 4 || n == 8 || n == 9 || n == 10);
                } else {
                    // Equality checks both directions: an opening must meet an opening, and a
                    // closed side a closed one.
                    EXPECT_EQ(block_opens(n, block_side::north),
                              block_opens(f.blocks[static_cast<size_t>(r - 1)][static_cast<size_t>(c)], block_side::south));
                }
                if (c == 0) {
                    EXPECT_FALSE(block_opens(n, block_side::west));
                    if (r > 0) {
                        // These are the numbers of A and C together, the two lists without a west
                        // opening.
                        EXPECT_TRUE(n == 2 || n == 3 || n == 5 || n == 6 || n == 8 || n == 11);
                    }
                } else {
                    EXPECT_EQ(block_opens(n, block_side::west),
                              block_opens(f.blocks[static_cast<size_t>(r)][static_cast<size_t>(c - 1)], block_side::east));
                }
            }
        EXPECT_NE(f.blocks[0][0], 0);
        EXPECT_TRUE(f.blocks[0][0] == 2 || f.blocks[0][0] == 3 || f.blocks[0][0] == 8);
    }
}

TEST(RuntimeChoiceSource, DrawsOnceFromTheRuntimeGeneratorForAnyCount) {
    runtime_choice_source source;
    for (int count : {1, 2, 4, 8}) {
        const uint64_t before = gm::random_draw_count();
        const int index = source.choose_index(count);
        EXPECT_EQ(gm::random_draw_count(), before + 1) << count;
        EXPECT_GE(index, 0);
        EXPECT_LT(index, count);
    }
    // Scripted values show the scaling: 0.0 gives the first index, and 0.999 times 4 is 3.996,
    // which is cut to 3 and never reaches the count.
    gm::random_set_scripted([] { return 0.0; });
    EXPECT_EQ(source.choose_index(4), 0);
    gm::random_set_scripted([] { return 0.999; });
    EXPECT_EQ(source.choose_index(4), 3);
    // An empty function takes the script away, so later draws don't keep returning 0.999.
    gm::random_set_scripted({});

    // The chain through the runtime: a fixed rule leaves the generator untouched.
    block_rule_vars v = at(11, 0, 3, 0);
    const uint64_t before = gm::random_draw_count();
    block_rule_chain(v, source);
    EXPECT_EQ(v.newbaseroomnumber, 5);
    EXPECT_EQ(gm::random_draw_count(), before);
}
