// The question files: what the writer makes, how the game reads them back, and what every
// broken file turns into.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/console.h"
#include "runtime/console_capture.h"
#include "runtime/ds_list.h"
#include "runtime/encoding.h"
#include "runtime/random.h"
#include "runtime/temp_folders.h"
#include "runtime/world.h"
#include "startup/myglobal_store.h"
#include "startup/object_indices.h"
#include "world/obj_drawquestion.h"
#include "world/question_file_names.h"
#include "world/question_file_texts.h"

namespace {

using record = std::vector<std::string>;
// Replaces a single text whose list cannot be read, or all five when the lists do not make one
// sound record. Reads after tampering was noted use other answers beside it.
const std::string warning = "Someone has been tampering with the questions";

// Runs the writer through the shell, with both paths quoted so that spaces in them do no harm and
// with its messages thrown away. The result is the raw status of std::system, not the exit code,
// so callers compare it only with 0.
int run_writer(const std::string& source, const std::string& folder) {
    const std::string command = std::string("\"") + VERTILOOM_QUESTION_WRITER_PROGRAM + "\" \"" + source + "\" \"" +
                                folder + "\" > /dev/null 2>&1";
    return std::system(command.c_str());
}

// Public, so the table of broken files below can spoil a fixture through its lambdas.
class QuestionFiles : public ::testing::Test {
public:
    // Each test starts from a fresh myglobal, because a tampering flag left at 1 would turn every
    // later question into the fixed warning set.
    QuestionFiles() {
        gm::console_set_capture([](const std::string&) {});
        gm::world().reset();
        gm::random_set_deterministic(true);
        myglobal = myglobal_store{};
        define_question_box();
    }
    // Takes the scripted draws away so that they cannot reach the next test. The console capture
    // goes last, which keeps the world reset quiet too.
    ~QuestionFiles() override {
        gm::random_set_scripted({});
        gm::world().reset();
        gm::console_set_capture({});
    }

    // Five lists of three entries, entry i of list l being "l.i".
    void put_valid_files() {
        for (size_t l = 0; l < 5; ++l) put_list(l, {std::to_string(l) + ".0", std::to_string(l) + ".1", std::to_string(l) + ".2"});
    }
    void put_list(size_t list, const std::vector<std::string>& entries) {
        put_value(list, gm::base64_encode(list_text(entries)));
    }
    // Writes the value as it is, without encoding it, so that a case can put an empty or malformed
    // one in the file.
    void put_value(size_t list, const std::string& value) {
        TempFolders::put(folders_.program(file_name(list)), ini_text(list, value));
    }
    void remove_file(size_t list) { std::filesystem::remove(folders_.program(file_name(list))); }

    // A box stands (so the reader works); its own Create read a question already.
    void open_box() {
        myglobal.dont_display_me = 0;
        gm::instance_create_depth(0, 0, 0, obj_index::obj_drawquestion);
    }

    // One read that picks entry `entry` of n: the block draw, then the entry draw.
    record choose(int entry, int n) {
        // The entry draw aims at the middle of the entry's share, which keeps rounding from
        // tipping it into a neighbour: entry 1 of 3 gives 1.5 / 3 = 0.5, and 0.5 * 3 = 1.5 falls
        // to 1. n must be the true length of the question list. A box must stand already, or
        // nothing is read.
        std::deque<double> draws{0.75, (entry + 0.5) / n};
        // The lambda owns its copy of the draws and uses them up in order; after the last one it
        // answers 0.0 instead of reading an empty queue.
        gm::random_set_scripted([draws]() mutable {
            if (draws.empty()) return 0.0;
            const double u = draws.front();
            draws.pop_front();
            return u;
        });
        generate_fresh_question(chooser_);
        gm::random_set_scripted({});
        return shown();
    }
    // The order is that of the five lists, so in a sound read text l comes from list l.
    static record shown() {
        const myglobal_store& g = myglobal;
        return {g.question, g.answer1, g.answer2, g.answer3, g.answer4};
    }

    TempFolders folders_;
    question_chooser chooser_;
};

}  // namespace

