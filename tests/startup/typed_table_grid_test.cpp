/*
 * Checks csv_to_ds_grid on files in a throwaway program folder. A readable file becomes a grid
 * indexed by column and then row, with the header as row 0; an unreadable one gives -1 and a
 * single console line naming the file.
 */
#include "startup/typed_table.h"

#include <gtest/gtest.h>

#include <fstream>

#include "runtime/console_capture.h"
#include "runtime/ds_grid.h"
#include "startup_world.h"

namespace {

TEST(TypedTableGrid, FileBecomesAGridWithTextAndNumberColumns) {
    EmptyFolders folders;
    // The unnamed stream closes at the end of this statement, so the file is complete before it is
    // read.
    std::ofstream(folders.program("scores.csv")) << "$name,score\nann,12.5\nbob,3\n";
    ConsoleCapture console;
    const int grid = csv_to_ds_grid("scores.csv", ",");
    ASSERT_NE(grid, -1);
    EXPECT_EQ(gm::ds_grid_width(grid), 2);
    EXPECT_EQ(gm::ds_grid_height(grid), 3);
    EXPECT_EQ(gm::ds_grid_get(grid, 0, 0), gm::Value("$name"));
    EXPECT_EQ(gm::ds_grid_get(grid, 0, 1), gm::Value("ann"));
    EXPECT_EQ(gm::ds_grid_get(grid, 1, 1), gm::Value(12.5));
    EXPECT_EQ(gm::ds_grid_get(grid, 1, 2), gm::Value(3));
    gm::ds_grid_destroy(grid);
}

TEST(TypedTableGrid, UnreadableFileGivesMinusOneAndNoGrid) {
    EmptyFolders folders;
    ConsoleCapture console;
    const int before = gm::ds_grid_count();
    EXPECT_EQ(csv_to_ds_grid("absent.csv", ","), -1);
    EXPECT_EQ(gm::ds_grid_count(), before);
    ASSERT_EQ(console.count(), 1u);
    EXPECT_NE(console.lines()[0].find("absent.csv"), std::string::npos);
}

}  // namespace
