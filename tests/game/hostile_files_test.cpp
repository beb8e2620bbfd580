// Hostile files for every reader of outside files: saves, question files, item tables, input
// scripts and tables, with numbers far beyond what any real file holds, put in every place a
// number goes and then mutated at random from a fixed seed. Under the sanitizers (the float
// casts checked too) none may reach undefined behaviour, and each is reported on the console.
// Files larger than any real one are refused unread.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "../inventory/slot_world.h"
#include "inventory/inventory_save_file.h"
#include "inventory/item_file.h"
#include "runtime/console_capture.h"
#include "runtime/ds_grid.h"
#include "runtime/ds_list.h"
#include "runtime/encoding.h"
#include "runtime/files.h"
#include "runtime/ini.h"
#include "runtime/platform/scripted_input.h"
#include "runtime/random.h"
#include "runtime/temp_folders.h"
#include "startup/myglobal_store.h"
#include "startup/object_indices.h"
#include "startup/typed_table.h"
#include "world/obj_drawquestion.h"
#include "world/question_file_texts.h"

namespace {

// Numbers no real file of the game holds: past a double, past an int, past an int64, not a
// number at all.
const std::vector<std::string> hostile_numbers = {
    "1e308", "-1e308", "1e999", "-1e999", "nan", "inf", "-inf", "2147483648", "-2147483649",
    "4294967296", "9223372036854775808", "-9223372036854775809", "18446744073709551616", "1e20",
};

// text with every "{}" replaced by the matching one of values.
std::string filled(const std::string& text, const std::vector<std::string>& values) {
    std::string out;
    size_t value = 0, at = 0;
    for (size_t hole; (hole = text.find("{}", at)) != std::string::npos; at = hole + 2)
        out += text.substr(at, hole - at) + values.at(value++);
    return out + text.substr(at);
}

// For each hole of the template in turn, each hostile number there, the other holes keeping
// their sound value.
template <class Check>
void each_hostile_fill(const std::string& text, const std::vector<std::string>& sound, Check check) {
    for (size_t hole = 0; hole < sound.size(); ++hole)
        for (const std::string& number : hostile_numbers) {
            std::vector<std::string> values = sound;
            values[hole] = number;
            SCOPED_TRACE("hole " + std::to_string(hole) + ": " + number);
            check(filled(text, values));
        }
}

// Mutations of a sound text: a run of digits somewhere replaced by a hostile number, once to
// three times, drawn from a fixed seed so a failure repeats.
std::vector<std::string> mutations(const std::string& sound, int count) {
    std::mt19937 draw(2604);
    std::vector<size_t> digit_runs;
    for (size_t i = 0; i < sound.size(); ++i)
        if (std::isdigit(static_cast<unsigned char>(sound[i])) && (i == 0 || !std::isdigit(static_cast<unsigned char>(sound[i - 1]))))
            digit_runs.push_back(i);
    std::vector<std::string> out;
    for (int m = 0; m < count; ++m) {
        std::string text = sound;
        const int changes = std::uniform_int_distribution<int>(1, 3)(draw);
        for (int c = 0; c < changes; ++c) {
            size_t start = digit_runs[std::uniform_int_distribution<size_t>(0, digit_runs.size() - 1)(draw)];
            start = std::min(start, text.size() - 1);
            size_t end = start;
            while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
            text.replace(start, end - start, hostile_numbers[std::uniform_int_distribution<size_t>(0, hostile_numbers.size() - 1)(draw)]);
        }
        out.push_back(std::move(text));
    }
    return out;
}

std::string first_line(const ConsoleCapture& console) { return console.count() ? console.lines()[0] : "(nothing said)"; }

// A file beyond the size any real one reaches, made sparse so that it costs no disc.
void put_oversized(const std::string& path) {
    TempFolders::put(path, "x");
    std::filesystem::resize_file(path, gm::file_read_limit + 1);
}

class HostileSaves : public SlotWorld {};

TEST_F(HostileSaves, EveryNumberOfASaveIsCheckedAndReported) {
    const std::string save = R"({"max_size":{},"size":{},"items":[{"key":"food_bread","amount":{}},)"
                             R"({"key":"armor_iron_helmet_mine","amount":{},"data":{"key":"armor_iron_helmet_mine",)"
                             R"("base_key":"armor_iron_helmet","unique":{},"stack_size":{},"image":{},"defense":{}}}]})";
    const std::vector<std::string> sound = {"2", "2", "4", "1", "1", "1", "1", "2"};
    const int live = gm::ds_live_total();
    auto check = [this, live](const std::string& text) {
        TempFolders::put(folders_.save("hostile.inv"), text);
        ConsoleCapture console;
        const int read = ex_inv_load_file("hostile.inv");
        EXPECT_TRUE(console.saw("inventory save: ")) << text;
        if (read >= 0) {
            EXPECT_LE(gm::ds_grid_height(slot_grid_of(read)), 10000);
            for (int slot = 0; slot < gm::ds_grid_height(slot_grid_of(read)); ++slot)
                EXPECT_LE(std::fabs(amount_at(read, slot)), largest_item_number);
            const int again = ex_inv_read(ex_inv_write(read));   // what was read writes and reads back
            EXPECT_GE(again, 0);
            if (again >= 0) ex_inv_destroy(again);
            ex_inv_destroy(read);
        }
    };
    each_hostile_fill(save, sound, check);
    for (const std::string& text : mutations(filled(save, sound), 200)) check(text);
    EXPECT_EQ(gm::ds_live_total(), live);   // nothing of a refused or read file stays behind
}

TEST(HostileNumbers, ItemTablesClampEveryNumberIntoWhatAnIntHolds) {
    TempFolders folders;
    const std::string table = "key,name,stack_size,category,defense,sprite,image\n"
                              "string,string,real,string,real,string,real\n"
                              "food_cheese,Cheese,{},,{},spr_inv_items,{}\n";
    auto check = [&folders](const std::string& text) {
        TempFolders::put(folders.save("hostile.csv"), text);
        ConsoleCapture console;
        const std::vector<item_file_contents> files = read_item_files({"hostile.csv"});
        ASSERT_EQ(files.size(), 1u);
        ASSERT_EQ(files[0].records.size(), 1u);
        for (const auto& [column, value] : files[0].records[0].entries)
            if (value.is_real()) {
                EXPECT_LE(std::fabs(value.as_real().value()), largest_item_number) << column;
            }
        EXPECT_TRUE(console.saw("Item table hostile.csv line 3: ")) << first_line(console);
    };
    each_hostile_fill(table, {"20", "2", "9"}, check);
    for (const std::string& text : mutations(filled(table, {"20", "2", "9"}), 100)) check(text);
}

TEST(HostileNumbers, InputScriptsSkipEveryLineADeviceCannotSend) {
    TempFolders folders;
    const std::string lines[] = {"{} key_down 65",  "0 key_down {}",    "0 mouse {} 10",  "0 mouse 10 {}",
                                 "0 wheel {}",      "0 button_down {}", "0 pad_axis 0 0 {}", "0 pad_axis 0 {} 0.5",
                                 "0 pad_button_down {} 0", "0 focus {}", "{} mouse 1 1"};
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        each_hostile_fill(line, {"3"}, [&folders](const std::string& text) {
            TempFolders::put(folders.save("hostile.txt"), text + "\n");
            ConsoleCapture console;
            gm::InputScript script;
            ASSERT_TRUE(script.load_file(folders.save("hostile.txt")));
            EXPECT_TRUE(script.events().empty()) << text;
            EXPECT_TRUE(console.saw("hostile.txt line 1: ")) << first_line(console);
            for (int frame = 0; frame < 4; ++frame) script.apply(frame);
        });
    }
    const std::string sound = "0 key_down 65\n1 mouse 100 200\n2 pad_connect 0\n3 pad_axis 0 1 0.5\n4 wheel 2\n";
    for (const std::string& text : mutations(sound, 200)) {
        TempFolders::put(folders.save("mutated.txt"), text);
        ConsoleCapture console;
        gm::InputScript script;
        ASSERT_TRUE(script.load_file(folders.save("mutated.txt")));
        EXPECT_LT(script.events().size(), 5u) << text;
        EXPECT_TRUE(console.saw("mutated.txt line ")) << text;
        for (int frame = 0; frame < 6; ++frame) script.apply(frame);
    }
}

