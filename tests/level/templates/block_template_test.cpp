// The 34 block templates as tile numbers: their rows as written, the tile rule that the
// rows of templates 1 to 15 follow, and the openings that let neighbouring blocks join.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "level/generator/cell_codes.h"
#include "level/templates/block_sides.h"
#include "level/templates/block_template.h"
#include "level/templates/block_template_rows.h"
#include "runtime/console_capture.h"

namespace {

// Picks which of the two row sets a test reads. Both sets are numbered 0 to 16 and block_opens
// takes only the number, so corridor n and room n open on the same sides and one loop body can
// check both.
enum class set_kind { corridor, room };

const char* name_of(set_kind kind) { return kind == set_kind::corridor ? "corridor" : "room"; }

const template_rows& rows_of(set_kind kind, int n) {
    return kind == set_kind::corridor ? corridor_template_rows(n) : room_template_rows(n);
}

block_template template_of(set_kind kind, int n) { return parse_block_template(rows_of(kind, n)); }

// The range that by_tile_rule gives to open cells touching a wall, straight or diagonally. Tile 1
// is left out because it stands both for open floor away from walls and for blank ground outside
// them, so the number alone can't tell those two apart.
bool is_wall_side_floor(int tile) { return tile >= 14 && tile <= 25; }

using cell = std::pair<int, int>;   // column, row

// Opens columns 5 and 6 from first_row to last_row, both ends included. The set drops duplicates,
// so arms may overlap where they meet.
void add_column_pair(std::set<cell>& open, int first_row, int last_row) {
    for (int y = first_row; y <= last_row; ++y) open.insert({5, y}), open.insert({6, y});
}
void add_row_pair(std::set<cell>& open, int first_column, int last_column) {
    for (int x = first_column; x <= last_column; ++x) open.insert({x, 5}), open.insert({x, 6});
}

// The walkable cells: a corridor's arms (a dead end's arm runs on to one short of the far
// edge), a room's floor inside the ring and the gaps of its open sides.
std::set<cell> open_cells(set_kind kind, int n) {
    // Block number 0 opens on no side, so as a corridor it leaves this set empty, while as a room
    // it would still get its inner floor.
    std::set<cell> open;
    const bool north = block_opens(n, block_side::north), east = block_opens(n, block_side::east);
    const bool south = block_opens(n, block_side::south), west = block_opens(n, block_side::west);
    if (kind == set_kind::room) {
        // Rows and columns 0 and 11 are the ring, so the floor is 1 to 10 both ways. The ring is
        // broken only at positions 5 and 6 of an open side, where the next block's gap lines up.
        for (int y = 1; y <= 10; ++y)
            for (int x = 1; x <= 10; ++x) open.insert({x, y});
        if (north) open.insert({5, 0}), open.insert({6, 0});
        if (south) open.insert({5, 11}), open.insert({6, 11});
        if (west) open.insert({0, 5}), open.insert({0, 6});
        if (east) open.insert({11, 5}), open.insert({11, 6});
        return open;
    }
    // The four bools add up as 0 or 1 each, so this is true for exactly one opening. Block 1 opens
    // north only: its arm covers rows 0 to 10 and leaves row 11 to become the end wall.
    const bool dead_end = north + east + south + west == 1;
    // With more than one opening, each arm reaches just past the middle: north ends at row 6 and
    // south starts at row 5, so any two arms share the 2 by 2 centre and bends join without a gap.
    if (north) add_column_pair(open, 0, dead_end ? 10 : 6);
    if (south) add_column_pair(open, dead_end ? 1 : 5, 11);
    if (west) add_row_pair(open, 0, dead_end ? 10 : 6);
    if (east) add_row_pair(open, dead_end ? 1 : 5, 11);
    return open;
}

// The tile rule: every tile number follows from which neighbours are open or wall.
block_template by_tile_rule(const std::set<cell>& open) {
    auto inside = [](int x, int y) { return x >= 0 && y >= 0 && x < 12 && y < 12; };
    auto is_open = [&](int x, int y) { return open.count({x, y}) > 0; };
    // A wall is a closed cell inside the grid with an open cell among its eight neighbours. Cells
    // off the grid are neither open nor wall, so a lane running out of the block gets no wall
    // across its mouth: (5, 0) in corridor 1 sees a wall only on its left and becomes 18, not 16.
    auto is_wall = [&](int x, int y) {
        if (!inside(x, y) || is_open(x, y)) return false;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if ((dx != 0 || dy != 0) && is_open(x + dx, y + dy)) return true;
        return false;
    };
    block_template t;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            // Stays 1 for open cells with no wall around them and for closed cells with no open
            // cell around them.
            int tile = 1;
            if (is_open(x, y)) {
                const bool a = is_wall(x, y - 1), b = is_wall(x, y + 1), l = is_wall(x - 1, y), r = is_wall(x + 1, y);
                // The order matters: two walls meeting in a corner come first, then a single
                // straight wall, and diagonals last. In corridor 1, (5, 10) has walls below and
                // left and gets 14; tested for single walls first it would get 20. In corridor 15,
                // (5, 5) has four open straight neighbours and a wall at (4, 4), so it falls
                // through to 23.
                if (a && l) tile = 16;
                else if (a && r) tile = 17;
                else if (b && l) tile = 14;
                else if (b && r) tile = 15;
                else if (a) tile = 21;
                else if (b) tile = 20;
                else if (l) tile = 18;
                else if (r) tile = 19;
                else if (is_wall(x - 1, y - 1)) tile = 23;
                else if (is_wall(x + 1, y - 1)) tile = 22;
                else if (is_wall(x - 1, y + 1)) tile = 25;
                else if (is_wall(x + 1, y + 1)) tile = 24;
            } else if (is_wall(x, y)) {
                const bool a = is_open(x, y - 1), b = is_open(x, y + 1), l = is_open(x - 1, y), r = is_open(x + 1, y);
                // Walls follow the same order. In corridor 15, (4, 4) has floor below and to the
                // right, which makes it 12. The corner (0, 0) of a closed ring touches floor only
                // at (1, 1) and gets 2. The last else needs no test: is_wall has already found an
                // open neighbour, and only the one up and to the left remains, giving 5.
                if (b && r) tile = 12;
                else if (b && l) tile = 13;
                else if (a && r) tile = 10;
                else if (a && l) tile = 11;
                else if (b) tile = 6;
                else if (a) tile = 7;
                else if (r) tile = 8;
                else if (l) tile = 9;
                else if (is_open(x + 1, y + 1)) tile = 2;
                else if (is_open(x - 1, y + 1)) tile = 3;
                else if (is_open(x + 1, y - 1)) tile = 4;
                else tile = 5;
            }
            // The grid is stored row first, while the helpers here take column first.
            t.tiles[static_cast<size_t>(y)][static_cast<size_t>(x)] = tile;
        }
    return t;
}

