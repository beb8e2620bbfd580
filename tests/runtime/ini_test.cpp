/*
 * Covers INI reading and writing through the one INI that can be open at a time. Tests open it
 * from a file or from a string, read or change keys, and close it, which saves changes to the save
 * area and returns text when the source was a string. Most checks concern exact text: where a
 * value begins and ends, which lines count as entries, and what a rewrite preserves. Opening a
 * second INI closes the first, so the order of open and close calls matters.
 */
#include <gtest/gtest.h>

#include "runtime/console_capture.h"
#include "runtime/encoding.h"
#include "runtime/files.h"
#include "runtime/ini.h"
#include "runtime/temp_folders.h"

namespace {

class Ini : public testing::Test {
protected:
    TempFolders folders;
    ConsoleCapture console;

    void TearDown() override {
        // Messages from the test body must go first; one test provokes the same complaint that is
        // looked for below.
        console.clear();
        // With nothing open this close complains, which is the expected outcome. If a test forgot
        // its own close, this one succeeds without that message and the check fails.
        gm::ini_close();
        EXPECT_TRUE(console.saw("no INI file is open")) << "a test left an INI open";
    }
};

}  // namespace

TEST_F(Ini, Base64ValuesKeepTheirPadding) {
    const std::string value = gm::base64_encode("foob");   // "Zm9vYg=="
    ASSERT_EQ(value.substr(value.size() - 2), "==");
    // The line holds three equals signs, one as separator and two as padding. Splitting at the
    // last one, or trimming them, would damage the value and its decoded text.
    TempFolders::put(folders.program("5A3C00F1.dac"), "[data]\nQ1W2E3R4T5Y6U7I8=" + value + "\n");

    gm::ini_open("5A3C00F1.dac");
    EXPECT_EQ(gm::ini_read_string("data", "Q1W2E3R4T5Y6U7I8", ""), value);
    EXPECT_EQ(gm::base64_decode(gm::ini_read_string("data", "Q1W2E3R4T5Y6U7I8", "")), "foob");
    gm::ini_close();
}