TEST_F(QuestionFiles, WriterFilesReadBackEntryByEntry) {
    const std::vector<record> rows = {
        {"Where is Zürich?", "Switzerland", "Austria", "Peru", "Chile"},
        {"東京 is the capital of?", "Japan", "China", "Korea", "Laos"},
        {"A line#break?", "Café", "Thé", "Eau", "Lait"},
    };
    // The CRLF endings matter: the writer has to drop the "\r", or the second line would not count
    // as empty and each last answer would end in it.
    std::string source = "; a comment line\r\n\r\n";
    for (const record& r : rows) source += r[0] + "\t" + r[1] + "\t" + r[2] + "\t" + r[3] + "\t" + r[4] + "\r\n";
    TempFolders::put(folders_.outside("questions.txt"), source);
    ASSERT_EQ(run_writer(folders_.outside("questions.txt"), folders_.program("")), 0);

    // Counted before the box opens, so a list left behind by the box's own first read would show
    // as well as one left by the three reads below.
    const int lists_before = gm::ds_list_count();
    open_box();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(choose(i, 3), rows[static_cast<size_t>(i)]);
        EXPECT_EQ(chooser_.random_question, i);
        EXPECT_EQ(chooser_.size_of_list, 3);
    }
    EXPECT_EQ(myglobal.tampering, 0);
    EXPECT_EQ(gm::ds_list_count(), lists_before);   // every list read was freed
}

// Compares the files byte for byte, so it fails when questions.txt is edited and the files in data
// are not written again.
TEST_F(QuestionFiles, ShippedFilesAreTheirSourceWrittenOut) {
    const std::filesystem::path source = std::filesystem::path(VERTILOOM_SOURCE_DIR) / "tools/question_writer/questions.txt";
    ASSERT_EQ(run_writer(source.string(), folders_.program("")), 0);
    for (size_t l = 0; l < 5; ++l) {
        const std::filesystem::path shipped = std::filesystem::path(VERTILOOM_SOURCE_DIR) / "data" / file_name(l);
        EXPECT_EQ(TempFolders::get(shipped.string()), TempFolders::get(folders_.program(file_name(l)))) << file_name(l);
    }
    std::ifstream in(source);
    std::vector<record> rows;
    // Splits the source without the writer's help, so the rows are a second opinion on it. It cuts
    // at "\n" alone: the source must not have CRLF endings, or the last answer would keep a "\r"
    // that the writer strips and the comparison would fail.
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == ';') continue;
        std::istringstream fields(line);
        record row;
        for (std::string field; std::getline(fields, field, '\t');) row.push_back(field);
        rows.push_back(row);
    }
    // At least 30 of our own, each read back by the game as its source line says.
    ASSERT_GE(rows.size(), 30u);
    const int n = static_cast<int>(rows.size());
    open_box();
    for (int i = 0; i < n; ++i) {
        const record& row = rows[static_cast<size_t>(i)];
        SCOPED_TRACE(row[0]);
        EXPECT_EQ(choose(i, n), row);
        EXPECT_EQ(row[0].find('#'), std::string::npos);   // "#" would break the line in the box
        // No right answer the box would take for its own "Yes" or "No".
        EXPECT_NE(row[1], "Yes");
        EXPECT_NE(row[1], "No");
        // The box draws "1." to "4." straight before an answer: one that starts with a digit
        // would read as a decimal ("3.24").
        for (size_t k = 1; k < row.size(); ++k)
            EXPECT_FALSE(std::isdigit(static_cast<unsigned char>(row[k][0]))) << row[k];
    }
    EXPECT_EQ(myglobal.tampering, 0);
}