// The five templates written out cell by cell where the game gives them in full.
const template_rows written_corridor_1 = {
    "001,001,001,001,008,018,019,009,001,001,001,001,",
    "001,001,001,001,008,018,019,009,001,001,001,001,",
    "001,001,001,001,008,018,019,009,001,001,001,001,",
    "001,001,001,001,008,018,019,009,001,001,001,001,",
    "001,001,001,001,008,018,019,009,001,001,001,001,",
    "001,001,001,001,008,018,019,009,001,001,001,001,",
    "001,001,001,001,008,018,019,009,001,001,001,001,",
    "001,001,001,001,008,018,019,009,001,001,001,001,",
    "001,001,001,001,008,018,019,009,001,001,001,001,",
    "001,001,001,001,008,018,019,009,001,001,001,001,",
    "001,001,001,001,008,014,015,009,001,001,001,001,",
    "001,001,001,001,004,007,007,005,001,001,001,001,",
};
// Corridor 15 opens on four sides, so its middle shows the diagonal floor tiles 22 to 25 and the
// wall corners 10 to 13 together.
const template_rows written_corridor_15 = {
    "001,001,001,001,008,018,019,009,001,001,001,001,",
    "001,001,001,001,008,018,019,009,001,001,001,001,",
    "001,001,001,001,008,018,019,009,001,001,001,001,",
    "001,001,001,001,008,018,019,009,001,001,001,001,",
    "006,006,006,006,012,018,019,013,006,006,006,006,",
    "021,021,021,021,021,023,022,021,021,021,021,021,",
    "020,020,020,020,020,025,024,020,020,020,020,020,",
    "007,007,007,007,010,018,019,011,007,007,007,007,",
    "001,001,001,001,008,018,019,009,001,001,001,001,",
    "001,001,001,001,008,018,019,009,001,001,001,001,",
    "001,001,001,001,008,018,019,009,001,001,001,001,",
    "001,001,001,001,008,018,019,009,001,001,001,001,",
};
// The same walls as corridor 15 with different floor numbers. The tile rule can't produce these:
// two cells with the same surroundings, such as (0, 5) and (11, 5), hold 15 and 14 here.
const template_rows written_corridor_16 = {
    "001,001,001,001,008,015,014,009,001,001,001,001,",
    "001,001,001,001,008,015,014,009,001,001,001,001,",
    "001,001,001,001,008,015,014,009,001,001,001,001,",
    "001,001,001,001,008,015,014,009,001,001,001,001,",
    "006,006,006,006,012,015,014,013,006,006,006,006,",
    "015,015,015,015,015,024,025,014,014,014,014,014,",
    "017,017,017,017,017,022,023,016,016,016,016,016,",
    "007,007,007,007,010,017,016,011,007,007,007,007,",
    "001,001,001,001,008,017,016,009,001,001,001,001,",
    "001,001,001,001,008,017,016,009,001,001,001,001,",
    "001,001,001,001,008,017,016,009,001,001,001,001,",
    "001,001,001,001,008,017,016,009,001,001,001,001,",
};
// Block 5 opens north and east, so the ring breaks at columns 5 and 6 of the top row and at rows 5
// and 6 of the right column.
const template_rows written_room_5 = {
    "002,006,006,006,012,018,019,013,006,006,006,003,",
    "008,016,021,021,021,023,022,021,021,021,017,009,",
    "008,018,001,001,001,001,001,001,001,001,019,009,",
    "008,018,001,001,001,001,001,001,001,001,019,009,",
    "008,018,001,001,001,001,001,001,001,001,019,013,",
    "008,018,001,001,001,001,001,001,001,001,022,021,",
    "008,018,001,001,001,001,001,001,001,001,024,020,",
    "008,018,001,001,001,001,001,001,001,001,019,011,",
    "008,018,001,001,001,001,001,001,001,001,019,009,",
    "008,018,001,001,001,001,001,001,001,001,019,009,",
    "008,014,020,020,020,020,020,020,020,020,015,009,",
    "004,007,007,007,007,007,007,007,007,007,007,005,",
};
// The floor is split into four quarters numbered 16, 17, 14 and 15, except for column 1 in rows 2
// to 4, which holds 18.
const template_rows written_room_16 = {
    "002,006,006,006,012,016,017,013,006,006,006,003,",
    "008,016,016,016,016,016,017,017,017,017,017,009,",
    "008,018,016,016,016,016,017,017,017,017,017,009,",
    "008,018,016,016,016,016,017,017,017,017,017,009,",
    "012,018,016,016,016,016,017,017,017,017,017,013,",
    "016,016,016,016,016,016,017,017,017,017,017,017,",
    "014,014,014,014,014,014,015,015,015,015,015,015,",
    "010,014,014,014,014,014,015,015,015,015,015,011,",
    "008,014,014,014,014,014,015,015,015,015,015,009,",
    "008,014,014,014,014,014,015,015,015,015,015,009,",
    "008,014,014,014,014,014,015,015,015,015,015,009,",
    "004,007,007,007,010,014,015,011,007,007,007,005,",
};

