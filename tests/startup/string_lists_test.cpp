/*
 * Checks the two scripts that cut a text into a ds_list: split_string refills a list its caller
 * already has, while string_parse makes a new one and hands it over. Both are read back through
 * list_values, and each test destroys the lists it made.
 */
#include "runtime/ds_list.h"
#include "startup/split_string.h"
#include "startup/string_utilities.h"

#include <gtest/gtest.h>

namespace {

std::vector<gm::Value> list_values(int list) {
    std::vector<gm::Value> values;
    for (int i = 0; i < gm::ds_list_size(list); ++i) values.push_back(gm::ds_list_find_value(list, i));
    return values;
}

TEST(SplitStringList, EmptiesTheListThenAppendsThePiecesAsTexts) {
    const int list = gm::ds_list_create();
    gm::ds_list_add(list, "old");
    gm::ds_list_add(list, 7);
    // The closing comma adds no empty piece, and "001" keeps its zeros because pieces stay texts.
    EXPECT_EQ(split_string("001,014,", list), 0);
    EXPECT_EQ(list_values(list), (std::vector<gm::Value>{"001", "014"}));
    // An empty text still leaves one empty piece in the list.
    split_string("", list);
    EXPECT_EQ(list_values(list), (std::vector<gm::Value>{""}));
    gm::ds_list_destroy(list);
}

TEST(StringParseList, NewListOfFieldsOwnedByTheCaller) {
    const int before = gm::ds_list_count();
    const int list = string_parse("a,,b,", ",", 1);
    EXPECT_EQ(list_values(list), (std::vector<gm::Value>{"a", "b"}));
    EXPECT_EQ(gm::ds_list_count(), before + 1);
    gm::ds_list_destroy(list);
    const int kept = string_parse("a,,b,", ",", 0);
    EXPECT_EQ(list_values(kept), (std::vector<gm::Value>{"a", "", "b"}));
    gm::ds_list_destroy(kept);
}

}  // namespace
