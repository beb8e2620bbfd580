/*
 * Checks how arrays are made and measured, reading contents back through gm::string; a negative
 * size, a negative row and values that are no array all measure 0.
 */
#include <gtest/gtest.h>

#include "runtime/arrays.h"

using gm::Value;
using gm::ValueArray;

TEST(Arrays, CreateFillsEveryElement) {
    const Value a = gm::array_create(3, "x");
    EXPECT_EQ(gm::string(a), "[ \"x\",\"x\",\"x\" ]");
    EXPECT_EQ(gm::string(gm::array_create(2)), "[ 0,0 ]");
    EXPECT_TRUE(gm::array_create(0).is_array());
    EXPECT_EQ(gm::array_length_1d(gm::array_create(-4)), 0);

    // Elements filled from one array value are still independent copies.
    Value rows = gm::array_create(2, Value(ValueArray{0}));
    rows.set(0, 0, 5);
    EXPECT_EQ(gm::string(rows), "[ [ 5 ],[ 0 ] ]");
}

TEST(Arrays, LengthsOfRowsAndNonArrays) {
    Value grid;
    // Setting an element grows the value as needed: index 4 makes row 0 five long and index 1
    // makes row 1 two long.
    grid.set(0, 4, 1);
    grid.set(1, 1, 1);
    EXPECT_EQ(gm::array_length_1d(grid), 2);
    EXPECT_EQ(gm::array_height_2d(grid), 2);
    EXPECT_EQ(gm::array_length_2d(grid, 0), 5);
    EXPECT_EQ(gm::array_length_2d(grid, 1), 2);
    EXPECT_EQ(gm::array_length_2d(grid, -1), 0);
    EXPECT_EQ(gm::array_length_1d(Value("abc")), 0);
    EXPECT_EQ(gm::array_height_2d(Value()), 0);
}