const std::string blank_row = "001,001,001,001,001,001,001,001,001,001,001,001,";
// A straight north to south lane: floor at columns 5 and 6 between walls at 4 and 7.
const std::string lane_row = "001,001,001,001,008,018,019,009,001,001,001,001,";

// Lets one loop walk an edge on any side. Position i counts from the left on the north and south
// edges and from the top on the west and east ones, so facing edges of two neighbouring blocks use
// the same i for touching cells.
struct edge_cells {
    block_side side;
    // The cell at position i (0 to 11) along the edge.
    cell at(int i) const {
        switch (side) {
            case block_side::north: return {i, 0};
            case block_side::south: return {i, 11};
            case block_side::west: return {0, i};
            default: return {11, i};
        }
    }
};

constexpr block_side all_sides[] = {block_side::north, block_side::east, block_side::south, block_side::west};

// Used to find a dead end's closed end, which lies across the block from its opening.
block_side opposite(block_side s) {
    switch (s) {
        case block_side::north: return block_side::south;
        case block_side::south: return block_side::north;
        case block_side::east: return block_side::west;
        default: return block_side::east;
    }
}

}  // namespace

TEST(BlockTemplateRows, EveryRowIsTwelveThreeDigitFieldsOfTileNumbers) {
    for (set_kind kind : {set_kind::corridor, set_kind::room})
        for (int n = 0; n < block_number_count; ++n) {
            SCOPED_TRACE(std::string(name_of(kind)) + " " + std::to_string(n));
            const template_rows& rows = rows_of(kind, n);
            for (std::string_view row : rows) {
                // Stops the test before slicing, since the fields below are cut at fixed offsets
                // and a short row would be read past its end. Twelve fields of three digits and a
                // comma make 48 characters.
                ASSERT_EQ(row.size(), 48u) << row;
                for (size_t f = 0; f < 12; ++f) {
                    // Field f starts at character 4 * f, so field 4 of the lane row is characters
                    // 16 to 19, \"008,\".
                    const std::string_view field = row.substr(f * 4, 4);
                    EXPECT_EQ(field[3], ',') << row;
                    const int tile = std::stoi(std::string(field.substr(0, 3)));
                    EXPECT_GE(tile, 1) << row;
                    EXPECT_LE(tile, 25) << row;
                }
            }
            // Twelve rows of 48 characters joined with nothing added between them.
            EXPECT_EQ(template_text(rows).size(), 576u);
        }
}

