/*
 * Pins down how gm::Value behaves as a dynamically typed value: its kinds, lenient reads,
 * comparison, text form, and the arrays it can hold. Many array checks compare the text from
 * gm::string, which shows contents and nesting at once. The array tests share one rule: a copy
 * keeps the identity of its source until one of them is written, and that write must leave the
 * other as it was, nested rows included.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/arrays.h"
#include "runtime/value.h"

using gm::Value;
using gm::ValueArray;

TEST(Value, KindsAndReads) {
    EXPECT_TRUE(Value().is_undefined());
    EXPECT_TRUE(Value(3).is_real());
    EXPECT_TRUE(Value(true).is_real());
    EXPECT_TRUE(Value("x").is_string());
    EXPECT_TRUE(Value(ValueArray{}).is_array());
    EXPECT_TRUE(Value(gm::Handle{gm::handle_kind::ds_map, 2}).is_handle());
    EXPECT_TRUE(Value(gm::Handle{gm::handle_kind::ds_map, 2}).is_number());

    // A read of the wrong kind gives a neutral default, not an error: 0 for a number, empty text
    // for a string, id -1 for a handle. Numbers and handles do convert both ways, keeping the id.
    EXPECT_EQ(Value(2.5).as_real().value(), 2.5);
    EXPECT_EQ(Value("7").as_real().value(), 0);   // no silent parsing
    EXPECT_EQ(Value(7).as_string(), "");
    EXPECT_EQ(Value(gm::Handle{gm::handle_kind::ds_grid, 4}).as_real().value(), 4);
    EXPECT_EQ(Value(4).as_handle().id, 4);
    EXPECT_EQ(Value("x").as_handle().id, -1);
}

// Numbers match within a small tolerance: 20 and 19.999995 differ by 0.000005 and are equal, 20
// and 19.99998 differ by 0.00002 and are not. Undefined is unequal even to itself, so test for it
// with is_undefined().
TEST(Value, EqualityFollowsTheRuntimeComparison) {
    const Value arr(ValueArray{1, 2});
    const Value same = arr;
    const struct {
        Value a, b;
        bool equal;
    } cases[] = {
        {Value(20), Value(19.999995), true},
        {Value(20), Value(19.99998), false},
        {Value("True"), Value("True"), true},
        {Value("True"), Value("true"), false},
        {Value("1"), Value(1), false},
        {Value(), Value(), false},   // undefined equals nothing
        {Value(), Value(0), false},
        {Value(gm::Handle{gm::handle_kind::ds_list, 3}), Value(3), true},
        {arr, same, true},
        {arr, Value(ValueArray{1, 2}), false},   // arrays by identity
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(gm::string(c.a) + " vs " + gm::string(c.b));
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(c.a != c.b, !c.equal);
    }
}

TEST(Value, TextOfEveryKind) {
    Value grid;
    // Column 1 is written first, so column 0 of that row is filled with 0 and shows up in the
    // expected text.
    grid.set(0, 1, "a");
    grid.set(1, 0, 2.5);
    const struct {
        Value v;
        const char* text;
    } cases[] = {
        {Value(), "undefined"},
        {Value(416.5), "416.50"},
        {Value(-1), "-1"},
        {Value(true), "1"},
        {Value("text"), "text"},
        {Value(gm::Handle{gm::handle_kind::ds_grid, 7}), "7"},
        {Value(ValueArray{}), "[ ]"},
        {Value(ValueArray{1, "b", 0.5}), "[ 1,\"b\",0.50 ]"},
        {grid, "[ [ 0,\"a\" ],[ 2.50 ] ]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(gm::string(c.v), c.text);
    }
}

TEST(ValueArray, ReadsOutsideGiveUndefined) {
    const Value a(ValueArray{10, 20});
    EXPECT_EQ(a.at(1).as_real().value(), 20);
    EXPECT_TRUE(a.at(2).is_undefined());
    EXPECT_TRUE(a.at(-1).is_undefined());
    EXPECT_TRUE(Value(5).at(0).is_undefined());
    EXPECT_TRUE(a.at(0, 0).is_undefined());   // element 0 is no row
    EXPECT_EQ(Value(5).array_length(), 0);
}

TEST(ValueArray, WritesGrowAndFillTheGapWithZero) {
    Value a;   // undefined until the first write makes it an array
    a.set(3, "x");
    ASSERT_TRUE(a.is_array());
    ASSERT_EQ(a.array_length(), 4);
    // The kind is checked as well as the number, because a string would also read as 0.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(a.at(i).is_real()) << i;
        EXPECT_EQ(a.at(i).as_real().value(), 0) << i;
    }
    EXPECT_EQ(a.at(3).as_string(), "x");

    Value n(42);   // a number written into as an array becomes one
    n.set(0, 1);
    EXPECT_EQ(gm::string(n), "[ 1 ]");
}

// The gap rule differs by level: skipped columns become 0, skipped rows become empty arrays.
// Writing (0, 2) and then (3, 0) gives row lengths 3, 0, 0 and 1.
TEST(ValueArray, TwoDimensionsGrowRowByRowAndMayBeRagged) {
    Value grid;
    grid.set(0, 2, 1);
    grid.set(3, 0, 2);
    EXPECT_EQ(gm::array_height_2d(grid), 4);
    EXPECT_EQ(gm::array_length_2d(grid, 0), 3);
    EXPECT_EQ(gm::array_length_2d(grid, 1), 0);   // rows passed over are empty
    EXPECT_EQ(gm::array_length_2d(grid, 2), 0);
    EXPECT_EQ(gm::array_length_2d(grid, 3), 1);
    EXPECT_EQ(gm::array_length_2d(grid, 9), 0);
    EXPECT_EQ(grid.at(0, 0).as_real().value(), 0);
    EXPECT_EQ(grid.at(0, 2).as_real().value(), 1);
    EXPECT_TRUE(grid.at(1, 0).is_undefined());
    EXPECT_TRUE(grid.at(0, 3).is_undefined());

    // The empty rows start out shared; writing one must not write the others.
    grid.set(1, 1, "only row 1");
    EXPECT_EQ(gm::array_length_2d(grid, 1), 2);
    EXPECT_EQ(gm::array_length_2d(grid, 2), 0);
}

// A negative index in either dimension, or one as large as 1 << 30, must neither change nor grow
// the array. One range message in the captured output satisfies the check, not one for each write.
TEST(ValueArray, BadIndicesWriteNothingAndSaySo) {
    Value a(ValueArray{1});
    testing::internal::CaptureStdout();
    a.set(-1, 5);
    a.set(0, -2, 5);
    a.set(1 << 30, 5);
    const std::string console = testing::internal::GetCapturedStdout();
    EXPECT_EQ(gm::string(a), "[ 1 ]");
    EXPECT_NE(console.find("out of range"), std::string::npos);
}

TEST(ValueArray, CopiesNeverShareWrites) {
    Value original(ValueArray{1, 2, 3});
    Value copy = original;
    copy.set(0, 99);
    EXPECT_EQ(gm::string(original), "[ 1,2,3 ]");
    EXPECT_EQ(gm::string(copy), "[ 99,2,3 ]");

    original.set(5, 6);   // growth on the other side stays on that side too
    EXPECT_EQ(original.array_length(), 6);
    EXPECT_EQ(copy.array_length(), 3);
}

// Detaching the outer array alone would leave its rows shared, and the 20 written to the copy
// would then appear in grid.
TEST(ValueArray, CopiesOfTwoDimensionalArraysDetachRowsToo) {
    Value grid;
    grid.set(0, 0, 1);
    grid.set(1, 0, 2);
    Value copy = grid;
    copy.set(1, 0, 20);
    Value row = grid.at(0);   // a row taken out is a copy as well
    row.set(0, 10);
    EXPECT_EQ(gm::string(grid), "[ [ 1 ],[ 2 ] ]");
    EXPECT_EQ(gm::string(copy), "[ [ 1 ],[ 20 ] ]");
    EXPECT_EQ(gm::string(row), "[ 10 ]");
}

// The argument is the very object being written, so the old contents must be held before the
// write; an array that contained itself would have no finite text.
TEST(ValueArray, AnArrayStoredIntoItselfKeepsItsOldContents) {
    Value a(ValueArray{1});
    a.set(1, a);
    EXPECT_EQ(gm::string(a), "[ 1,[ 1 ] ]");
}

// array_mut() gives direct access to the elements, so it must separate a from keep before
// push_back runs. Afterwards the two differ in identity as well as length.
TEST(ValueArray, MutableAccessDetachesFirst) {
    Value a(ValueArray{1, 2});
    const Value keep = a;
    const Value three(3);
    a.array_mut().push_back(three);
    EXPECT_EQ(keep.array_length(), 2);
    EXPECT_EQ(a.array_length(), 3);
    EXPECT_FALSE(a == keep);
}
