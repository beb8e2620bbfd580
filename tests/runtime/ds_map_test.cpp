/*
 * Exercises maps from plain lookups up to nested ownership. The early tests cover key matching,
 * insertion order and copying; the later ones track which structures die with a map by comparing
 * live counts and probing handles after a destroy. Storing a child through the add_map, add_list
 * or mark_as_map calls makes the container its owner, and deleting or overwriting that entry ends
 * the ownership.
 */
#include <gtest/gtest.h>

#include "console_capture.h"
#include "runtime/ds.h"
#include "runtime/ds_list.h"
#include "runtime/ds_map.h"

using gm::Value;

namespace {

class MapTest : public ::testing::Test {
protected:
    void SetUp() override { map = gm::ds_map_create(); }
    void TearDown() override {
        // Several tests destroy the map themselves to watch what is freed with it, so the handle
        // may already be gone here.
        if (gm::ds_map_exists(map)) gm::ds_map_destroy(map);
    }
    // Lists the keys in iteration order, with a space after each, so an order can be compared as
    // one string.
    std::string keys() const {
        std::string out;
        // The walk has no cursor: the current key is handed back to find the following one, and an
        // undefined result marks the end. An empty map gives undefined at once and so an empty
        // string.
        for (Value k = gm::ds_map_find_first(map); !k.is_undefined();
             k = gm::ds_map_find_next(map, k)) {
            out += gm::string(k) + " ";
        }
        return out;
    }
    int map = -1;
};

TEST_F(MapTest, AddKeepsTheOldValueSetAndReplaceOverwrite) {
    EXPECT_TRUE(gm::ds_map_add(map, "hp", 10));
    EXPECT_FALSE(gm::ds_map_add(map, "hp", 99));
    EXPECT_TRUE(gm::ds_map_find_value(map, "hp") == 10);
    gm::ds_map_set(map, "hp", 20);
    EXPECT_TRUE(gm::ds_map_find_value(map, "hp") == 20);
    EXPECT_TRUE(gm::ds_map_replace(map, "hp", 30));
    // Replace returns false for an absent key but still stores the entry, as the lookup of "mp"
    // and the size of 2 show below.
    EXPECT_FALSE(gm::ds_map_replace(map, "mp", 5));
    EXPECT_TRUE(gm::ds_map_find_value(map, "hp") == 30);
    EXPECT_TRUE(gm::ds_map_find_value(map, "mp") == 5);
    EXPECT_EQ(gm::ds_map_size(map), 2);
}

TEST_F(MapTest, KeysMatchExactly) {
    gm::ds_map_set(map, 1, "number one");
    gm::ds_map_set(map, "1", "text one");
    gm::ds_map_set(map, 0.0, "zero");
    struct { Value key; std::string found; } cases[] = {
        {1, "number one"}, {1.0, "number one"}, {"1", "text one"}, {-0.0, "zero"},
        {1.000001, "undefined"},   // no tolerance for keys
        {"1 ", "undefined"}, {2, "undefined"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(gm::string(gm::ds_map_find_value(map, c.key)), c.found) << gm::string(c.key);
    }
    EXPECT_TRUE(gm::ds_map_key_exists(map, "1"));
    EXPECT_FALSE(gm::ds_map_key_exists(map, "2"));
}

TEST_F(MapTest, KeysComeBackInTheOrderTheyCameIn) {
    for (const char* k : {"zeta", "alpha", "mid"}) gm::ds_map_add(map, k, 0);
    gm::ds_map_add(map, 7, 0);
    EXPECT_EQ(keys(), "zeta alpha mid 7 ");
    gm::ds_map_delete(map, "alpha");
    gm::ds_map_delete(map, "absent");
    EXPECT_EQ(keys(), "zeta mid 7 ");
    // A key that is not in the map has no successor, so a loop that deletes its current key must
    // fetch the next one first.
    EXPECT_TRUE(gm::ds_map_find_next(map, "absent").is_undefined());
    gm::ds_map_clear(map);
    EXPECT_TRUE(gm::ds_map_find_first(map).is_undefined());
    EXPECT_EQ(gm::ds_map_size(map), 0);
}

TEST_F(MapTest, CopyReplacesTheContentsWithTheSourceEntries) {
    gm::ds_map_add(map, "name", "sword");
    gm::ds_map_add(map, "damage", 4);
    int dup = gm::ds_map_create();
    // The stale entry shows that copying clears the target; merging would leave three entries
    // instead of two.
    gm::ds_map_add(dup, "stale", 1);
    gm::ds_map_copy(dup, map);
    // Changing the copy must not reach the source, which the two lookups below confirm.
    gm::ds_map_set(dup, "name", "renamed");
    EXPECT_EQ(gm::ds_map_find_value(map, "name").as_string(), "sword");
    EXPECT_EQ(gm::ds_map_find_value(dup, "name").as_string(), "renamed");
    EXPECT_FALSE(gm::ds_map_key_exists(dup, "stale"));
    EXPECT_EQ(gm::ds_map_size(dup), 2);
    gm::ds_map_destroy(dup);
}

TEST_F(MapTest, NestedStructuresAreFreedWithTheirOwnerRecursively) {
    int before = gm::ds_live_total();
    int child = gm::ds_map_create();
    int grandchild = gm::ds_list_create();
    int great = gm::ds_map_create();
    // A list entry is added as a plain number first and then marked as a map. Without the mark
    // nothing would tell the list that it owns the structure behind that handle.
    gm::ds_list_add(grandchild, great);
    gm::ds_list_mark_as_map(grandchild, 0);
    gm::ds_map_add_list(child, "items", grandchild);
    gm::ds_map_add_map(map, "child", child);
    EXPECT_TRUE(gm::ds_map_is_map(map, "child"));
    EXPECT_TRUE(gm::ds_map_is_list(child, "items"));
    EXPECT_FALSE(gm::ds_map_is_list(map, "child"));
    EXPECT_TRUE(gm::ds_map_find_value(map, "child") == child);
    // The fixture's map is already counted in before, so the three new structures give before + 3.
    // Destroying the outer map removes all four, which leaves before - 1.
    EXPECT_EQ(gm::ds_live_total(), before + 3);
    gm::ds_map_destroy(map);
    EXPECT_EQ(gm::ds_live_total(), before - 1);   // the fixture's map too
    EXPECT_FALSE(gm::ds_map_exists(child));
    EXPECT_FALSE(gm::ds_list_exists(grandchild));
    EXPECT_FALSE(gm::ds_map_exists(great));
}

TEST_F(MapTest, DeletingOrOverwritingANestedEntryLetsGoWithoutFreeing) {
    int list = gm::ds_list_create();
    int child = gm::ds_map_create();
    gm::ds_map_add_list(map, "items", list);
    gm::ds_map_add_map(map, "data", child);
    // Both entries lose their link to the child in a different way, one by deletion and one by
    // overwriting with -1. The children then outlive the map and the test has to destroy them
    // itself.
    gm::ds_map_delete(map, "items");
    gm::ds_map_set(map, "data", -1);
    gm::ds_map_destroy(map);
    EXPECT_TRUE(gm::ds_list_exists(list));
    EXPECT_TRUE(gm::ds_map_exists(child));
    gm::ds_list_destroy(list);
    gm::ds_map_destroy(child);
}

TEST_F(MapTest, AddMapOnATakenKeyKeepsTheOldRecordAndLeavesTheNewOneToTheCaller) {
    int first = gm::ds_map_create();
    int second = gm::ds_map_create();
    gm::ds_map_add_map(map, "key", first);
    // The key is taken, so this add changes nothing and the map does not become the owner of
    // second. The caller must still destroy it, or it leaks.
    gm::ds_map_add_map(map, "key", second);
    EXPECT_TRUE(gm::ds_map_find_value(map, "key") == first);
    gm::ds_map_destroy(map);
    EXPECT_FALSE(gm::ds_map_exists(first));
    EXPECT_TRUE(gm::ds_map_exists(second));
    gm::ds_map_destroy(second);
}

TEST_F(MapTest, AMapThatOwnsItselfIsFreedOnce) {
    // The map is now its own child. Recursive freeing has to cope with meeting a handle that is
    // already being destroyed, or it would not end.
    gm::ds_map_add_map(map, "self", map);
    int before = gm::ds_map_count();
    gm::ds_map_destroy(map);
    EXPECT_EQ(gm::ds_map_count(), before - 1);
}

TEST(Map, UnusableKeysAndDestroyedHandlesAreReported) {
    int map = gm::ds_map_create();
    ConsoleCapture console;
    // An undefined value cannot be a key: the entry is dropped with one message. That also keeps
    // undefined free to mean the end of a key walk.
    gm::ds_map_set(map, Value(), 1);
    EXPECT_EQ(gm::ds_map_size(map), 0);
    EXPECT_EQ(console.count(), 1u);
    gm::ds_map_destroy(map);
    EXPECT_TRUE(gm::ds_map_find_value(map, "x").is_undefined());
    EXPECT_FALSE(gm::ds_exists(map, gm::ds_type_map));
    // The lookup through the dead handle accounts for the second message; asking ds_exists about
    // it adds none.
    EXPECT_EQ(console.count(), 2u);
}

}  // namespace
