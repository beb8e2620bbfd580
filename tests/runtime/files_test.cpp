/*
 * Tests text file access over two folders: a save area that takes the writes and a program folder
 * that serves as fallback for reads. The tests plant files through TempFolders, run the gm calls
 * by relative or absolute name, and then inspect the raw bytes in both places. Handles carry a
 * mode and must be closed, and misuse shows up as a console message with an empty result. Line
 * reading, number formatting and path refusal are checked on top of that.
 */
#include <gtest/gtest.h>

#include <vector>

#include "runtime/console_capture.h"
#include "runtime/files.h"
#include "runtime/temp_folders.h"

namespace {

class Files : public testing::Test {
protected:
    TempFolders folders;
    ConsoleCapture console;

    // Runs after each test body, so a test that forgets to close a handle fails by itself instead
    // of disturbing a later one.
    void TearDown() override { EXPECT_EQ(gm::file_text_open_count(), 0) << "a file was left open"; }

    // Every line as the game's CSV reader walks a file: read the line, then move on.
    static std::vector<std::string> lines_of(const std::string& name) {
        std::vector<std::string> lines;
        const int f = gm::file_text_open_read(name);
        while (!gm::file_text_eof(f)) {
            lines.push_back(gm::file_text_read_string(f));
            // Reading the string stops at the line end without passing it. Without this call the
            // next read would give an empty string and the end of the file would not be reached.
            gm::file_text_readln(f);
        }
        gm::file_text_close(f);
        return lines;
    }
};

}  // namespace

// A slash is added when it is missing and not doubled when it is there, so names can be appended
// directly to either folder.
TEST_F(Files, FoldersEndInASlash) {
    gm::set_save_area("/tmp/a");
    gm::set_working_directory("/tmp/b/");
    EXPECT_EQ(gm::save_area(), "/tmp/a/");
    EXPECT_EQ(gm::working_directory(), "/tmp/b/");
}

// With copies in both folders the saved one wins; a file that exists just beside the program is
// still found. The path lookup must agree with what the open call reads.
TEST_F(Files, ReadsLookInTheSaveAreaFirstThenBesideTheProgram) {
    TempFolders::put(folders.program("both.txt"), "program copy\n");
    TempFolders::put(folders.save("both.txt"), "saved copy\n");
    TempFolders::put(folders.program("shipped.txt"), "shipped\n");

    EXPECT_EQ(lines_of("both.txt"), std::vector<std::string>{"saved copy"});
    EXPECT_EQ(lines_of("shipped.txt"), std::vector<std::string>{"shipped"});
    EXPECT_TRUE(gm::file_exists("shipped.txt"));
    EXPECT_EQ(gm::file_path_for_read("shipped.txt"), folders.program("shipped.txt"));
    EXPECT_EQ(gm::file_path_for_read("both.txt"), folders.save("both.txt"));
}

TEST_F(Files, WritesGoToTheSaveAreaAndLeaveTheProgramFolderAlone) {
    TempFolders::put(folders.program("table.csv"), "shipped\n");
    const int f = gm::file_text_open_write("table.csv");
    // Stops here if the open failed, since the writes below would then go to no file.
    ASSERT_GE(f, 0);
    gm::file_text_write_string(f, "mine");
    gm::file_text_writeln(f);
    gm::file_text_close(f);

    EXPECT_EQ(TempFolders::get(folders.save("table.csv")), "mine\n");
    EXPECT_EQ(TempFolders::get(folders.program("table.csv")), "shipped\n");
    EXPECT_EQ(lines_of("table.csv"), std::vector<std::string>{"mine"});   // the saved copy wins now
}

TEST_F(Files, AbsolutePathsAreUsedAsGiven) {
    // The absolute name points into the program folder, so the write lands there and not in the
    // save area. A relative name would have been redirected.
    const std::string path = gm::working_directory() + "debugoutput.txt";
    const int f = gm::file_text_open_write(path);
    gm::file_text_write_string(f, "dump");
    gm::file_text_close(f);
    EXPECT_EQ(TempFolders::get(folders.program("debugoutput.txt")), "dump");
    EXPECT_FALSE(TempFolders::exists(folders.save("debugoutput.txt")));

    TempFolders::put(folders.outside("chosen.inv"), "picked by the player");
    EXPECT_TRUE(gm::file_exists(folders.outside("chosen.inv")));
    EXPECT_EQ(gm::file_read_all_text(folders.outside("chosen.inv")), "picked by the player");
}

