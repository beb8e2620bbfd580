/*
 * Checks that an inventory survives being written as text and read back, directly or through a
 * file, and that unusable text or rows are dealt with without leaking structures. A read gives a
 * new inventory id, or -1 with a reason on the console when the text is refused. Smaller damage is
 * repaired row by row and also reported. The tests own the ids they get and destroy them, and
 * several compare the count of live structures before and after.
 */
#include "inventory/inventory_save_file.h"

#include <csignal>

#include "../runtime/console_capture.h"
#include "runtime/atomic_write.h"
#include "runtime/ds_grid.h"
#include "runtime/ds_list.h"
#include "slot_world.h"

namespace {

class SaveFile : public SlotWorld {
protected:
    // A bag whose every slot is used: database items, a unique one, whole stacks.
    static int full_bag() {
        const int bag = ex_inv_create(4);
        ex_inv_add_slot(bag, "food_cheese", 20, 0);
        ex_inv_add_slot(bag, "weapon_iron_sword", 1, 1);
        ex_inv_add_slot(bag, "potion_health", 3, 2);
        ex_inv_add_slot(bag, "armor_iron_helmet", 1, 3);
        // The helmet is made unique before it is renamed. Until then its slot refers to the
        // database's shared record, and the new name would be written there.
        ex_inv_item_set_unique(bag, 3, "armor_iron_helmet_mine");
        gm::ds_map_set(gm::to_real(ex_inv_get_item(bag, 3)).to_int(), "name", "My Helmet");
        return bag;
    }
};

TEST_F(SaveFile, FullBagComesBackWithTheSameSlotsRecordsAndSize) {
    const int bag = full_bag();
    const std::string text = ex_inv_write(bag);
    // The whole save is a single line of text.
    EXPECT_EQ(text.find('\n'), std::string::npos);
    // Writing must leave the live bag as it was: its "items" entry still holds the handle of its
    // slot grid and not something put there for the text.
    EXPECT_EQ(gm::ds_map_find_value(bag, "items"), gm::Value(gm::Handle{gm::handle_kind::ds_grid, static_cast<double>(slot_grid_of(bag))}));
    const int read = ex_inv_read(text);
    ASSERT_GE(read, 0);
    EXPECT_EQ(size_of(read), 4);
    for (int slot = 0; slot < 4; ++slot) {
        EXPECT_EQ(key_at(read, slot), key_at(bag, slot));
        EXPECT_EQ(amount_at(read, slot), amount_at(bag, slot));
        for (int column : {slot_column::slot_index, slot_column::base_key})
            EXPECT_EQ(gm::ds_grid_get(slot_grid_of(read), column, slot), gm::ds_grid_get(slot_grid_of(bag), column, slot));
    }
    // A plain item is not copied on reading; its slot points at the very record the database
    // holds.
    EXPECT_EQ(gm::to_real(ex_inv_get_item(read, 0)).to_int(), record("food_cheese"));   // the database's own
    const int unique = gm::to_real(ex_inv_get_item(read, 3)).to_int();
    // A unique item gets a new record. Sharing the old one would leave the second bag with a freed
    // record once the first is destroyed.
    EXPECT_NE(unique, gm::to_real(ex_inv_get_item(bag, 3)).to_int());
    EXPECT_EQ(gm::ds_map_find_value(unique, "name"), gm::Value("My Helmet"));
    EXPECT_EQ(gm::ds_map_find_value(unique, "unique"), gm::Value(1));
    EXPECT_EQ(gm::ds_map_find_value(unique, "defense"), gm::Value(2));
    ex_inv_destroy(read);
    ex_inv_destroy(bag);
}

TEST_F(SaveFile, EmptyInventoryWritesEmptySlotsWithoutData) {
    const int bag = ex_inv_create(2);
    const int read = ex_inv_read(ex_inv_write(bag));
    ASSERT_GE(read, 0);
    // Compares the two texts instead of the slots, which covers everything the save holds.
    EXPECT_EQ(ex_inv_write(read), ex_inv_write(bag));
    EXPECT_EQ(ex_inv_write(bag).find("data"), std::string::npos);
    ex_inv_destroy(read);
    ex_inv_destroy(bag);
}

TEST_F(SaveFile, TextThatIsNoSaveIsRefusedWithAReason) {
    std::string garbage(1 << 20, '\0');
    // A megabyte of byte values from 0 to 250 made by a fixed formula, so each run refuses the
    // same text; the first byte is 7.
    for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>((i * 131 + 7) % 251);
    // Each text is paired with a word its console message must contain. The last one nests 100000
    // arrays, which has to be refused for its depth without exhausting the stack.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "empty"},
        {"not json at all", "not JSON"},
        {"[1,2,3]", "max_size"},
        {"{\"max_size\":2}", "items"},
        {"{\"max_size\":2,\"items\":{}}", "items"},
        {"{\"max_size\":0,\"items\":[]}", "max_size"},
        {"{\"max_size\":2.5,\"items\":[]}", "max_size"},
        {"{\"max_size\":1e12,\"items\":[]}", "max_size"},
        {"{\"max_size\":\"3\",\"items\":[]}", "max_size"},
        {garbage, "JSON"},
        {"{\"max_size\":1,\"items\":[{\"key\":\"\xff\xfe\",\"amount\":1}]}", "JSON"},
        {std::string(100000, '[') + std::string(100000, ']'), "deep"},
    };
    // Counted before any read, so a refusal that leaves a half-built inventory behind shows up at
    // the end.
    const int live = gm::ds_live_total();
    for (const auto& [text, reason] : cases) {
        ConsoleCapture console;
        EXPECT_EQ(ex_inv_read(text), -1) << reason;
        EXPECT_TRUE(console.saw(reason)) << reason;
    }
    EXPECT_EQ(gm::ds_live_total(), live);
}

