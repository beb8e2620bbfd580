#include "inventory/csv_parse_line.h"

#include <gtest/gtest.h>

namespace {

struct line_case {
    std::string line;
    std::vector<std::string> fields;
};

void PrintTo(const line_case& c, std::ostream* os) { *os << "\"" << c.line << "\""; }

class CsvParseLine : public ::testing::TestWithParam<line_case> {};
TEST_P(CsvParseLine, Table) { EXPECT_EQ(csv_parse_fields(GetParam().line, ','), GetParam().fields); }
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