// The five question files, the questions list's record replaced by list_text.
class HostileQuestions : public ::testing::Test {
protected:
    HostileQuestions() {
        gm::world().reset();
        gm::random_set_deterministic(true);
        myglobal = myglobal_store{};
        define_question_box();
    }
    ~HostileQuestions() override { gm::world().reset(); }

    // The texts shown by a box read from files whose list `spoilt` has the list text given.
    std::vector<std::string> box_texts(size_t spoilt, const std::string& text) {
        for (size_t l = 0; l < 5; ++l) {
            const std::string list = l == spoilt ? text : list_text({"a" + std::to_string(l), "b" + std::to_string(l)});
            TempFolders::put(folders_.program(file_name(l)), ini_text(l, gm::base64_encode(list)));
        }
        myglobal.dont_display_me = 0;
        gm::instance_create_depth(0, 0, 0, obj_index::obj_drawquestion);
        gm::instance_destroy(obj_index::obj_drawquestion);
        const myglobal_store& g = myglobal;
        return {g.question, g.answer1, g.answer2, g.answer3, g.answer4};
    }

    TempFolders folders_;
};

// A 32-bit number as the list text writes it: little-endian, upper-case hexadecimal.
std::string hex32(uint32_t v) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    for (int i = 0; i < 4; ++i) {
        const uint8_t b = static_cast<uint8_t>(v >> (8 * i));
        out += digits[b >> 4];
        out += digits[b & 0xF];
    }
    return out;
}

