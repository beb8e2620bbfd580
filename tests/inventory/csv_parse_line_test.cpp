/*
 * Checks how one CSV line is split into fields, first as plain strings over a table of cases, then
 * as a runtime list. The table compares whole vectors, so a missing or extra empty field fails a
 * case. The list form hands back a list id, which the test destroys once its entries are checked.
 */
#include "inventory/csv_parse_line.h"

#include <gtest/gtest.h>

#include "runtime/console_capture.h"
#include "runtime/ds_list.h"

namespace {

struct line_case {
    std::string line;
    std::vector<std::string> fields;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// line_case; a failing case then shows its line.
void PrintTo(const line_case& c, std::ostream* os) { *os << "\"" << c.line << "\""; }

class CsvParseLine : public ::testing::TestWithParam<line_case> {};
TEST_P(CsvParseLine, Table) { EXPECT_EQ(csv_parse_fields(GetParam().line, ','), GetParam().fields); }
// An empty field counts at the start or in the middle, but a trailing comma adds none: "a,b,"
// gives two fields.
INSTANTIATE_TEST_SUITE_P(Cases, CsvParseLine,
                         ::testing::Values(line_case{"a,b,c", {"a", "b", "c"}},
                                           line_case{"a,,b", {"a", "", "b"}},
                                           line_case{",a", {"", "a"}},
                                           line_case{"a,b,", {"a", "b"}},
                                           line_case{"", {}},
                                           line_case{"a, b", {"a", " b"}},
                                           line_case{"\"x,y\",z", {"x,y", "z"}},
                                           line_case{"\"\"\"hi\"\"\"", {"\"hi\""}},
                                           line_case{"\"open", {"ope"}},
                                           line_case{"\"\",a", {"", "a"}},
                                           line_case{"a\"b,c", {"a\"b", "c"}}));

}  // namespace

namespace {

TEST(CsvParseLineList, FieldsAsTextsOrAsNumbers) {
    // As text, 07 keeps its leading zero.
    const int texts = csv_parse_line("\"a,b\",07,x", ',');
    ASSERT_EQ(gm::ds_list_size(texts), 3);
    EXPECT_EQ(gm::ds_list_find_value(texts, 0), gm::Value("a,b"));
    EXPECT_EQ(gm::ds_list_find_value(texts, 1), gm::Value("07"));
    gm::ds_list_destroy(texts);

    ConsoleCapture console;
    const int numbers = csv_parse_line("1,2.5,x", ',', 1);
    EXPECT_EQ(gm::ds_list_find_value(numbers, 0), gm::Value(1));
    EXPECT_EQ(gm::ds_list_find_value(numbers, 1), gm::Value(2.5));
    EXPECT_EQ(gm::ds_list_find_value(numbers, 2), gm::Value(0));   // reported, counts as 0
    EXPECT_EQ(console.count(), 1u);
    gm::ds_list_destroy(numbers);
}

}  // namespace
