/*
 * Exercises lists through their integer handles: edits by position, searching, sorting, copying,
 * and who frees the maps and lists an entry refers to. An entry holding a handle is a plain number
 * until it is marked; destroying the list then destroys the marked structure too. The ownership
 * tests check this with the exists functions and the count of live structures, and the console
 * capture shows which calls complain.
 */
#include <gtest/gtest.h>

#include "console_capture.h"
#include "runtime/ds.h"
#include "runtime/ds_list.h"
#include "runtime/ds_map.h"

using gm::Value;

namespace {

class ListTest : public ::testing::Test {
protected:
    void SetUp() override { list = gm::ds_list_create(); }
    void TearDown() override {
        if (gm::ds_list_exists(list)) gm::ds_list_destroy(list);
    }
    std::string entries() const {
        // Texts are quoted and numbers are not, so the text '5' and the number 5 look different in
        // the result.
        std::string out;
        for (int i = 0; i < gm::ds_list_size(list); ++i) {
            Value v = gm::ds_list_find_value(list, i);
            out += (v.is_string() ? "'" + v.as_string() + "'" : gm::string(v)) + " ";
        }
        return out;
    }
    void fill(std::initializer_list<Value> values) {
        for (const Value& v : values) gm::ds_list_add(list, v);
    }
    int list = -1;
};

TEST_F(ListTest, EditsByPosition) {
    fill({"a", "b", "c"});
    gm::ds_list_insert(list, 1, 9);
    // The list has four entries after the first insert, so position 4 is its end.
    gm::ds_list_insert(list, 4, "end");      // at the size: appends
    gm::ds_list_insert(list, 9, "never");    // past it: nothing
    EXPECT_EQ(entries(), "'a' 9 'b' 'c' 'end' ");
    gm::ds_list_delete(list, 0);
    gm::ds_list_delete(list, 7);
    gm::ds_list_replace(list, 1, "B");
    gm::ds_list_replace(list, -1, "never");  // an unknown position changes nothing
    gm::ds_list_replace(list, 4, "never");
    EXPECT_EQ(entries(), "9 'B' 'c' 'end' ");
    // Unlike replace, set reaches past the end: from four entries, positions 4 and 5 are filled
    // with 0 and the text goes to 6.
    gm::ds_list_set(list, 6, "far");          // grows with 0
    EXPECT_EQ(entries(), "9 'B' 'c' 'end' 0 0 'far' ");
    EXPECT_TRUE(gm::ds_list_find_value(list, 7).is_undefined());
    EXPECT_TRUE(gm::ds_list_find_value(list, -1).is_undefined());
}

TEST_F(ListTest, FindIndexUsesTheRuntimeComparison) {
    fill({"True", 5, "False", 5.000001, "5"});
    // Numbers match within a small tolerance and the first match wins: 5.000009 finds the 5 at
    // index 1 before the closer 5.000001 at index 3. The text "5" passes over both numbers, and
    // texts must agree in case.
    struct { Value wanted; int index; } cases[] = {
        {"False", 2}, {5.000009, 1}, {"5", 4}, {"true", -1}, {Value(), -1}, {5.1, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(gm::ds_list_find_index(list, c.wanted), c.index);
}

TEST_F(ListTest, SortPutsNumbersBeforeTextsAndTextsByBytes) {
    fill({"b", 10, "B", -2.5, "ab", "", 3, "\xC3\xA9", "a"});
    gm::ds_list_sort(list, true);
    // The empty text leads the texts, capital B comes before small a, and the two-byte letter
    // comes last because its first byte is above the ASCII range.
    EXPECT_EQ(entries(), "-2.50 3 10 '' 'B' 'a' 'ab' 'b' '\xC3\xA9' ");
    gm::ds_list_sort(list, false);
    EXPECT_EQ(entries(), "'\xC3\xA9' 'b' 'ab' 'a' 'B' '' 10 3 -2.50 ");
}

TEST_F(ListTest, ClearSizeEmptyAndCopy) {
    EXPECT_TRUE(gm::ds_list_empty(list));
    fill({1, "two"});
    EXPECT_EQ(gm::ds_list_size(list), 2);
    int other = gm::ds_list_create();
    gm::ds_list_add(other, "old");
    gm::ds_list_copy(other, list);
    gm::ds_list_clear(list);
    EXPECT_TRUE(gm::ds_list_empty(list));
    // The copy replaced "old" instead of adding to it, and clearing the source afterwards leaves
    // the copy its two entries.
    EXPECT_EQ(gm::ds_list_size(other), 2);
    EXPECT_EQ(gm::ds_list_find_value(other, 1).as_string(), "two");
    gm::ds_list_destroy(other);
}

TEST_F(ListTest, MarkedEntriesAreFreedWithTheList) {
    int before = gm::ds_live_total();
    int map = gm::ds_map_create();
    int inner = gm::ds_list_create();
    int kept = gm::ds_map_create();
    fill({map, inner, kept});
    // Marking hands the structure over to the list. The kind of mark matches the kind of
    // structure, since maps and lists are told apart by separate calls.
    gm::ds_list_mark_as_map(list, 0);
    gm::ds_list_mark_as_list(list, 1);
    EXPECT_TRUE(gm::ds_list_is_map(list, 0));
    EXPECT_TRUE(gm::ds_list_is_list(list, 1));
    EXPECT_FALSE(gm::ds_list_is_map(list, 2));
    gm::ds_list_destroy(list);
    EXPECT_FALSE(gm::ds_map_exists(map));
    EXPECT_FALSE(gm::ds_list_exists(inner));
    EXPECT_TRUE(gm::ds_map_exists(kept));   // never marked: still the caller's
    gm::ds_map_destroy(kept);
    // The count was taken with the fixture's list live. Three structures were added and four are
    // gone, which leaves one fewer.
    EXPECT_EQ(gm::ds_live_total(), before - 1);   // the fixture's list is gone too
}

TEST_F(ListTest, ReplacingAMarkedEntryLetsGoWithoutFreeing) {
    int map = gm::ds_map_create();
    fill({map});
    gm::ds_list_mark_as_map(list, 0);
    // The mark goes with the entry it was set on, so the map is the caller's again and has to be
    // destroyed by hand.
    gm::ds_list_replace(list, 0, "plain");
    gm::ds_list_destroy(list);
    EXPECT_TRUE(gm::ds_map_exists(map));
    gm::ds_map_destroy(map);
}

TEST_F(ListTest, AMarkedMapFreedEarlierIsSkipped) {
    int map = gm::ds_map_create();
    fill({map});
    gm::ds_list_mark_as_map(list, 0);
    gm::ds_map_destroy(map);
    // Capturing starts after the map is gone, so a line here could come just from the list trying
    // to free it a second time.
    ConsoleCapture console;
    gm::ds_list_destroy(list);
    EXPECT_TRUE((console.count() == 0));
}

TEST(List, DestroyedHandleIsReported) {
    int list = gm::ds_list_create();
    gm::ds_list_destroy(list);
    ConsoleCapture console;
    gm::ds_list_add(list, 1);
    EXPECT_EQ(gm::ds_list_size(list), 0);
    EXPECT_TRUE(gm::ds_list_find_value(list, 0).is_undefined());
    EXPECT_EQ(gm::ds_list_find_index(list, 1), -1);
    // Add, size, find value and find index write one line each; the exists check below comes after
    // the count.
    EXPECT_EQ(console.count(), 4u);
    EXPECT_FALSE(gm::ds_exists(list, gm::ds_type_list));
}

TEST(List, CreateDestroyPairsLeaveNothingLive) {
    int before = gm::ds_live_total();
    for (int round = 0; round < 3; ++round) {
        int l = gm::ds_list_create();
        gm::ds_list_add(l, round);
        gm::ds_list_destroy(l);
    }
    EXPECT_EQ(gm::ds_live_total(), before);
}

}  // namespace
