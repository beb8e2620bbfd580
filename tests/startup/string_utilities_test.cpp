/*
 * Checks the helpers that join values into text, cut text into arrays or fields, and sort arrays.
 * The two cutters are driven by tables, one row for each case, and the rest by direct calls on
 * small arrays. Several helpers return an optional, so an absent result is checked apart from an
 * empty array.
 */
#include "startup/string_utilities.h"

#include <gtest/gtest.h>

namespace {

using gm::Value;
using gm::real;
using namespace std::string_literals;

const value_array mixed = {real(1), real(2.5), std::string("x")};

TEST(Joining, PrintsNumbersTheRuntimeWay) {
    // Whole numbers print without decimals and 2.5 with two, so the joined text is "1", "2.50" and
    // "x" run together.
    EXPECT_EQ(string_build(mixed), "12.50x");
    EXPECT_EQ(string_build_comma(mixed), "1, 2.50, x");
    EXPECT_EQ(string_build_comma({}), "");
    // The capture has to start before log is called, since log prints its line straight to
    // standard output.
    testing::internal::CaptureStdout();
    EXPECT_EQ(log(mixed), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "12.50x\n");
}

TEST(ArrayCreateUnused, HoldsTheArgumentsOrNothing) {
    EXPECT_EQ(array_create_unused(mixed), mixed);
    EXPECT_FALSE(array_create_unused({}).has_value());
}

struct from_string_case {
    std::string separator;
    // With 1 the pieces become numbers, so "1,2.5,3" gives 1, 2.5 and 3; with 0 they stay texts.
    double numbers;
    std::string text;
    std::optional<value_array> expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// from_string_case to name a failing row.
void PrintTo(const from_string_case& c, std::ostream* os) { *os << "\"" << c.text << "\" by \"" << c.separator << "\""; }

class ArrayCreateFromString : public ::testing::TestWithParam<from_string_case> {};
TEST_P(ArrayCreateFromString, Table) {
    const auto& c = GetParam();
    EXPECT_EQ(array_create_from_string(c.separator, c.numbers, c.text), c.expected);
}
// A leading separator gives an empty first piece, but a trailing one adds nothing. Cutting "aaa"
// by "aa" matches at the start and leaves "aa", matches again and leaves "a", which gives two
// empty pieces and then "a".
INSTANTIATE_TEST_SUITE_P(
    Cases, ArrayCreateFromString,
    ::testing::Values(
        from_string_case{",", 0, "a,b,c", value_array{"a"s, "b"s, "c"s}},
        from_string_case{",", 0, "a,,b", value_array{"a"s, ""s, "b"s}},
        from_string_case{",", 0, "a,b,", value_array{"a"s, "b"s}},
        from_string_case{",", 0, ",a", value_array{""s, "a"s}},
        from_string_case{",", 0, "abc", value_array{"abc"s}},
        from_string_case{",", 0, "", std::nullopt},
        from_string_case{",", 1, "1,2.5,3", value_array{real(1), real(2.5), real(3)}},
        from_string_case{", ", 0, "a, b", value_array{"a"s, " b"s}},
        // Each cut removes only the separator's first character, so overlaps cut again.
        from_string_case{"aa", 0, "aaa", value_array{""s, ""s, "a"s}},
        from_string_case{"", 0, "a,b", value_array{"a,b"s}}));

TEST(ArrayToString, Table) {
    const value_array one_two_three = {real(1), real(2), real(3)};
    // With 0 the values stand in braces with a space after each comma; with 1 they are joined
    // bare.
    EXPECT_EQ(array_to_string(",", 0, one_two_three), "{ 1, 2, 3 }");
    EXPECT_EQ(array_to_string(",", 1, one_two_three), "1,2,3");
    EXPECT_EQ(array_to_string(",", 0, {real(1.5), std::string("a")}), "{ 1.50, a }");
    EXPECT_EQ(array_to_string(",", 0, {}), "{  }");
    EXPECT_EQ(array_to_string(",", 1, {}), "");
}

TEST(ArraySort, CopyLeavesTheGivenArrayAlone) {
    value_array given = {real(3), real(1), real(2)};
    // The 1 asks for a sorted copy and the 0 for ascending order.
    auto sorted = array_sort(given, 1, 0);
    EXPECT_EQ(sorted, (value_array{real(1), real(2), real(3)}));
    EXPECT_EQ(given, (value_array{real(3), real(1), real(2)}));
}

TEST(ArraySort, InPlaceDescendingChangesTheGivenArray) {
    value_array given = {real(3), real(1), real(2)};
    // Sorting in place returns nothing, so the result has to be read from the given array.
    EXPECT_FALSE(array_sort(given, 0, 1).has_value());
    EXPECT_EQ(given, (value_array{real(3), real(2), real(1)}));
}

TEST(ArraySort, NumbersBeforeTextsAndEmptyGivesNothing) {
    value_array given = {std::string("b"), real(10), std::string("a"), real(2)};
    // Numbers are ordered by value, 2 before 10, and all of them come before the texts.
    EXPECT_EQ(array_sort(given, 1, 0), (value_array{real(2), real(10), "a"s, "b"s}));
    value_array empty;
    EXPECT_FALSE(array_sort(empty, 1, 0).has_value());
}

struct parse_case {
    std::string text;
    std::string separator;
    double drop;
    std::vector<std::string> fields;
};

void PrintTo(const parse_case& c, std::ostream* os) { *os << "\"" << c.text << "\" by \"" << c.separator << "\""; }

class StringParse : public ::testing::TestWithParam<parse_case> {};
TEST_P(StringParse, Table) {
    const auto& c = GetParam();
    EXPECT_EQ(string_parse_fields(c.text, c.separator, c.drop), c.fields);
}
// Here the whole separator is removed, so "a::b" by "::" gives "a" and "b". A drop of 1 leaves out
// empty fields, and an empty text gives no fields at all.
INSTANTIATE_TEST_SUITE_P(Cases, StringParse,
                         ::testing::Values(parse_case{"a,b,c", ",", 0, {"a", "b", "c"}},
                                           parse_case{"a,,b", ",", 0, {"a", "", "b"}},
                                           parse_case{"a,,b", ",", 1, {"a", "b"}},
                                           parse_case{"a,b,", ",", 0, {"a", "b"}},
                                           parse_case{",a", ",", 0, {"", "a"}},
                                           parse_case{",a", ",", 1, {"a"}},
                                           parse_case{"a::b", "::", 0, {"a", "b"}},
                                           parse_case{"a , b", ",", 0, {"a ", " b"}},
                                           parse_case{"a,b", "", 0, {"a,b"}},
                                           parse_case{"", ",", 0, {}}));

}  // namespace