TEST_F(SaveFile, RowsThatCannotBeUsedAreReadAsEmptySlotsAndTheSizeRecounted) {
    struct repair_case {
        std::string text;
        const char* reason;
        std::vector<std::string> keys;
        std::vector<double> amounts;
        double size;
    };
    // The "size" in the text is not believed: a save that claims 9 but has one used slot reads as
    // 1, and one that claims 0 with two used slots reads as 2. Missing rows become empty slots,
    // rows beyond max_size are dropped, and amounts above a stack are cut, 500 bread to 20.
    const std::vector<repair_case> cases = {
        {R"({"max_size":2,"size":2,"items":[{"key":"no_such_item","amount":3},{"key":"food_bread","amount":4}]})",
         "no item table", {"", "food_bread"}, {0, 4}, 1},
        {R"({"max_size":3,"size":1,"items":[{"key":"food_bread","amount":4}]})", "the rest left empty",
         {"food_bread", "", ""}, {4, 0, 0}, 1},
        {R"({"max_size":1,"size":0,"items":[{"key":"food_bread","amount":4},{"key":"food_bread","amount":4}]})",
         "dropped", {"food_bread"}, {4}, 1},
        {R"({"max_size":2,"size":9,"items":[{"key":"food_bread","amount":4},{"key":"","amount":0}]})", "recounted",
         {"food_bread", ""}, {4, 0}, 1},
        {R"({"max_size":2,"size":0,"items":[{"key":"food_bread","amount":4},{"key":"food_cheese","amount":1}]})",
         "recounted", {"food_bread", "food_cheese"}, {4, 1}, 2},
        {R"({"max_size":2,"size":1,"items":[{"key":"food_bread","amount":-4},7]})", "left empty", {"", ""}, {0, 0}, 0},
        {R"({"max_size":1,"size":1,"items":[{"key":"x_1","amount":1,"data":5}]})", "no item record", {""}, {0}, 0},
        // More than a stack keeps a full stack: the database's stack size, or a unique record's own.
        {R"({"max_size":1,"size":1,"items":[{"key":"food_bread","amount":500}]})", "cut to 20", {"food_bread"}, {20}, 1},
        {R"({"max_size":1,"size":1,"items":[{"key":"food_bread","amount":21}]})", "cut to 20", {"food_bread"}, {20}, 1},
        {R"({"max_size":1,"size":1,"items":[{"key":"food_bread_mine","amount":9,)"
         R"("data":{"key":"food_bread_mine","base_key":"food_bread","stack_size":5,"unique":1}}]})",
         "cut to 5", {"food_bread_mine"}, {5}, 1},
    };
    for (const repair_case& c : cases) {
        ConsoleCapture console;
        const int read = ex_inv_read(c.text);
        ASSERT_GE(read, 0) << c.text;
        EXPECT_TRUE(console.saw(c.reason)) << c.text;
        std::vector<std::string> keys;
        std::vector<double> amounts;
        for (int i = 0; i < static_cast<int>(c.keys.size()); ++i) {
            keys.push_back(key_at(read, i));
            amounts.push_back(amount_at(read, i));
        }
        EXPECT_EQ(keys, c.keys) << c.text;
        EXPECT_EQ(amounts, c.amounts) << c.text;
        EXPECT_EQ(size_of(read), c.size) << c.text;
        // A slot emptied by the repair must also have no item, which reads as -1; a leftover
        // record id beside an empty key would be inconsistent.
        for (int i = 0; i < static_cast<int>(c.keys.size()); ++i)
            if (c.keys[i].empty()) {
                EXPECT_EQ(ex_inv_get_item(read, i), gm::Value(-1));
            }
        ex_inv_destroy(read);
    }
}