TEST(BlockTemplateRows, TemplatesGivenInFullMatchCellForCell) {
    const std::pair<const template_rows*, const template_rows*> cases[] = {
        {&corridor_template_rows(1), &written_corridor_1},   {&corridor_template_rows(15), &written_corridor_15},
        {&corridor_template_rows(16), &written_corridor_16}, {&room_template_rows(5), &written_room_5},
        {&room_template_rows(16), &written_room_16},
    };
    // Compares whole rows, so a failure prints both texts and the row number.
    for (const auto& [actual, written] : cases)
        for (size_t y = 0; y < 12; ++y) EXPECT_EQ((*actual)[y], (*written)[y]) << "row " << y;
}

TEST(BlockTemplateRows, NamedRowsAsTheGameWritesThem) {
    // Corridor 6 opens north and south, so the lane runs through its twelve rows unchanged.
    for (std::string_view row : corridor_template_rows(6)) EXPECT_EQ(row, lane_row);

    const template_rows& c9 = corridor_template_rows(9);
    // Corridor 9 opens east and west: rows 4 to 7 hold wall, two rows of floor and wall, and the
    // rest is blank.
    for (int y : {0, 1, 2, 3, 8, 9, 10, 11}) EXPECT_EQ(c9[static_cast<size_t>(y)], blank_row) << y;
    EXPECT_EQ(c9[4], "006,006,006,006,006,006,006,006,006,006,006,006,");
    EXPECT_EQ(c9[5], "021,021,021,021,021,021,021,021,021,021,021,021,");
    EXPECT_EQ(c9[6], "020,020,020,020,020,020,020,020,020,020,020,020,");
    EXPECT_EQ(c9[7], "007,007,007,007,007,007,007,007,007,007,007,007,");

    EXPECT_EQ(corridor_template_rows(1)[10], "001,001,001,001,008,014,015,009,001,001,001,001,");
    EXPECT_EQ(corridor_template_rows(1)[11], "001,001,001,001,004,007,007,005,001,001,001,001,");

    EXPECT_EQ(room_template_rows(1)[0], "002,006,006,006,012,018,019,013,006,006,006,003,");
    EXPECT_EQ(room_template_rows(3)[10], "008,014,020,020,020,025,024,020,020,020,015,009,");
    EXPECT_EQ(room_template_rows(3)[11], "004,007,007,007,010,018,019,011,007,007,007,005,");
    // These are the rooms that open west, other than room 4. Tile 23 at column 1 follows from the
    // wall at (0, 4), up and to the left. Room 4 has 1 in that place, as the next line pins down.
    for (int n : {7, 9, 10, 12, 13, 14, 15}) EXPECT_EQ(room_template_rows(n)[5].substr(0, 8), "021,023,") << n;
    EXPECT_EQ(room_template_rows(4)[5], "021,001,001,001,001,001,001,001,001,001,019,009,");
    EXPECT_EQ(room_template_rows(15)[5], "021,023,001,001,001,001,001,001,001,001,022,021,");
}