TEST_F(QuestionFiles, WriterRefusesAnUnsoundSourceAndLeavesOlderFilesWhole) {
    const char* sources[] = {
        "only\tfour\ttexts\there\n",
        "a question\t\tempty\tright\tanswer\n",
        "Is it?\tYes\tMaybe\tSoon\tNever\n",
        "Is it?\tno\tMaybe\tSoon\tNever\n",
        "; nothing but a comment\n",
    };
    // Only the first file exists beforehand. After each refusal it must still hold its old text,
    // and the second must not have appeared, which covers both overwriting and creating.
    TempFolders::put(folders_.program(file_name(0)), "older");
    for (const char* text : sources) {
        SCOPED_TRACE(text);
        TempFolders::put(folders_.outside("bad.txt"), text);
        EXPECT_NE(run_writer(folders_.outside("bad.txt"), folders_.program("")), 0);
        EXPECT_EQ(TempFolders::get(folders_.program(file_name(0))), "older");
        EXPECT_FALSE(TempFolders::exists(folders_.program(file_name(1))));
    }
    EXPECT_NE(run_writer(folders_.outside("missing.txt"), folders_.program("")), 0);
}

// The outcomes fall into three groups. A missing file gives the warning five times and sets
// tampering. An answer value that is empty, absent or not base64 costs only its own text. A
// question list that cannot be read, or an answer list that is too short or has a wrong format
// number, costs the whole record but leaves tampering at 0.
TEST_F(QuestionFiles, EveryBrokenFileGivesItsTextsAndNoCrash) {
    struct file_case {
        const char* what;
        std::function<void(QuestionFiles&)> spoil;
        record expected;
        gm::real tampering;
    };
    const record all_warning(5, warning);
    const std::string bad_format = [] {
        std::string t = list_text({"a", "b", "c"});
        // The list text is hexadecimal and starts with its format number, low byte first: 2F 01 is
        // 47 + 1 * 256 = 303. The entries after it stay sound, so the number alone is at fault.
        t.replace(0, 8, "2F010000");   // format 303
        return t;
    }();
    const file_case cases[] = {
        {"all sound", [](QuestionFiles&) {}, {"0.1", "1.1", "2.1", "3.1", "4.1"}, 0},
        {"questions file missing", [](QuestionFiles& t) { t.remove_file(0); }, all_warning, 1},
        {"last wrong-answers file missing", [](QuestionFiles& t) { t.remove_file(4); }, all_warning, 1},
        {"empty value", [](QuestionFiles& t) { t.put_value(3, ""); }, {"0.1", "1.1", "2.1", warning, "4.1"}, 0},
        {"key absent", [](QuestionFiles& t) { TempFolders::put(t.folders_.program(file_name(2)), "[data]\nOTHER=1\n"); },
         {"0.1", "1.1", warning, "3.1", "4.1"}, 0},
        {"bad base64", [](QuestionFiles& t) { t.put_value(1, "not*base64!"); }, {"0.1", warning, "2.1", "3.1", "4.1"}, 0},
        {"answer list too short", [](QuestionFiles& t) { t.put_list(2, {"2.0"}); }, all_warning, 0},
        {"wrong format number in an answer list",
         [&bad_format](QuestionFiles& t) { t.put_value(4, gm::base64_encode(bad_format)); }, all_warning, 0},
        {"wrong format number in the question list",
         [&bad_format](QuestionFiles& t) { t.put_value(0, gm::base64_encode(bad_format)); }, all_warning, 0},
        {"empty question list", [](QuestionFiles& t) { t.put_list(0, {}); }, all_warning, 0},
        {"empty question value", [](QuestionFiles& t) { t.put_value(0, ""); }, all_warning, 0},
        {"CRLF file", [](QuestionFiles& t) {
             TempFolders::put(t.folders_.program(file_name(0)),
                              "[data]\r\n" + std::string(question_file_names[0].key) + "=" +
                                  gm::base64_encode(list_text({"q0", "q1", "q2"})) + "\r\n");
         }, {"q1", "1.1", "2.1", "3.1", "4.1"}, 0},
    };
    for (const file_case& c : cases) {
        SCOPED_TRACE(c.what);
        // The missing-file cases leave tampering at 1, which would decide every case after them.
        myglobal = myglobal_store{};
        put_valid_files();
        // The box opens while the files are still sound, because its Create reads a question too.
        // The spoiled file is then met first by choose, and the tampering checked below is that
        // read's doing.
        open_box();
        chooser_.random_question = 2;   // a stale index from an earlier read is never used
        c.spoil(*this);
        EXPECT_EQ(choose(1, 3), c.expected);
        EXPECT_EQ(myglobal.tampering, c.tampering);
        gm::instance_destroy(obj_index::obj_drawquestion);
    }
}

