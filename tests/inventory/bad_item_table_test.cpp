// Damaged item tables: each says what is wrong on the console, naming the file and line, and
// no item is stored wrong.
#include <gtest/gtest.h>

#include "inventory/item_file.h"
#include "runtime/console_capture.h"
#include "runtime/temp_folders.h"

namespace {

const std::string header = "key,name,stack_size\nstring,string,real\n";

// The bytes are a std::string with a length of its own, because one case carries a NUL byte in the
// middle, where a C string would end.
struct BadTable {
    const char* what;
    std::string bytes;
    const char* console_part;               // "" for a table that must read without a line
    std::vector<std::string> keys;          // the items that must come out, in order
};

// A row with a bad number or too few fields keeps its item: the row cut off at "food_app" still
// yields that key. A row with a NUL byte, text that is not UTF-8, an overlong line or too many
// fields is dropped whole, and the row after it must still be read. Where the types row is
// missing, the first item row is taken in its place, so food_bread does not come out and food_egg
// does.
std::vector<BadTable> bad_tables() {
    return {
        {"empty", "", "is empty", {}},
        {"truncated in a row", header + "food_bread,Bread,20\nfood_app", "line 4: has 1 of 3 fields",
         {"food_bread", "food_app"}},
        {"truncated in the header", "key,na", "line 2: the types row is missing", {}},
        {"byte-order mark", "\xEF\xBB\xBF" + header + "food_bread,Bread,20\n", "", {"food_bread"}},
        {"CR-only line ends", "key,name,stack_size\rstring,string,real\rfood_bread,Bread,20\rfood_egg,Egg,6\r",
         "", {"food_bread", "food_egg"}},
        {"CRLF line ends", "key,name,stack_size\r\nstring,string,real\r\nfood_bread,Bread,20\r\n", "",
         {"food_bread"}},
        {"NUL byte", header + "food_bread,Bre" + std::string(1, '\0') + "ad,20\nfood_egg,Egg,6\n",
         "line 3: holds a NUL byte; skipped", {"food_egg"}},
        {"4 MB line", header + std::string(4 << 20, 'x') + "\nfood_egg,Egg,6\n",
         "line 3 is 4194304 characters long", {"food_egg"}},
        {"20,000 fields", header + std::string(20000, ',') + "\nfood_egg,Egg,6\n",
         "line 3 is more than 10000 fields", {"food_egg"}},
        {"missing types row", "key,name,stack_size\nfood_bread,Bread,20\nfood_egg,Egg,6\n",
         "line 2: names no column type", {"food_egg"}},
        {"short types row", "key,name,stack_size\nstring\nfood_egg,Egg,6\n", "line 2: types 1 of 3 columns",
         {"food_egg"}},
        {"1e999", header + "food_bread,Bread,1e999\n", "\"1e999\" in column \"stack_size\" is out of range",
         {"food_bread"}},
        {"not a number", header + "food_bread,Bread,lots\n", "line 3: \"lots\" in column \"stack_size\" is not a number",
         {"food_bread"}},
        {"non-UTF-8", header + "food_cr\xE8me,Cr\xE8me,3\nfood_egg,Egg,6\n", "line 3: is not UTF-8 text",
         {"food_egg"}},
    };
}

TEST(BadItemTable, EachIsReportedAndStoresNoWrongItem) {
    TempFolders folders;
    for (const BadTable& table : bad_tables()) {
        SCOPED_TRACE(table.what);
        TempFolders::put(folders.save("bad.csv"), table.bytes);
        // Made anew for each table, after its file is written, so the count and the lines below
        // belong to this table alone.
        ConsoleCapture console;
        std::vector<item_file_contents> files = read_item_files({"bad.csv"});
        ASSERT_EQ(files.size(), 1u);
        std::vector<std::string> keys;
        for (const item_record_entries& record : files[0].records) {
            keys.push_back(record.find("key")->as_string());
            // Every number stored is a finite number.
            if (const gm::Value* size = record.find("stack_size"); size && size->is_real()) {
                EXPECT_TRUE(std::isfinite(size->as_real().value()));
            }
        }
        EXPECT_EQ(keys, table.keys);
        if (*table.console_part == '\0') {
            // The streamed message is evaluated only when the check fails, and then at least one
            // line exists to index.
            EXPECT_EQ(console.count(), 0u) << console.lines()[0];
        } else {
            EXPECT_TRUE(console.saw(table.console_part)) << (console.count() ? console.lines()[0] : "(nothing)");
            EXPECT_TRUE(console.saw("bad.csv"));
            EXPECT_LE(console.count(), 2u);   // said once, not field by field
        }
    }
}

TEST(BadItemTable, NumbersReadRightAroundTheDamage) {
    TempFolders folders;
    // The escape \xBF ends at the k because k is no hex digit; a column name beginning with a
    // digit or a to f would be swallowed into it, and the literal would have to be split there.
    TempFolders::put(folders.save("t.csv"), "\xEF\xBB\xBFkey,name,stack_size\rstring,string,real\r"
                                            "food_bread,Bread,20\rfood_max,Max,-1e999\r");
    ConsoleCapture console;
    std::vector<item_file_contents> files = read_item_files({"t.csv"});
    // Stops the test on a wrong count, since the checks below index both records.
    ASSERT_EQ(files[0].records.size(), 2u);
    EXPECT_EQ(*files[0].records[0].find("stack_size"), gm::Value(20));
    // Clamped to what an int holds: the number may become a count or a frame.
    EXPECT_EQ(files[0].records[1].find("stack_size")->as_real().value(), -largest_item_number);
}

}  // namespace
