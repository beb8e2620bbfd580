// The template builders turn the rows into the grids that the stamping reads: 34 grids of
// 12 by 12 three-digit texts, leaving no working list behind.

#include <gtest/gtest.h>

#include <tuple>

#include "level/templates/block_template_rows.h"
#include "level/templates/build_rooms.h"
#include "runtime/ds_grid.h"
#include "runtime/ds_list.h"
#include "startup/split_string.h"

namespace {

// Grids are reached through integer handles and outlive the sets that hold them, so the fixture
// destroys whatever the current sets refer to. Tests that compare grid counts rely on nothing else
// creating or freeing grids in between.
class BuildRooms : public ::testing::Test {
protected:
    // Block numbers not built yet hold a negative handle and are skipped. It leaves the old
    // handles in the sets, so a test calling it midway has to reset them afterwards.
    void TearDown() override {
        for (auto* set : {&sets.corridors, &sets.rooms})
            for (const block_template_entry& e : *set)
                if (e.grid >= 0 && gm::ds_grid_exists(e.grid)) gm::ds_grid_destroy(e.grid);
    }

    // Checks for a string before reading one, because the grids must hold texts such as \"018\"
    // and not numbers. It uses EXPECT because the ASSERT macros can't be used in a function that
    // returns a value.
    std::string cell(const std::vector<block_template_entry>& set, int n, int x, int y) const {
        const gm::Value v = gm::ds_grid_get(set[static_cast<size_t>(n)].grid, x, y);
        EXPECT_TRUE(v.is_string()) << "template " << n << " (" << x << ", " << y << ")";
        return v.as_string();
    }

    block_template_sets sets;
};

}  // namespace

TEST_F(BuildRooms, BuildsAllThirtyFourGridsFromTheirRows) {
    // Counts are compared with the state before the build, so grids or lists that already exist
    // don't disturb the result.
    const int grids_before = gm::ds_grid_count(), lists_before = gm::ds_list_count();
    build_rooms(sets);
    EXPECT_EQ(gm::ds_grid_count(), grids_before + 34);
    EXPECT_EQ(gm::ds_list_count(), lists_before);   // the fields need no list of their own

    ASSERT_EQ(sets.corridors.size(), 17u);
    ASSERT_EQ(sets.rooms.size(), 17u);
    for (int n = 0; n < block_number_count; ++n) {
        // Runs the same checks on both sets. The tuples hold pointers, so nothing is copied.
        for (const auto& [set, rows, texts] :
             {std::tuple{&sets.corridors, &corridor_template_rows(n), &sets.corridorblock},
              std::tuple{&sets.rooms, &room_template_rows(n), &sets.roomsblock}}) {
            const block_template_entry& e = (*set)[static_cast<size_t>(n)];
            ASSERT_TRUE(gm::ds_grid_exists(e.grid));
            EXPECT_EQ(gm::ds_grid_width(e.grid), 12);
            EXPECT_EQ(gm::ds_grid_height(e.grid), 12);
            EXPECT_EQ(e.width, 12);
            EXPECT_EQ(e.height, 12);
            EXPECT_EQ((*texts)[static_cast<size_t>(n)], template_text(*rows));
            for (int y = 0; y < 12; ++y)
                for (int x = 0; x < 12; ++x)
                    EXPECT_EQ(cell(*set, n, x, y), (*rows)[static_cast<size_t>(y)].substr(static_cast<size_t>(x) * 4, 3));
        }
    }
    // Fixed values as well, since the loop above only shows that grids and rows agree with each
    // other.
    EXPECT_EQ(cell(sets.corridors, 1, 5, 0), "018");
    EXPECT_EQ(cell(sets.rooms, 1, 0, 0), "002");
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            EXPECT_EQ(cell(sets.corridors, 0, x, y), "001");
            EXPECT_EQ(cell(sets.rooms, 0, x, y), "001");
        }
}

TEST_F(BuildRooms, ASecondBuildReplacesTheGridsWithoutLeakingAndKeepsTheTexts) {
    build_rooms(sets);
    // Keeps the first build's texts for comparison. Its grid handles are not used again, as the
    // second build replaces those grids.
    const block_template_sets first = sets;
    const int grids_after_first = gm::ds_grid_count();
    build_rooms(sets);
    EXPECT_EQ(gm::ds_grid_count(), grids_after_first);
    for (int n = 0; n < block_number_count; ++n) {
        const auto i = static_cast<size_t>(n);
        EXPECT_TRUE(gm::ds_grid_exists(sets.corridors[i].grid));
        EXPECT_TRUE(gm::ds_grid_exists(sets.rooms[i].grid));
        EXPECT_EQ(sets.corridorblock[i], first.corridorblock[i]);
        EXPECT_EQ(sets.roomsblock[i], first.roomsblock[i]);
        // The bottom right cell: column 11 starts at character 44.
        EXPECT_EQ(cell(sets.rooms, n, 11, 11), room_template_rows(n)[11].substr(44, 3));
    }
}

