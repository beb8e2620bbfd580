/*
 * Turns maps and lists held by integer handle into JSON text and back, checking the exact bytes
 * written and the values read. One nested inventory serves both the encoding and the round-trip
 * case. An entry counts as nested data only when it is marked as a map or a list; otherwise its
 * handle is a plain number. Live totals taken before the first create and after the last destroy
 * show that nothing is left behind.
 */
#include <gtest/gtest.h>

#include "console_capture.h"
#include "runtime/ds.h"
#include "runtime/ds_list.h"
#include "runtime/ds_map.h"
#include "runtime/json.h"

using gm::Value;

namespace {

// Builds a saved inventory: plain members, a nested list of slot maps, one with nested data.
int inventory_map() {
    // The caller destroys only the returned root; the list, slots and data nested under it go with
    // it, which the live total in the round trip confirms.
    int root = gm::ds_map_create();
    gm::ds_map_add(root, "max_size", 2);
    gm::ds_map_add(root, "size", 1);
    int items = gm::ds_list_create();
    for (int i = 0; i < 2; ++i) {
        int slot = gm::ds_map_create();
        gm::ds_map_add(slot, "key", i == 0 ? "sword_named" : "");
        gm::ds_map_add(slot, "amount", i == 0 ? 1 : 0);
        if (i == 0) {
            int data = gm::ds_map_create();
            // The bytes C3 BC form one UTF-8 letter that must come out unescaped, while each
            // double quote must gain a backslash.
            gm::ds_map_add(data, "name", "G\xC3\xBCnther's \"blade\"");
            gm::ds_map_add(data, "unique", true);
            gm::ds_map_add(data, "weight", 2.75);
            gm::ds_map_add(data, "note", Value());
            gm::ds_map_add_map(slot, "data", data);
        }
        gm::ds_list_add(items, slot);
        // The add stores just the handle, so the mark has to follow it. The list started empty, so
        // position i is the slot just added.
        gm::ds_list_mark_as_map(items, i);
    }
    gm::ds_map_add_list(root, "items", items);
    return root;
}

TEST(Json, EncodesNestedMapsAndListsOnOneLine) {
    int root = inventory_map();
    EXPECT_EQ(gm::json_encode(root),
              "{\"max_size\":2,\"size\":1,\"items\":[{\"key\":\"sword_named\",\"amount\":1,"
              "\"data\":{\"name\":\"G\xC3\xBCnther's \\\"blade\\\"\",\"unique\":1,"
              "\"weight\":2.75,\"note\":null}},{\"key\":\"\",\"amount\":0}]}");
    gm::ds_map_destroy(root);
}

TEST(Json, WritesWholeNumbersWithoutAFraction) {
    // Here -0.0 loses its sign, and 2147483648.0 is one past the 32-bit int range yet must keep
    // every digit without an exponent.
    struct { Value v; std::string json; } cases[] = {
        {3, "3"}, {3.0, "3"}, {-0.0, "0"}, {-12, "-12"}, {31.25, "31.25"}, {0.1, "0.1"},
        {2147483648.0, "2147483648"}, {"true", "\"true\""}, {Value(), "null"},
    };
    for (const auto& c : cases) {
        int m = gm::ds_map_create();
        gm::ds_map_add(m, "v", c.v);
        EXPECT_EQ(gm::json_encode(m), "{\"v\":" + c.json + "}");
        gm::ds_map_destroy(m);
    }
}

TEST(Json, UnmarkedHandlesAreWrittenAsNumbers) {
    int root = gm::ds_map_create();
    int other = gm::ds_map_create();
    // A plain add makes no owner of root, so both maps are destroyed separately below.
    gm::ds_map_add(root, "ref", other);
    EXPECT_EQ(gm::json_encode(root), "{\"ref\":" + std::to_string(other) + "}");
    gm::ds_map_destroy(root);
    gm::ds_map_destroy(other);
}

TEST(Json, RoundTripOfNestedMapsAndLists) {
    int before = gm::ds_live_total();
    int root = inventory_map();
    std::string text = gm::json_encode(root);
    int back = gm::json_decode(text);
    ASSERT_GE(back, 0);
    EXPECT_EQ(gm::json_encode(back), text);
    EXPECT_TRUE(gm::ds_map_is_list(back, "items"));
    int items = gm::ds_map_find_value(back, "items").as_real().to_int();
    EXPECT_EQ(gm::ds_list_size(items), 2);
    EXPECT_TRUE(gm::ds_list_is_map(items, 0));
    int slot = gm::ds_list_find_value(items, 0).as_real().to_int();
    EXPECT_TRUE(gm::ds_map_is_map(slot, "data"));
    int data = gm::ds_map_find_value(slot, "data").as_real().to_int();
    EXPECT_TRUE(gm::ds_map_find_value(data, "unique") == 1);
    EXPECT_TRUE(gm::ds_map_find_value(data, "note").is_undefined());
    // A null reads back as undefined, so this shows that the key itself was kept.
    EXPECT_TRUE(gm::ds_map_key_exists(data, "note"));
    gm::ds_map_destroy(root);
    gm::ds_map_destroy(back);
    EXPECT_EQ(gm::ds_live_total(), before);
}

TEST(Json, DecodesJsonKindsToRuntimeValues) {
    int m = gm::json_decode(R"({"t":true,"f":false,"n":null,"i":7,"r":-0.5,"s":"x\u00e9",
                                "big":4294967296,"nested":[[1,2],{"k":"v"},"t"]})");
    ASSERT_GE(m, 0);
    EXPECT_TRUE(gm::ds_map_find_value(m, "t") == 1);
    EXPECT_TRUE(gm::ds_map_find_value(m, "f") == 0);
    EXPECT_TRUE(gm::ds_map_find_value(m, "n").is_undefined());
    EXPECT_TRUE(gm::ds_map_find_value(m, "i").is_real());
    EXPECT_TRUE(gm::ds_map_find_value(m, "r") == -0.5);
    EXPECT_EQ(gm::ds_map_find_value(m, "s").as_string(), "x\xC3\xA9");
    EXPECT_EQ(gm::ds_map_find_value(m, "big").as_real().value(), 4294967296.0);
    int nested = gm::ds_map_find_value(m, "nested").as_real().to_int();
    EXPECT_TRUE(gm::ds_list_is_list(nested, 0));
    EXPECT_TRUE(gm::ds_list_is_map(nested, 1));
    EXPECT_FALSE(gm::ds_list_is_map(nested, 2));
    int pair = gm::ds_list_find_value(nested, 0).as_real().to_int();
    EXPECT_TRUE(gm::ds_list_find_value(pair, 1) == 2);
    gm::ds_map_destroy(m);
}