TEST_F(HostileQuestions, CountsAndLengthsBeyondTheTextAreRefusedAloud) {
    const std::string warning = "Someone has been tampering with the questions";
    const uint32_t hostile_counts[] = {0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0x10000000, 3};
    for (size_t spoilt : {size_t{0}, size_t{2}}) {
        for (uint32_t count : hostile_counts) {
            for (uint32_t length : {uint32_t{2}, uint32_t{0x7FFFFFFF}, uint32_t{0x80000000}, uint32_t{0xFFFFFFFF}}) {
                if (count == 3 && length == 2) continue;   // the sound shape, with too few entries
                SCOPED_TRACE(std::to_string(spoilt) + ": count " + std::to_string(count) + ", length " + std::to_string(length));
                // Format 302, the count, then one text entry of the given length holding "a0".
                const std::string text = hex32(302) + hex32(count) + hex32(1) + hex32(length) + "6130";
                ConsoleCapture console;
                EXPECT_EQ(box_texts(spoilt, text), std::vector<std::string>(5, warning));
                EXPECT_TRUE(console.saw("ds_list_read: the text is not a valid list")) << first_line(console);
            }
        }
    }
    // Numbers in place of texts are shown as numbers, whatever their size.
    const int list = gm::ds_list_create();
    for (double d : {1e308, -1e308, HUGE_VAL, std::nan(""), 9.3e18}) gm::ds_list_add(list, gm::real(d));
    const std::string numbers = gm::ds_list_write(list);
    gm::ds_list_destroy(list);
    const std::vector<std::string> shown = box_texts(0, numbers);
    EXPECT_EQ(shown.size(), 5u);
}

TEST(HostileNumbers, TablesTooLargeToHoldAreRefused) {
    std::vector<std::string> lines(1000, "1,2,3");
    lines[0] = std::string(10000, 'c');
    for (size_t i = 1; i < lines[0].size(); i += 2) lines[0][i] = ',';
    ConsoleCapture console;
    const typed_table table = typed_table_from_lines(lines, ",", "hostile table");
    EXPECT_EQ(table.height, 0);
    EXPECT_TRUE(console.saw("hostile table: 5000 columns by 1000 lines is more than 4194304 cells"))
        << first_line(console);
}

TEST_F(HostileSaves, FilesLargerThanAnyRealOneAreRefusedUnread) {
    put_oversized(folders_.save("huge.inv"));
    put_oversized(folders_.save("huge.csv"));
    put_oversized(folders_.save("huge_script.txt"));
    put_oversized(folders_.save(file_name(0)));
    const std::string refused = "more than the 16 MB";
    {
        ConsoleCapture console;
        EXPECT_EQ(ex_inv_load_file("huge.inv"), -1);
        EXPECT_TRUE(console.saw(refused)) << first_line(console);
    }
    {
        ConsoleCapture console;
        const std::vector<item_file_contents> files = read_item_files({"huge.csv"});
        EXPECT_TRUE(files.empty() || files[0].records.empty());
        EXPECT_TRUE(console.saw(refused)) << first_line(console);
    }
    {
        ConsoleCapture console;
        gm::InputScript script;
        EXPECT_FALSE(script.load_file(folders_.save("huge_script.txt")));
        EXPECT_TRUE(console.saw(refused)) << first_line(console);
    }
    {
        ConsoleCapture console;
        gm::ini_open(file_name(0));
        EXPECT_EQ(gm::ini_read_string("data", question_file_names[0].key, "none"), "none");
        gm::ini_close();
        EXPECT_TRUE(console.saw(refused)) << first_line(console);
    }
}

}  // namespace
