// The tile grid's codes by tile number.

#include <gtest/gtest.h>

#include "level/generator/cell_codes.h"

TEST(CellCodes, WallTilesAreTwoToThirteenAndEverythingElseIsFloor) {
    for (int tile = 0; tile <= 26; ++tile)
        EXPECT_EQ(cell_code_for_tile(tile), tile >= 2 && tile <= 13 ? -6 : -5) << tile;
    EXPECT_EQ(cell_wall, -6);
    EXPECT_EQ(cell_floor, -5);
    EXPECT_EQ(cell_unset, 0);
    // Tile numbers are reals compared with the runtime's tolerance.
    EXPECT_TRUE(is_wall_tile(13.000001));
    EXPECT_TRUE(is_wall_tile(1.999999));
    EXPECT_FALSE(is_wall_tile(13.1));
}