TEST_F(Files, RelativeNamesCannotClimbOutOfTheFolders) {
    TempFolders::put(folders.outside("secret.txt"), "outside\n");
    // What counts is the depth along the way: "a/../../secret.txt" goes down one level and up two,
    // so it ends above the folder. A bare ".." and the empty name are refused as well.
    const char* escaping[] = {"../secret.txt", "a/../../secret.txt", "./../secret.txt", "sub/../../../secret.txt", "..", ""};
    for (const char* name : escaping) {
        SCOPED_TRACE(name);
        // Forgets the messages of the previous name, so "refused" must be reported anew for this
        // one.
        console.clear();
        EXPECT_FALSE(gm::file_exists(name));
        EXPECT_EQ(gm::file_text_open_read(name), -1);
        EXPECT_EQ(gm::file_text_open_write(name), -1);
        EXPECT_FALSE(gm::file_write_all_text(name, "overwritten"));
        EXPECT_FALSE(gm::file_delete(name));
        EXPECT_TRUE(console.saw("refused"));
    }
    // None of the refused writes and deletes may have touched the file outside.
    EXPECT_EQ(TempFolders::get(folders.outside("secret.txt")), "outside\n");

    // Climbing back down inside the folder is fine.
    EXPECT_TRUE(gm::file_write_all_text("sub/../inside.txt", "kept"));
    EXPECT_EQ(TempFolders::get(folders.save("inside.txt")), "kept");
}

TEST_F(Files, AMissingFileIsReportedAndReadsGiveEmptyValues) {
    const int f = gm::file_text_open_read("nowhere.csv");
    EXPECT_EQ(f, -1);
    EXPECT_TRUE(console.saw("nowhere.csv"));

    console.clear();
    EXPECT_EQ(gm::file_text_read_string(f), "");
    EXPECT_EQ(gm::file_text_read_real(f), 0);
    EXPECT_EQ(gm::file_text_readln(f), "");
    // A bad handle counts as being at the end, so a loop that reads until the end stops even when
    // the open failed.
    EXPECT_TRUE(gm::file_text_eof(f));
    gm::file_text_write_string(f, "lost");
    gm::file_text_write_real(f, 1);
    gm::file_text_writeln(f);
    gm::file_text_close(f);
    // Four reading calls, three writing calls and the close make eight.
    EXPECT_EQ(console.count(), 8u) << "each use of -1 says so";

    EXPECT_FALSE(gm::file_exists("nowhere.csv"));
    // No value, rather than an empty string, lets a caller tell a missing file from an empty one.
    EXPECT_EQ(gm::file_read_all_text("nowhere.csv"), std::nullopt);
}

TEST_F(Files, AClosedHandleStaysClosed) {
    TempFolders::put(folders.save("a.txt"), "first\n");
    const int a = gm::file_text_open_read("a.txt");
    gm::file_text_close(a);
    const int b = gm::file_text_open_read("a.txt");   // a new handle, never the closed one
    // If the number were reused, code holding the old handle would silently read from the newly
    // opened file.
    EXPECT_NE(a, b);
    console.clear();
    EXPECT_EQ(gm::file_text_read_string(a), "");
    EXPECT_TRUE(console.saw("not open"));
    EXPECT_EQ(gm::file_text_read_string(b), "first");
    gm::file_text_close(b);
    console.clear();
    // Closing twice is reported, not ignored.
    gm::file_text_close(b);
    EXPECT_TRUE(console.saw("not open"));
}

TEST_F(Files, ReadingAndWritingNeedTheMatchingMode) {
    const int out = gm::file_text_open_write("m.txt");
    EXPECT_EQ(gm::file_text_read_string(out), "");
    EXPECT_TRUE(console.saw("open for writing"));
    gm::file_text_close(out);

    // Opening for writing created the file even though nothing was written, so this open succeeds.
    // It must still be empty at the end, which shows that the refused write left no trace.
    const int in = gm::file_text_open_read("m.txt");
    gm::file_text_write_string(in, "x");
    EXPECT_TRUE(console.saw("open for reading"));
    gm::file_text_close(in);
    EXPECT_EQ(TempFolders::get(folders.save("m.txt")), "");
}

// Each case is a file's raw bytes and the lines that lines_of should return for it. The expected
// results fix when a line end starts a new line and when it merely finishes the last one.
TEST_F(Files, LinesReadAsTheCsvReaderWalksThem) {
    struct Case {
        const char* bytes;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"one\n", {"one"}},                  // a final line end adds no empty line
        {"a,b\n1,2\n", {"a,b", "1,2"}},
        {"a\n\nb", {"a", "", "b"}},          // an empty line in the middle stays
        {"a\r\nb\r\n", {"a", "b"}},          // CRLF is a line end like LF
        {"a\r\nb\nc\r\n", {"a", "b", "c"}},
        {"cr\rinside\n", {"cr\rinside"}},    // a lone CR is no line end
        {"\n", {""}},
    };
    for (const Case& c : cases) {
        // Prints the text with its control characters escaped, so a failing CR or LF case can be
        // recognised.
        SCOPED_TRACE(testing::PrintToString(std::string(c.bytes)));
        TempFolders::put(folders.save("rows.csv"), c.bytes);
        EXPECT_EQ(lines_of("rows.csv"), c.lines);
    }
}