// Each cell is chosen so that swapping column and row would show. Corridor 1 has 18 at (5, 0) but
// 1 at (0, 5), and room 1 has 3 at (11, 0) but 4 at (0, 11).
TEST(BlockTemplate, FieldsFillTheGridRowByRowFromTheLeft) {
    const block_template c1 = template_of(set_kind::corridor, 1);
    EXPECT_EQ(c1.at(5, 0), 18);
    EXPECT_EQ(c1.at(4, 11), 4);
    EXPECT_EQ(c1.at(7, 11), 5);
    const block_template r1 = template_of(set_kind::room, 1);
    EXPECT_EQ(r1.at(0, 0), 2);
    EXPECT_EQ(r1.at(11, 0), 3);
    EXPECT_EQ(r1.at(0, 11), 4);
}

// Builds the expected grid from the openings alone, without reading the rows, so a wrong digit in
// a row shows as one failing cell. Number 16 is left out because its floor numbers follow another
// pattern.
TEST(BlockTemplate, TemplatesOneToFifteenFollowTheTileRule) {
    for (set_kind kind : {set_kind::corridor, set_kind::room})
        for (int n = 1; n <= 15; ++n) {
            block_template expected = by_tile_rule(open_cells(kind, n));
            // The one cell where the game departs from the rule.
            if (kind == set_kind::room && n == 4) {
                // Confirms that the rule really gives 23 here before the expectation is
                // overwritten, so the exception can't outlive a change to the rule unnoticed.
                EXPECT_EQ(expected.at(1, 5), 23);
                expected.tiles[5][1] = 1;
            }
            const block_template actual = template_of(kind, n);
            for (int y = 0; y < 12; ++y)
                for (int x = 0; x < 12; ++x)
                    EXPECT_EQ(actual.at(x, y), expected.at(x, y))
                        << name_of(kind) << " " << n << " at (" << x << ", " << y << ")";
        }
}

TEST(BlockTemplate, TemplateZeroIsPlainFloorInBothSets) {
    for (set_kind kind : {set_kind::corridor, set_kind::room}) {
        const block_template t = template_of(kind, 0);
        for (const auto& row : t.tiles)
            for (int tile : row) EXPECT_EQ(tile, 1) << name_of(kind);
    }
}

TEST(BlockTemplate, SecondFourWayTemplateKeepsTheWallsAndChangesOnlyFloor) {
    for (set_kind kind : {set_kind::corridor, set_kind::room}) {
        const block_template t15 = template_of(kind, 15), t16 = template_of(kind, 16);
        // Blocks 15 and 16 open on the same four sides, so one set of open cells serves both
        // templates.
        const std::set<cell> open = open_cells(kind, 15);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x) {
                SCOPED_TRACE(std::string(name_of(kind)) + " (" + std::to_string(x) + ", " + std::to_string(y) + ")");
                if (open.count({x, y})) {
                    // Open cells may change number but must still be floor: 14 to 25, or plain 1.
                    EXPECT_TRUE(is_wall_side_floor(t16.at(x, y)) || t16.at(x, y) == 1);
                } else {
                    EXPECT_EQ(t16.at(x, y), t15.at(x, y));   // walls and blank ground unchanged
                }
            }
    }
    // The room's floor is four quarters, split after column 5 and row 5.
    const block_template room = template_of(set_kind::room, 16);
    for (const cell& c : open_cells(set_kind::room, 15)) {
        const auto [x, y] = c;
        // For example (5, 5) is 16, (6, 5) is 17, (5, 6) is 14 and (6, 6) is 15. The gaps in the
        // ring follow the same split, so (5, 0) is 16 and (6, 0) is 17.
        int quarter = x <= 5 ? (y <= 5 ? 16 : 14) : (y <= 5 ? 17 : 15);
        if (x == 1 && y >= 2 && y <= 4) quarter = 18;
        EXPECT_EQ(room.at(x, y), quarter) << "(" << x << ", " << y << ")";
    }
}