TEST_F(Ini, ValuesAreTheTextAfterTheFirstEquals) {
    struct Case {
        const char* line;
        const char* value;
    };
    const Case cases[] = {
        {"k=v", "v"},
        {"k = v ", "v"},
        {"  k\t=\tv", "v"},
        {"k=a=b==", "a=b=="},
        {"k=", ""},
        {"k=\"  spaced  \"", "  spaced  "},
        {"k=\"quoted\"", "quoted"},
        {"k=\"", "\""},
        {"k=\"half", "\"half"},
        {"k=say \"hi\"", "say \"hi\""},
        {"k=v\r", "v"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        gm::ini_open_from_string(std::string("[s]\n") + c.line + "\n");
        EXPECT_EQ(gm::ini_read_string("s", "k", "missing"), c.value);
        gm::ini_close();
    }
}

TEST_F(Ini, CommentsAndOtherSectionsAreNotEntries) {
    // Section s has a commented key and a line without an equals sign, so neither is an entry. The
    // same key in another section must not be found in its place.
    gm::ini_open_from_string(
        "top=before any section\n"
        "; k=commented\n"
        "[other]\n"
        "k=elsewhere\n"
        "[s]\n"
        "# k=commented too\n"
        "just text\n"
        "[s2]\n");
    EXPECT_EQ(gm::ini_read_string("s", "k", "fallback"), "fallback");
    EXPECT_FALSE(gm::ini_key_exists("s", "k"));
    EXPECT_TRUE(gm::ini_key_exists("other", "k"));
    // A section exists by its header alone, even with no entries under it.
    EXPECT_TRUE(gm::ini_section_exists("s2"));
    EXPECT_FALSE(gm::ini_section_exists("S2")) << "names are matched exactly";
    EXPECT_FALSE(gm::ini_section_exists("missing"));
    gm::ini_close();
}

TEST_F(Ini, WritesSurviveCloseAndReopen) {
    gm::ini_open("settings.ini");
    gm::ini_write_string("player", "name", "Ada");
    gm::ini_write_real("player", "score", 1250.5);
    gm::ini_write_real("audio", "volume", 0.1);
    gm::ini_close();
    EXPECT_TRUE(TempFolders::exists(folders.save("settings.ini")));

    gm::ini_open("settings.ini");
    EXPECT_EQ(gm::ini_read_string("player", "name", ""), "Ada");
    // Compares the plain numbers, so the digits written to the file must restore the same double.
    EXPECT_EQ(gm::ini_read_real("player", "score", 0).value(), 1250.5);
    EXPECT_EQ(gm::ini_read_real("audio", "volume", 0).value(), 0.1);
    // The default is returned because the section exists but the key does not.
    EXPECT_EQ(gm::ini_read_real("audio", "missing", 7), 7);
    gm::ini_write_string("player", "name", "Grace");   // replaces, adds no second key
    gm::ini_close();

    EXPECT_EQ(TempFolders::get(folders.save("settings.ini")),
              "[player]\nname=Grace\nscore=1250.5\n[audio]\nvolume=0.1\n");
}

TEST_F(Ini, ATenThousandCharacterLineRoundTrips) {
    std::string bytes;
    // 37 is odd, so the pattern runs through all 256 byte values before it repeats.
    for (int i = 0; i < 7500; ++i) bytes += static_cast<char>(i * 37 % 256);
    const std::string value = gm::base64_encode(bytes);
    // 7500 bytes are 2500 groups of three, and four characters for each group give exactly 10000
    // with no padding.
    ASSERT_EQ(value.size(), 10000u);

    gm::ini_open("long.ini");
    gm::ini_write_string("data", "KEY", value);
    gm::ini_close();

    gm::ini_open("long.ini");
    EXPECT_EQ(gm::ini_read_string("data", "KEY", ""), value);
    gm::ini_close();
    EXPECT_EQ(gm::base64_decode(value), bytes);
}

TEST_F(Ini, TheShippedFileIsReadAndChangesGoToTheSaveArea) {
    TempFolders::put(folders.program("game.ini"), "[a]\nx=1\r\n");
    gm::ini_open("game.ini");
    EXPECT_EQ(gm::ini_read_real("a", "x", 0), 1);
    gm::ini_write_real("a", "x", 2);
    gm::ini_close();
    EXPECT_EQ(TempFolders::get(folders.program("game.ini")), "[a]\nx=1\r\n");
    // The whole content is saved with the change applied, and the CRLF has become a plain LF.
    EXPECT_EQ(TempFolders::get(folders.save("game.ini")), "[a]\nx=2\n");
}

TEST_F(Ini, ReadingOnlyWritesNothing) {
    gm::ini_open("absent.ini");
    EXPECT_EQ(gm::ini_read_string("data", "k", "default"), "default");
    EXPECT_FALSE(gm::ini_section_exists("data"));
    EXPECT_EQ(gm::ini_close(), "");
    // Closing without a write must not create a file, or merely looking for settings would leave
    // empty files behind.
    EXPECT_FALSE(TempFolders::exists(folders.save("absent.ini")));
}

TEST_F(Ini, WrittenValuesReadBackAsTheyWere) {
    // These are values that plain trimming and unquoting would alter. Text already in quotes, for
    // example, would lose them on reading unless the writer protects it.
    const char* values[] = {"  leading", "trailing\t", "\"in quotes\"", "a=b", "", "\"", "plain"};
    gm::ini_open_from_string("");
    for (const char* v : values) {
        gm::ini_write_string("s", "k", v);
        // Closing hands back the text, which is opened again at once. An INI is thus open at the
        // start of each pass, and the last one is closed after the loop.
        const std::string text = gm::ini_close();
        gm::ini_open_from_string(text);
        EXPECT_EQ(gm::ini_read_string("s", "k", "missing"), v) << text;
    }
    gm::ini_close();
}

TEST_F(Ini, WriteBackKeepsCommentsAndAddsKeysAfterTheLastEntry) {
    gm::ini_open_from_string("; settings\n[s]\na=1\n\n; end of s\n[t]\nb=2\n");
    gm::ini_write_string("s", "new", "x");
    gm::ini_write_string("u", "c", "3");
    // The new key goes directly after a=1, ahead of the blank line and the comment that closes the
    // section. The unknown section u is added at the end.
    EXPECT_EQ(gm::ini_close(), "; settings\n[s]\na=1\nnew=x\n\n; end of s\n[t]\nb=2\n[u]\nc=3\n");
}

TEST_F(Ini, TextThatNoLineCanHoldIsNotStoredAsIs) {
    gm::ini_open_from_string("");
    // An equals sign in the key would move the split, an empty key has no name to look up, and a
    // closing bracket would end the section name early. All three writes are dropped.
    gm::ini_write_string("s", "bad=key", "v");
    gm::ini_write_string("s", "", "v");
    gm::ini_write_string("bad]", "k", "v");
    EXPECT_TRUE(console.saw("cannot be stored"));
    // A refused key must not leave an empty section header behind.
    EXPECT_FALSE(gm::ini_section_exists("s"));
    // A line break in a value is handled more mildly: it becomes a space and the rest is kept,
    // because a value has to fit on one line.
    gm::ini_write_string("s", "k", "two\nlines");
    EXPECT_TRUE(console.saw("stored as spaces"));
    EXPECT_EQ(gm::ini_close(), "[s]\nk=two lines\n");
}

TEST_F(Ini, OpeningASecondClosesTheFirst) {
    gm::ini_open("first.ini");
    gm::ini_write_string("s", "k", "kept");
    gm::ini_open("second.ini");
    EXPECT_TRUE(console.saw("still open"));
    // The first file is saved by the second open, before any explicit close, so its change is not
    // lost.
    EXPECT_EQ(TempFolders::get(folders.save("first.ini")), "[s]\nk=kept\n");
    // Reads now go to the second INI, which must not inherit entries from the first.
    EXPECT_FALSE(gm::ini_key_exists("s", "k"));
    gm::ini_close();
}

TEST_F(Ini, UsingNoneOpenGivesDefaults) {
    EXPECT_EQ(gm::ini_read_string("s", "k", "fallback"), "fallback");
    EXPECT_EQ(gm::ini_read_real("s", "k", 3), 3);
    EXPECT_FALSE(gm::ini_key_exists("s", "k"));
    EXPECT_FALSE(gm::ini_section_exists("s"));
    gm::ini_write_string("s", "k", "v");
    EXPECT_EQ(gm::ini_close(), "");
    // Two reads, two existence checks, one write and the close give one message each.
    EXPECT_EQ(console.count(), 6u);
}

TEST_F(Ini, ANonNumberReadAsARealIsReported) {
    gm::ini_open_from_string("[s]\nk=lots\nn= 12 \n");
    // The default of 5 is for a missing key. This key exists with text that is no number, so the
    // result is 0 and a message.
    EXPECT_EQ(gm::ini_read_real("s", "k", 5), 0);
    EXPECT_TRUE(console.saw("lots"));
    EXPECT_EQ(gm::ini_read_real("s", "n", 5), 12);
    gm::ini_close();
}

TEST_F(Ini, ANameThatLeavesTheFoldersOpensEmptyAndIsNotWritten) {
    TempFolders::put(folders.outside("escape.ini"), "[s]\nk=outside\n");
    gm::ini_open("../escape.ini");
    // The open is refused, but an empty INI stands in for the file, so nothing from outside can be
    // read and the write below has somewhere to go. Closing then saves nothing to that name.
    EXPECT_FALSE(gm::ini_key_exists("s", "k"));
    gm::ini_write_string("s", "k", "changed");
    gm::ini_close();
    EXPECT_EQ(TempFolders::get(folders.outside("escape.ini")), "[s]\nk=outside\n");
    EXPECT_TRUE(console.saw("refused"));
}