TEST_F(Files, ReadStringTakesTheRestOfTheLineAndReadlnMovesOn) {
    TempFolders::put(folders.save("r.txt"), "12 rest of line\r\nnext\n");
    const int f = gm::file_text_open_read("r.txt");
    // Takes the 12 and stops before the space, which then belongs to the string read next. That
    // string ends before the CRLF, without including the CR.
    EXPECT_EQ(gm::file_text_read_real(f), 12);
    EXPECT_EQ(gm::file_text_read_string(f), " rest of line");
    EXPECT_EQ(gm::file_text_read_string(f), "") << "the line has been read";
    EXPECT_FALSE(gm::file_text_eof(f));
    // Returns what is left of the current line, here nothing, and steps past the line end. The
    // next call therefore returns "next" as a whole line.
    EXPECT_EQ(gm::file_text_readln(f), "");
    EXPECT_EQ(gm::file_text_readln(f), "next");
    EXPECT_TRUE(gm::file_text_eof(f));
    // Reading past the end gives an empty string instead of repeating the last line.
    EXPECT_EQ(gm::file_text_readln(f), "");
    gm::file_text_close(f);
}

TEST_F(Files, NumbersWrittenReadBackExactly) {
    // Includes values with no exact binary form, such as 0.1 and a third, which come back equal
    // only if enough digits are written.
    const gm::real numbers[] = {0, 3, -7, 0.1, 2.5, -1e-7, 123456789.125, 1.0 / 3.0};
    const int out = gm::file_text_open_write("n.txt");
    for (gm::real n : numbers) gm::file_text_write_real(out, n);
    gm::file_text_writeln(out);
    gm::file_text_write_real(out, 4);
    gm::file_text_close(out);
    // Numbers on one line are separated by single spaces, with whole numbers written without a
    // decimal point. The first 13 characters end inside 2.5.
    EXPECT_EQ(TempFolders::get(folders.save("n.txt")).substr(0, 13), "0 3 -7 0.1 2.");
    // Nothing follows the last number, neither a space nor a line end.
    EXPECT_EQ(TempFolders::get(folders.save("n.txt")).back(), '4');

    const int in = gm::file_text_open_read("n.txt");
    for (gm::real n : numbers) EXPECT_EQ(gm::file_text_read_real(in).value(), n.value());
    // The remaining number stands on the second line, so the reader moves past the first line end
    // before asking for it.
    gm::file_text_readln(in);
    EXPECT_EQ(gm::file_text_read_real(in), 4);
    gm::file_text_close(in);
}

TEST_F(Files, AWordThatIsNoNumberReadsAsZeroWithAMessage) {
    TempFolders::put(folders.save("w.txt"), "abc 5\n");
    const int f = gm::file_text_open_read("w.txt");
    EXPECT_EQ(gm::file_text_read_real(f), 0);
    EXPECT_TRUE(console.saw("abc"));
    // The bad word was consumed although it gave 0. If it stayed in place, a loop reading numbers
    // would meet it again and again.
    EXPECT_EQ(gm::file_text_read_real(f), 5);
    gm::file_text_close(f);
}

TEST_F(Files, AppendKeepsWhatIsThere) {
    TempFolders::put(folders.save("log.txt"), "old");
    // The existing text has no line end and none is added on opening, so the first write continues
    // the line "old".
    const int f = gm::file_text_open_append("log.txt");
    gm::file_text_write_real(f, 1);   // the old line has text, so a space separates the number
    gm::file_text_writeln(f);
    gm::file_text_write_string(f, "new");
    gm::file_text_close(f);
    EXPECT_EQ(TempFolders::get(folders.save("log.txt")), "old 1\nnew");
}

TEST_F(Files, OpeningForWriteReplacesTheFile) {
    TempFolders::put(folders.save("x.txt"), "a long old content\n");
    const int f = gm::file_text_open_write("x.txt");
    gm::file_text_write_string(f, "new");
    gm::file_text_close(f);
    // The new text is shorter than the old one, so leftovers of the old content would show here.
    EXPECT_EQ(TempFolders::get(folders.save("x.txt")), "new");
}

TEST_F(Files, WholeTextReadsTurnCrlfIntoLf) {
    TempFolders::put(folders.program("map.json"), "{\r\n\"a\": 1\r\n}");
    // The conversion applies to reading whole files too, so callers see the same line ends
    // whichever way a file was saved.
    EXPECT_EQ(gm::file_read_all_text("map.json"), "{\n\"a\": 1\n}");
}

TEST_F(Files, DeleteRemovesOnlyTheSavedCopy) {
    TempFolders::put(folders.program("d.txt"), "shipped");
    TempFolders::put(folders.save("d.txt"), "saved");
    EXPECT_TRUE(gm::file_delete("d.txt"));
    EXPECT_FALSE(TempFolders::exists(folders.save("d.txt")));
    EXPECT_TRUE(gm::file_exists("d.txt")) << "the shipped copy is still found";
    // The shipped copy is still there, yet deleting gives false because no saved copy remains to
    // remove.
    EXPECT_FALSE(gm::file_delete("d.txt"));
    EXPECT_EQ(TempFolders::get(folders.program("d.txt")), "shipped");
}

TEST_F(Files, AFolderIsNotAFile) {
    // A folder with a matching name exists in the save area, so a plain check that the path exists
    // would wrongly accept it.
    std::filesystem::create_directories(folders.save("dir"));
    EXPECT_FALSE(gm::file_exists("dir"));
    EXPECT_EQ(gm::file_text_open_read("dir"), -1);
    EXPECT_EQ(gm::file_text_open_write("dir"), -1);
}