TEST_F(QuestionFiles, OnceTamperedEveryQuestionIsTheFixedWarningSetAndNoFileIsRead) {
    put_valid_files();
    remove_file(2);
    open_box();
    EXPECT_EQ(myglobal.tampering, 1);
    EXPECT_EQ(shown(), record(5, warning));
    put_valid_files();   // the file coming back changes nothing for the rest of the run
    // Seed and draw count are both taken after the box has made its own read, so any draw by the
    // call below would show.
    const int64_t seed = gm::random_get_seed();
    const uint64_t draws = gm::random_draw_count();
    generate_fresh_question(chooser_);
    EXPECT_EQ(shown(), (record{warning, "Looks like your gonna have to restart", "don't mess with the questions next time",
                               "the system will be able to tell", "please play the game properly"}));
    EXPECT_EQ(gm::random_get_seed(), seed);
    EXPECT_EQ(gm::random_draw_count(), draws);
}

TEST_F(QuestionFiles, WithNoBoxStandingNothingChanges) {
    put_valid_files();
    myglobal.question = "kept";
    const uint64_t draws = gm::random_draw_count();
    generate_fresh_question(chooser_);
    EXPECT_EQ(myglobal.question, "kept");
    EXPECT_EQ(gm::random_draw_count(), draws);
    // Without a box the reader stops before it looks at the files, so even a missing one goes
    // unnoticed and tampering stays 0.
    remove_file(0);
    generate_fresh_question(chooser_);
    EXPECT_EQ(myglobal.tampering, 0);
}

TEST_F(QuestionFiles, ListsOfAnotherLengthGiveTheWarningAndOneLineNamingTheirFiles) {
    struct length_case {
        const char* what;
        std::vector<std::pair<size_t, size_t>> lengths;   // list, entries (the others keep 3)
    };
    // In the last case the differences cancel out, 5 + 1 = 3 + 3, so comparing the total number of
    // entries would not find it.
    const length_case cases[] = {
        {"a longer wrong-answers list", {{3, 4}}},
        {"a shorter correct-answers list", {{1, 2}}},
        {"two lists, one longer and one shorter", {{1, 5}, {4, 1}}},
    };
    for (const length_case& c : cases) {
        SCOPED_TRACE(c.what);
        myglobal = myglobal_store{};
        put_valid_files();
        open_box();
        for (const auto& [list, entries] : c.lengths) {
            std::vector<std::string> texts;
            for (size_t i = 0; i < entries; ++i) texts.push_back(std::to_string(list) + "." + std::to_string(i));
            put_list(list, texts);
        }
        // Starts after the box's own read, and anew for each case, so it holds only what this
        // case's reads print.
        ConsoleCapture console;
        EXPECT_EQ(choose(0, 3), record(5, warning));   // entry 0 exists in every list, but belongs to nothing
        EXPECT_EQ(myglobal.tampering, 0);
        std::vector<std::string> lines;
        // Other console output is passed over. Two wrong lists must still share one line, and the
        // check on the count stops the test before lines[0] could be read from an empty vector.
        for (const std::string& line : console.lines())
            if (line.starts_with("Question files:")) lines.push_back(line);
        ASSERT_EQ(lines.size(), 1u);
        for (const auto& [list, entries] : c.lengths)
            EXPECT_NE(lines[0].find(file_name(list) + " lists " + std::to_string(entries)), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(file_name(0) + " lists 3 questions"), std::string::npos) << lines[0];
        gm::instance_destroy(obj_index::obj_drawquestion);
        // Made whole again, the next question reads normally.
        put_valid_files();
        // myglobal is not reset here: a wrong length leaves tampering at 0, so sound files are
        // enough to recover.
        open_box();
        EXPECT_EQ(choose(2, 3), (record{"0.2", "1.2", "2.2", "3.2", "4.2"}));
        gm::instance_destroy(obj_index::obj_drawquestion);
    }
}