// Neighbouring blocks join only if their openings sit at the same positions with walls on both
// sides, so this checks the four edges of each template against block_opens.
TEST(BlockTemplate, OpenEdgesOpenAtCellsFiveAndSixBetweenWallsAtFourAndSeven) {
    for (set_kind kind : {set_kind::corridor, set_kind::room})
        for (int n = 0; n < block_number_count; ++n) {
            const block_template t = template_of(kind, n);
            int open_count = 0;
            for (block_side side : all_sides) {
                SCOPED_TRACE(std::string(name_of(kind)) + " " + std::to_string(n) + " side " +
                             std::to_string(static_cast<int>(side)));
                const edge_cells edge{side};
                auto tile = [&](int i) { return t.at(edge.at(i).first, edge.at(i).second); };
                if (block_opens(n, side)) {
                    ++open_count;
                    EXPECT_TRUE(is_wall_side_floor(tile(5)));
                    EXPECT_TRUE(is_wall_side_floor(tile(6)));
                    EXPECT_TRUE(is_wall_tile(tile(4)));
                    EXPECT_TRUE(is_wall_tile(tile(7)));
                    continue;
                }
                // A closed side must show no walkable edge tile, or a passage would lead into a
                // neighbour that has no opening there.
                for (int i = 0; i < 12; ++i) EXPECT_FALSE(is_wall_side_floor(tile(i))) << i;
                if (n == 0) {
                    for (int i = 0; i < 12; ++i) EXPECT_EQ(tile(i), 1) << i;
                } else if (kind == set_kind::room) {
                    for (int i = 0; i < 12; ++i) EXPECT_TRUE(is_wall_tile(tile(i))) << i;
                } else {
                    // A dead end's lane ends in a wall on the edge facing its opening.
                    const bool end_wall = block_opens(n, opposite(side)) && n <= 4;
                    for (int i = 0; i < 12; ++i) {
                        if (end_wall && i >= 4 && i <= 7) EXPECT_TRUE(is_wall_tile(tile(i))) << i;
                        else EXPECT_EQ(tile(i), 1) << i;
                    }
                }
            }
            // Block numbers are grouped by how many sides they open: 0 none, 1 to 4 one, 5 to 10
            // two, 11 to 14 three, 15 and 16 four.
            EXPECT_EQ(open_count, n == 0 ? 0 : n <= 4 ? 1 : n <= 10 ? 2 : n <= 14 ? 3 : 4) << name_of(kind) << " " << n;
        }
}

TEST(BlockTemplate, CentreTileIsFloorInEveryTemplate) {
    // The number at (5, 5) varies, such as 1 in template 0, 18 in corridor 1 and 23 in corridor
    // 15, so the check goes through the cell code and not the tile.
    for (set_kind kind : {set_kind::corridor, set_kind::room})
        for (int n = 0; n < block_number_count; ++n)
            EXPECT_EQ(cell_code_for_tile(template_of(kind, n).at(5, 5)), cell_floor) << name_of(kind) << " " << n;
}

TEST(BlockTemplateRows, ABlockNumberOutsideTheSetsGivesTemplateZeroAndSaysSo) {
    // Must exist before the lookups below, since they write the messages it is asked about.
    ConsoleCapture console;
    // Compares addresses: the fallback is template 0's own rows, not an equal copy. 17 and -1 lie
    // just outside the valid range at each end.
    EXPECT_EQ(&corridor_template_rows(17), &corridor_template_rows(0));
    EXPECT_EQ(&room_template_rows(-1), &room_template_rows(0));
    EXPECT_TRUE(console.saw("no template for block number 17"));
    EXPECT_TRUE(console.saw("no template for block number -1"));
}

TEST(BlockSides, EachBlockNumberOpensOnItsSetOfSides) {
    // Indexed by block number. The letters are searched one by one, so their order within a text
    // doesn't matter, and 15 and 16 share the same sides.
    const char* sides[block_number_count] = {"",    "N",   "E",   "S",   "W",   "NE",  "NS",  "NW",  "ES",
                                             "EW",  "SW",  "NES", "NEW", "NSW", "ESW", "NESW", "NESW"};
    for (int n = 0; n < block_number_count; ++n) {
        const std::string s = sides[n];
        EXPECT_EQ(block_opens(n, block_side::north), s.find('N') != std::string::npos) << n;
        EXPECT_EQ(block_opens(n, block_side::east), s.find('E') != std::string::npos) << n;
        EXPECT_EQ(block_opens(n, block_side::south), s.find('S') != std::string::npos) << n;
        EXPECT_EQ(block_opens(n, block_side::west), s.find('W') != std::string::npos) << n;
    }
    // Numbers outside the range open nowhere, which agrees with the rows falling back to template
    // 0.
    for (block_side side : all_sides) {
        EXPECT_FALSE(block_opens(-1, side));
        EXPECT_FALSE(block_opens(17, side));
    }
}
