/*
 * Checks two readers of separated text and the writer that goes with the first. The csv reader
 * keeps cells as text, empty ones included, while the typed reader drops empty fields and turns a
 * column into numbers unless its header starts with a dollar sign. Saving and loading by name both
 * add .csv to the name they are given. The readers print as they work, so the tests capture
 * standard output, either to check it or to keep it out of the test log.
 */
#include "startup/csv_table.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "startup/typed_table.h"

namespace {

using gm::real;
using namespace std::string_literals;

std::optional<csv_rows> load_quietly(const std::vector<std::string>& lines, char separator = ',') {
    // GoogleTest allows one capture of standard output at a time, so each capture has to be
    // fetched before the next begins, even when the text is thrown away.
    testing::internal::CaptureStdout();
    auto rows = csv_load_lines(lines, separator);
    testing::internal::GetCapturedStdout();
    return rows;
}

TEST(CsvLoad, FinalSeparatorAddsNoCellAndAdjacentOnesGiveAnEmptyCell) {
    auto rows = load_quietly({"a,b,c,", "x,,y"});
    ASSERT_TRUE(rows);
    EXPECT_EQ(*rows, (csv_rows{{"a", "b", "c"}, {"x", "", "y"}}));
}

TEST(CsvLoad, EmptyLineIsARowWithoutCellsAndTheNextLineStillMovesOn) {
    auto rows = load_quietly({"a", "", "b"s});
    ASSERT_TRUE(rows);
    EXPECT_EQ(*rows, (csv_rows{{"a"}, {}, {"b"}}));
}

TEST(CsvLoad, NoCellAtAllGivesNothing) {
    EXPECT_FALSE(load_quietly({}).has_value());
    // Lines without cells give an empty optional, not a table of empty rows, so a caller has to
    // test the result before using it.
    EXPECT_FALSE(load_quietly({"", ""}).has_value());
    auto rows = load_quietly({"a", "", ""});   // rows after the last cell are no part of the table
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->size(), 1u);
}

TEST(CsvLoad, CellsStayTextsWithOneTraceLinePerCell) {
    testing::internal::CaptureStdout();
    auto rows = csv_load_lines({"1,2", "007", "x;y"});
    std::string console = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(rows);
    EXPECT_EQ(*rows, (csv_rows{{"1", "2"}, {"007"}, {"x;y"}}));
    // Both indices count from 0, row first, and 007 keeps its zeros because no cell is read as a
    // number.
    EXPECT_EQ(console, "Array[0,0] = 1\nArray[0,1] = 2\nArray[1,0] = 007\nArray[2,0] = x;y\n");
}

TEST(CsvLoad, OtherSeparatorSplitsThereButTheTraceKeepsItsComma) {
    testing::internal::CaptureStdout();
    auto rows = csv_load_lines({"a;b,c"}, ';');
    std::string console = testing::internal::GetCapturedStdout();
    EXPECT_EQ(*rows, (csv_rows{{"a", "b,c"}}));
    EXPECT_EQ(console, "Array[0,0] = a\nArray[0,1] = b,c\n");
}

TEST(CsvSave, WritesPrintedCellsWithoutTheFinalSeparator) {
    // Fractions are written with two decimals, and a row without cells still writes its line
    // break, so the rows after it keep their numbers.
    EXPECT_EQ(csv_save_text({{std::string("knife"), real(5)}, {real(2.5), std::string("a,b")}, {}}),
              "knife,5\n2.50,a,b\n\n");
    EXPECT_EQ(csv_save_text({{std::string("a"), std::string("b")}}, ';'), "a;b\n");
}

TEST(CsvSave, ReadsBackSplittingACellThatHeldTheSeparator) {
    const auto name = (std::filesystem::temp_directory_path() / "vertiloom_csv_round_trip").string();
    // The writer puts no quotes round a cell, so "a,b" and 3 are saved as a,b,3 and come back as
    // three cells.
    csv_save(name, {{std::string("a,b"), real(3)}});
    testing::internal::CaptureStdout();
    auto rows = csv_load(name);
    testing::internal::GetCapturedStdout();
    // Removed before the assertion, which leaves the test when it fails and would leave the file
    // behind.
    std::filesystem::remove(name + ".csv");
    ASSERT_TRUE(rows);
    EXPECT_EQ(*rows, (csv_rows{{"a", "b", "3"}}));
}

TEST(CsvLoad, MissingFileIsReportedAndGivesNothing) {
    testing::internal::CaptureStdout();
    auto rows = csv_load("no_such_table_anywhere");
    std::string console = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(rows.has_value());
    EXPECT_NE(console.find("no_such_table_anywhere.csv"), std::string::npos);
}

typed_table typed_quietly(const std::vector<std::string>& lines, const std::string& separator = ",") {
    testing::internal::CaptureStdout();
    auto table = typed_table_from_lines(lines, separator);
    testing::internal::GetCapturedStdout();
    return table;
}

TEST(TypedTable, DollarColumnsStayTextOthersBecomeNumbers) {
    auto table = typed_quietly({"$name,score", "ann,12.5", "bob,3"});
    EXPECT_EQ(table.width, 2);
    // The header is kept as row 0, dollar sign included, so the height is one more than the number
    // of records.
    EXPECT_EQ(table.height, 3);
    EXPECT_EQ(table.cells[0], (gm::ValueArray{"$name"s, "score"s}));
    EXPECT_EQ(table.cells[1], (gm::ValueArray{"ann"s, real(12.5)}));
    EXPECT_EQ(table.cells[2], (gm::ValueArray{"bob"s, real(3)}));
}

TEST(TypedTable, EmptyFieldsAreDroppedSoLaterFieldsMoveLeft) {
    // Dropping the empty fields leaves $a and b as the header, and x and 7 under them. A blank in
    // the middle of a record would therefore shift its later values into the wrong columns.
    auto table = typed_quietly({",$a,,b,", ",x,7", "only"s});
    EXPECT_EQ(table.width, 2);
    EXPECT_EQ(table.cells[0], (gm::ValueArray{"$a"s, "b"s}));
    EXPECT_EQ(table.cells[1], (gm::ValueArray{"x"s, real(7)}));
    EXPECT_EQ(table.cells[2], (gm::ValueArray{"only"s, real(0)}));   // unfilled stays 0
}

TEST(TypedTable, ReportsEveryNumericFieldAndBadOnesKeepZero) {
    testing::internal::CaptureStdout();
    // The separator here is a string and may be longer than one character. The header has two
    // columns: 1 is stored, oops is reported and leaves its cell at 0, and 9 has no column, so it
    // is reported but not stored.
    auto table = typed_table_from_lines({"n;;m", "1;;oops;;9"}, ";;");
    std::string console = testing::internal::GetCapturedStdout();
    EXPECT_EQ(table.cells[1], (gm::ValueArray{real(1), real(0)}));
    EXPECT_NE(console.find("Value: 1\n"), std::string::npos);
    EXPECT_NE(console.find("Value: oops\n"), std::string::npos);
    EXPECT_NE(console.find("not a number"), std::string::npos);
    EXPECT_NE(console.find("beyond the header"), std::string::npos);   // the 9
}

}  // namespace
