// Saves that no bag of the game writes: nested values in a unique item, slots with an empty
// key, numbers no item record holds, and a disc too full to take the save.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "inventory/inventory_save_file.h"
#include "runtime/console_capture.h"
#include "runtime/ds_grid.h"
#include "runtime/ds_list.h"
#include "slot_world.h"

namespace {

// A save of two slots whose second one holds a unique helmet with `data_more` among its fields.
std::string save_with_unique(const std::string& data_more) {
    return R"({"max_size":2,"size":1,"items":[{"key":"","amount":0},)"
           R"({"key":"armor_iron_helmet_mine","amount":1,"data":{"key":"armor_iron_helmet_mine",)"
           R"("base_key":"armor_iron_helmet","unique":1,"name":"My Helmet","stack_size":1,"image":1)" +
           data_more + "}}]}";
}

class SaveFileFaults : public SlotWorld {};

TEST_F(SaveFileFaults, ANestedValueInAUniqueItemRefusesTheFileNamingSlotAndField) {
    struct nested_case {
        const char* more;
        const char* said;
    };
    const nested_case cases[] = {
        {R"(,"enchantments":{"fire":3})", "slot 1 has \"data\" whose field \"enchantments\" nests an object"},
        {R"(,"runes":[1,2,{"deep":[]}])", "slot 1 has \"data\" whose field \"runes\" nests an array"},
    };
    for (const nested_case& c : cases) {
        SCOPED_TRACE(c.more);
        const int live = gm::ds_live_total();
        ConsoleCapture console;
        EXPECT_EQ(ex_inv_read(save_with_unique(c.more)), -1);
        EXPECT_TRUE(console.saw(c.said)) << (console.count() ? console.lines()[0] : "(nothing)");
        EXPECT_TRUE(console.saw("the file is not read"));
        EXPECT_EQ(gm::ds_live_total(), live);   // the decoded text went, nothing kept of it
    }
    // Without the nested field the same save reads, the helmet whole.
    const int read = ex_inv_read(save_with_unique(""));
    ASSERT_GE(read, 0);
    EXPECT_EQ(key_at(read, 1), "armor_iron_helmet_mine");
    EXPECT_EQ(gm::ds_map_find_value(gm::to_real(ex_inv_get_item(read, 1)).to_int(), "name"), gm::Value("My Helmet"));
    ex_inv_destroy(read);
}

TEST_F(SaveFileFaults, ASlotWithAnEmptyKeyAndAnAmountIsRefusedAloud) {
    ConsoleCapture console;
    const int read = ex_inv_read(R"({"max_size":3,"size":2,"items":[{"key":"","amount":5},)"
                                 R"({"key":"food_bread","amount":4},{"key":"","amount":0}]})");
    ASSERT_GE(read, 0);
    EXPECT_EQ(key_at(read, 0), "");
    EXPECT_EQ(amount_at(read, 0), 0);
    EXPECT_EQ(ex_inv_get_item(read, 0), gm::Value(-1));
    EXPECT_EQ(key_at(read, 1), "food_bread");
    EXPECT_EQ(amount_at(read, 1), 4);
    EXPECT_TRUE(console.saw("slot 0 has an empty \"key\" with an amount of 5; refused"));
    EXPECT_FALSE(console.saw("slot 2"));   // an empty slot as the writer writes it is no fault
    EXPECT_EQ(size_of(read), 1);
    ex_inv_destroy(read);
}

TEST_F(SaveFileFaults, NumbersNoItemRecordHoldsLeaveTheirSlotEmptyAloud) {
    const char* numbers[] = {"1e308", "-1e308", "2147483648", "-2147483649"};
    for (const char* number : numbers) {
        for (const char* field : {"image", "stack_size", "defense"}) {
            SCOPED_TRACE(std::string(field) + " " + number);
            ConsoleCapture console;
            const int read = ex_inv_read(save_with_unique(std::string(",\"") + field + "\":" + number));
            ASSERT_GE(read, 0);
            EXPECT_EQ(ex_inv_get_item(read, 1), gm::Value(-1));
            EXPECT_TRUE(console.saw(std::string("slot 1 has \"data\" whose field \"") + field + "\" holds"))
                << (console.count() ? console.lines()[0] : "(nothing)");
            ex_inv_destroy(read);
        }
    }
    // Past what a double holds the text is no JSON at all.
    ConsoleCapture console;
    EXPECT_EQ(ex_inv_read(save_with_unique(",\"image\":1e309")), -1);
    EXPECT_TRUE(console.saw("the text is not JSON"));
}

TEST_F(SaveFileFaults, AFullDiscKeepsTheOldSaveByteForByte) {
    const std::string path = folders_.outside("bag.inv");
    const int bag = ex_inv_create(3);
    ex_inv_add_slot(bag, "food_bread", 4, 0);
    ASSERT_TRUE(ex_inv_save_file(path, bag));
    const std::string old_save = TempFolders::get(path);
    ex_inv_add_slot(bag, "potion_health", 3, 1);
    constexpr int reported = 3, kept_quiet = 4, claimed_success = 5;
    const pid_t pid = ::fork();
    if (pid == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{16, 16};   // the disc takes 16 bytes more and then is full
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ConsoleCapture console;
        if (ex_inv_save_file(path, bag)) _exit(claimed_success);
        _exit(console.saw("could not be written (write: ") && console.saw("not saved") ? reported : kept_quiet);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), reported);
    EXPECT_EQ(TempFolders::get(path), old_save);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(path).parent_path()))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"bag.inv", "program", "save"}));
    ex_inv_destroy(bag);
}

}  // namespace