// Each builder must fill only its own block numbers, yet leave its set with 17 entries, so that
// builders can run one after another and a block number is always the index.
TEST_F(BuildRooms, EachBuilderBuildsItsOwnRunOfBlockNumbers) {
    struct run {
        void (*builder)(block_template_sets&);
        bool rooms;
        int first, last;
    };
    const run runs[] = {
        {&build_blocks_corridors_one_entrance_no_exit, false, 0, 4},
        {&build_blocks_corridors_one_entrance_one_exit, false, 5, 8},
        {&build_blocks_corridors_one_entrance_two_exit, false, 9, 12},
        {&build_blocks_corridors_one_entrance_three_exit, false, 13, 16},
        {&build_blocks_rooms_one_entrance_no_exit, true, 0, 4},
        {&build_blocks_rooms_one_entrance_one_exit, true, 5, 8},
        {&build_blocks_rooms_one_entrance_two_exit, true, 9, 12},
        {&build_blocks_rooms_one_entrance_three_exit, true, 13, 16},
    };
    for (const run& r : runs) {
        // Frees the previous builder's grids while their handles are still known; clearing the
        // sets first would lose them. On the first pass the sets are empty and nothing happens.
        TearDown();
        sets = {};
        r.builder(sets);
        const auto& built = r.rooms ? sets.rooms : sets.corridors;
        const auto& other = r.rooms ? sets.corridors : sets.rooms;
        EXPECT_TRUE(other.empty());
        ASSERT_EQ(built.size(), 17u);
        // Compares two truth values, so it catches both a missing grid inside the run and an extra
        // one outside it. For the run 5 to 8, entries 4 and 9 must have negative handles.
        for (int n = 0; n < block_number_count; ++n)
            EXPECT_EQ(built[static_cast<size_t>(n)].grid >= 0, n >= r.first && n <= r.last)
                << (r.rooms ? "rooms " : "corridors ") << n;
    }
}

// Each build copies cells kept once in the process: every grid holds, cell by cell, what
// writing the pieces of its joined text into a fresh grid gives, and a write into one build's
// grid (the kept cells are copied, never shared) does not reach the next build's.
TEST_F(BuildRooms, EachGridHoldsWhatItsPiecesWrittenIntoAFreshGridGiveAndNoEarlierWrite) {
    build_rooms(sets);
    // One write changes a text and the other puts a number where a text belongs. If either reached
    // the kept cells, the second build would show it below as a wrong text or a failed string
    // check.
    gm::ds_grid_set(sets.rooms[6].grid, 3, 4, "999");
    gm::ds_grid_set(sets.corridors[0].grid, 0, 0, 2.5);
    build_rooms(sets);
    for (int n = 0; n < block_number_count; ++n) {
        for (const auto& [set, rows] : {std::pair{&sets.corridors, &corridor_template_rows(n)},
                                        std::pair{&sets.rooms, &room_template_rows(n)}}) {
            std::vector<gm::Value> pieces;
            for (std::string& piece : split_string_pieces(template_text(*rows))) pieces.emplace_back(std::move(piece));
            // The grid call reads 12 * 12 = 144 values from this buffer, so its length is fixed
            // here whatever the splitter makes of the comma that ends the text.
            pieces.resize(144);
            const int fresh = gm::ds_grid_create(12, 12);
            gm::ds_grid_set_values(fresh, 0, 0, 12, 12, pieces.data());
            const int built = (*set)[static_cast<size_t>(n)].grid;
            for (int y = 0; y < 12; ++y)
                for (int x = 0; x < 12; ++x) {
                    const gm::Value want = gm::ds_grid_get(fresh, x, y), got = gm::ds_grid_get(built, x, y);
                    ASSERT_TRUE(want.is_string());
                    ASSERT_TRUE(got.is_string()) << n << " (" << x << ", " << y << ")";
                    EXPECT_EQ(got.as_string(), want.as_string()) << n << " (" << x << ", " << y << ")";
                }
            // Frees the comparison grid in each round, as the fixture only destroys the grids held
            // in the sets.
            gm::ds_grid_destroy(fresh);
        }
    }
}
