/*
 * Tests the step from table text to records, first on lines given in memory and then on the tables
 * shipped with the game. The first line names the columns, the second gives their types, and each
 * later non-empty line becomes a record. Problems are reported on standard output without stopping
 * the load, so the tests capture that output to check it or keep it out of the test log.
 */
#include "inventory/item_file.h"

#include <gtest/gtest.h>

#include "startup/global_store.h"

namespace {

using gm::real;

const std::vector<std::string> data_tables = {"inv_armor.csv", "inv_food.csv", "inv_potions.csv",
                                              "inv_weapons.csv"};

TEST(ItemFile, RealColumnsHoldNumbersOthersText) {
    auto contents = parse_item_file("t.csv", {"key,name,stack_size,note", "string,string,real,real",
                                               "food_bread,Bread,20,7", "food_odd,Odd,5"});
    ASSERT_EQ(contents.records.size(), 2u);
    const auto& bread = contents.records[0];
    EXPECT_EQ(*bread.find("key"), gm::Value("food_bread"));
    EXPECT_EQ(*bread.find("stack_size"), gm::Value(20));
    // Neither unique nor base_key is a column here; the parser adds them, with base_key equal to
    // the record's own key.
    EXPECT_EQ(*bread.find("unique"), gm::Value(0));
    EXPECT_EQ(*bread.find("base_key"), gm::Value("food_bread"));
    EXPECT_EQ(contents.records[1].find("note"), nullptr);   // a short line lacks the column
    EXPECT_EQ(contents.first_fields, (std::vector<std::string>{"food_bread", "food_odd"}));
}

TEST(ItemFile, HeaderOnlyAddsNothingAndEmptyLinesAreSkipped) {
    EXPECT_TRUE(parse_item_file("t.csv", {"key,name", "string,string"}).records.empty());
    // Of the three lines after the type line two are empty, leaving only the record "a".
    EXPECT_EQ(parse_item_file("t.csv", {"key", "string", "", "a", ""}).records.size(), 1u);
}

TEST(ItemFile, NonNumberInARealColumnIsReportedAndCountsAsZero) {
    testing::internal::CaptureStdout();
    auto contents = parse_item_file("bad.csv", {"key,stack_size", "string,real", "x,lots"});
    std::string console = testing::internal::GetCapturedStdout();
    EXPECT_EQ(*contents.records[0].find("stack_size"), gm::Value(0));
    EXPECT_NE(console.find("lots"), std::string::npos);
}

TEST(ItemFile, ShippedTablesLoadWithNumericColumns) {
    std::vector<std::string> names = data_tables;
    names.insert(names.end(), std::begin(startup_item_files), std::end(startup_item_files));
    testing::internal::CaptureStdout();
    auto files = read_item_files(names);
    std::string console = testing::internal::GetCapturedStdout();
    // A missing table or a non-number in a real column would print something, so empty output
    // means that neither occurred.
    EXPECT_EQ(console, "");
    // A missing table gets no entry in the result, so names[f] matches files[f] only while both
    // sizes agree.
    ASSERT_EQ(files.size(), names.size());
    for (std::size_t f = 0; f < files.size(); ++f) {
        ASSERT_FALSE(files[f].records.empty()) << names[f];
        for (const auto& record : files[f].records) {
            for (const char* column : {"stack_size", "image"}) {
                const gm::Value* v = record.find(column);
                ASSERT_NE(v, nullptr) << names[f] << " " << column;
                EXPECT_TRUE(v->is_real()) << names[f] << " " << column;
            }
            EXPECT_TRUE(record.find("sprite")->is_string());
        }
    }
}

// Every key that the recipes and the equipment rules name, with the category they test.
TEST(ItemFile, ShippedTablesHoldTheRecipeAndEquipmentItems) {
    testing::internal::CaptureStdout();
    auto files = read_item_files(data_tables);
    testing::internal::GetCapturedStdout();
    // The map points into the records held by files, so files must stay alive and unchanged while
    // it is used. Should a key occur twice, the later record replaces the earlier one.
    std::map<std::string, const item_record_entries*> by_key;
    for (const auto& file : files)
        for (const auto& record : file.records)
            by_key[record.find("key")->as_string()] = &record;
    for (const char* key : {"weapon_iron_sword", "weapon_fire_arrow", "weapon_flame_sword", "food_cheese",
                            "food_bread", "food_carrot", "food_fish", "potion_health", "potion_mana",
                            "potion_stamina"})
        ASSERT_TRUE(by_key.count(key)) << key;
    std::map<std::string, int> categories;
    for (const auto& [key, record] : by_key) {
        // rfind with position 0 can match only at the start, which makes this a prefix test.
        if (key.rfind("armor_", 0) != 0) continue;
        categories[record->find("category")->as_string()]++;
        EXPECT_TRUE(record->find("defense")->is_real()) << key;
    }
    // Indexing a category that was never counted inserts 0, which then fails the check under that
    // category's name.
    for (const char* category : {"helmet", "cuirass", "boots", "shield"}) EXPECT_GE(categories[category], 1) << category;
    // Both keys were asserted above; for an absent key the index would insert a null pointer and
    // dereference it.
    EXPECT_LT(by_key["weapon_iron_sword"]->find("stack_size")->as_real(),
              by_key["weapon_fire_arrow"]->find("stack_size")->as_real());
}

TEST(ItemFile, EveryTableMissingIsOneLineEachAndNothingLoads) {
    const std::vector<std::string> missing = {"gone_armor.csv", "gone_food.csv", "gone_potions.csv",
                                              "gone_weapons.csv", "gone_keys.csv"};
    testing::internal::CaptureStdout();
    auto files = read_item_files(missing);
    std::string console = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(files.empty());
    // Five names and five line ends: one line per missing table and no summary after them.
    EXPECT_EQ(std::count(console.begin(), console.end(), '\n'), 5);
    for (const auto& name : missing) EXPECT_NE(console.find(name), std::string::npos) << name;
}

TEST(ItemFile, MissingTableDoesNotStopTheOthers) {
    testing::internal::CaptureStdout();
    auto files = read_item_files({"gone.csv", "inv_food.csv"});
    testing::internal::GetCapturedStdout();
    // Only the table that exists is returned, so inv_food.csv is at index 0 although it was named
    // second.
    ASSERT_EQ(files.size(), 1u);
    EXPECT_FALSE(files[0].records.empty());
}

}  // namespace
