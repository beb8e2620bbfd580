/*
 * Checks that split_string_pieces cuts text at commas and keeps empty pieces and leading zeros.
 */
#include "startup/split_string.h"

#include <gtest/gtest.h>

namespace {

struct split_case {
    std::string text;
    std::vector<std::string> pieces;
};

void PrintTo(const split_case& c, std::ostream* os) { *os << "\"" << c.text << "\""; }

class SplitStringTest : public ::testing::TestWithParam<split_case> {};

TEST_P(SplitStringTest, CutsAtEveryComma) {
    EXPECT_EQ(split_string_pieces(GetParam().text), GetParam().pieces);
}

// A comma ends a piece, so a last comma adds none: "," gives one empty piece and ",," gives two.
// Text without a comma is one piece, even when empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitStringTest,
    ::testing::Values(split_case{"001,002,003,", {"001", "002", "003"}},
                      split_case{"red,green,blue", {"red", "green", "blue"}},
                      split_case{"a,,b", {"a", "", "b"}},
                      split_case{",a,b", {"", "a", "b"}},
                      split_case{",", {""}},
                      split_case{",,", {"", ""}},
                      split_case{"solo", {"solo"}},
                      split_case{"", {""}}));

// Twelve codes of three digits and a comma make 48 characters; twelve such rows joined make 144
// pieces, with no extra one where rows meet.
TEST(SplitString, TemplateRowsGiveTwelvePiecesEach) {
    std::string row;
    for (int i = 0; i < 12; ++i) row += "014,";
    ASSERT_EQ(row.size(), 48u);
    EXPECT_EQ(split_string_pieces(row).size(), 12u);

    std::string block;
    for (int r = 0; r < 12; ++r) block += row;
    auto pieces = split_string_pieces(block);
    ASSERT_EQ(pieces.size(), 144u);
    for (const auto& piece : pieces) EXPECT_EQ(piece, "014");   // leading zeros kept
}

}  // namespace