TEST(Json, TopLevelArrayComesBackUnderDefault) {
    int m = gm::json_decode("[1,\"two\",{\"three\":3}]");
    ASSERT_GE(m, 0);
    EXPECT_TRUE(gm::ds_map_is_list(m, "default"));
    EXPECT_EQ(gm::json_encode(m), "{\"default\":[1,\"two\",{\"three\":3}]}");
    gm::ds_map_destroy(m);
}

TEST(Json, BadTextGivesMinusOneAndOneConsoleLine) {
    int before = gm::ds_live_total();
    // A bare number or string is refused although it is valid JSON. The texts that break off early
    // test that half-built structures are freed.
    for (const char* text : {"", "{", "{\"a\":}", "not json", "{\"a\":1} trailing", "42",
                             "\"text\"", "[1,2"}) {
        ConsoleCapture console;
        EXPECT_EQ(gm::json_decode(text), -1) << text;
        EXPECT_EQ(console.count(), 1u) << text;
    }
    EXPECT_EQ(gm::ds_live_total(), before);
}

TEST(Json, ANestedEntryWhoseStructureIsGoneIsWrittenAsNull) {
    int root = gm::ds_map_create();
    int child = gm::ds_map_create();
    gm::ds_map_add_map(root, "child", child);
    gm::ds_map_destroy(child);
    // Capturing starts after the setup, so the one line counted comes from the encoding.
    ConsoleCapture console;
    EXPECT_EQ(gm::json_encode(root), "{\"child\":null}");
    EXPECT_EQ(console.count(), 1u);
    gm::ds_map_destroy(root);
}

}  // namespace