// A slot with "data" holds a unique item even when its record does not say so: the read
// record is the slot's own copy, marked unique, so it is written back with its "data" and freed
// with the bag, and not taken for the database's shared record.
TEST_F(SaveFile, AUniqueItemIsReadAsUniqueWhetherOrNotItsDataSaysSo) {
    // Runs the same save twice, without and with the "unique" entry in the item's data; all checks
    // must hold for both.
    for (const std::string flag : {"", R"(,"unique":1)"}) {
        const std::string text = R"({"max_size":1,"size":1,"items":[{"key":"armor_iron_helmet_mine","amount":1,)"
                                 R"("data":{"key":"armor_iron_helmet_mine","base_key":"armor_iron_helmet",)"
                                 R"("name":"My Helmet","stack_size":1,"defense":2)" + flag + "}}]}";
        const int live = gm::ds_live_total();
        const int read = ex_inv_read(text);
        ASSERT_GE(read, 0) << text;
        const int unique = gm::to_real(ex_inv_get_item(read, 0)).to_int();
        EXPECT_NE(unique, record("armor_iron_helmet")) << text;
        EXPECT_EQ(gm::ds_map_find_value(unique, "unique"), gm::Value(1)) << text;
        EXPECT_EQ(key_at(read, 0), "armor_iron_helmet_mine") << text;
        EXPECT_EQ(gm::ds_grid_get(slot_grid_of(read), slot_column::base_key, 0), gm::Value("armor_iron_helmet")) << text;
        EXPECT_NE(ex_inv_write(read).find(R"("data":{)"), std::string::npos) << text;
        ex_inv_destroy(read);
        // Back to the count before the read, so destroying the bag has also freed the unique
        // item's record.
        EXPECT_EQ(gm::ds_live_total(), live) << text;
    }
}

TEST_F(SaveFile, WritesReplaceTheFileWholeAndFailuresAreReported) {
    const std::string path = folders_.outside("bag.inv");
    const int bag = full_bag();
    ASSERT_TRUE(ex_inv_save_file(path, bag));
    const std::string first = TempFolders::get(path);
    // Changes the bag after the first save, so that the old and the new text differ and the file
    // shows which one it holds.
    ex_inv_remove_slot(bag, -1, 0);
    // Killed between writing the new text and renaming it over the old file.
    gm::set_atomic_write_step_hook([](gm::write_step step, const std::string&) {
        // The hook is called with the step about to be made; killing the process at the rename
        // leaves the new text written but not yet in place.
        if (step == gm::write_step::rename) std::raise(SIGKILL);
        return 0;
    });
    // The save runs in a child process, so the kill ends only the child, and this test goes on to
    // look at the file it left.
    EXPECT_EXIT(ex_inv_save_file(path, bag), testing::KilledBySignal(SIGKILL), "");
    // The hook is still set in this process, where the next save to reach the rename would kill
    // the test itself.
    gm::set_atomic_write_step_hook({});
    EXPECT_EQ(TempFolders::get(path), first);
    const int read = ex_inv_load_file(path);
    ASSERT_GE(read, 0);
    // The cheese was removed from the live bag, so finding it here shows that the old save was
    // read.
    EXPECT_EQ(key_at(read, 0), "food_cheese");
    ex_inv_destroy(read);
    ConsoleCapture console;
    EXPECT_FALSE(ex_inv_save_file(folders_.outside("no_such_folder/bag.inv"), bag));
    EXPECT_TRUE(console.saw("not saved"));
    EXPECT_EQ(ex_inv_load_file(folders_.outside("missing.inv")), -1);
    EXPECT_TRUE(console.saw("cannot read"));
    ex_inv_destroy(bag);
}

TEST_F(SaveFile, LiveStructuresStayFlatOverManyCycles) {
    const std::string path = folders_.outside("cycle.inv");
    int bag = full_bag();
    // Both baselines include the bag itself, which is why they are compared at the end before the
    // last bag is destroyed.
    const int live = gm::ds_live_total();
    const int maps = gm::ds_map_count();
    for (int cycle = 0; cycle < 1000; ++cycle) {
        // What is added is taken out again and sorting only reorders, so the bag still uses 4
        // slots after the last cycle.
        ex_inv_add(bag, "food_bread", 5);
        ex_inv_remove(bag, "food_bread", 5);
        ex_inv_sort(bag, cycle % 2 == 0);
        // Through the file now and then; through the save text otherwise, to stay quick.
        int loaded = -1;
        // Cycles 0, 100 and so on up to 900 go through the file, ten in all.
        if (cycle % 100 == 0) {
            ASSERT_TRUE(ex_inv_save_file(path, bag));
            loaded = ex_inv_load_file(path);
        } else {
            loaded = ex_inv_read(ex_inv_write(bag));
        }
        ASSERT_GE(loaded, 0);
        // The old bag goes only after the new one has loaded, leaving exactly one alive per cycle.
        // A single structure leaked each time would add up to 1000.
        ex_inv_destroy(bag);
        bag = loaded;
    }
    EXPECT_EQ(gm::ds_live_total(), live);
    EXPECT_EQ(gm::ds_map_count(), maps);
    EXPECT_EQ(size_of(bag), 4);
    ex_inv_destroy(bag);
}

}  // namespace
