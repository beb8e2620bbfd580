/*
 * Tests the string functions on UTF-8 text, mostly from tables of inputs and results. Positions
 * and lengths are in characters, positions starting at 1; only string_byte_length is in bytes.
 * Letters of two to four bytes are mixed with ASCII, so a function that counted bytes would give
 * other answers. Positions and counts out of range are pulled in or give an empty string.
 */
#include <gtest/gtest.h>

#include "runtime/strings.h"

// "größe" is 5 characters in 7 bytes; "日本" 2 characters in 6 bytes; "😀" one character
// in 4 bytes.

namespace {

// The copy and deleted columns split s between them: what one call takes out is what the other
// leaves, so each character of s is in exactly one.
struct Copy {
    const char* s;
    int index, count;
    const char* copy;
    const char* deleted;
};

// An index below 1 moves to 1 without shortening the count: (0, 2) still takes two characters. In
// "größe", (3, 2) takes "öß", which is bytes 3 to 6.
const Copy copies[] = {
    {"hello", 1, 3, "hel", "lo"},
    {"hello", 2, 2, "el", "hlo"},
    {"hello", 4, 10, "lo", "hel"},      // a count past the end stops there
    {"hello", 0, 2, "he", "llo"},       // an index below 1 starts at 1
    {"hello", -3, 2, "he", "llo"},
    {"hello", 5, 1, "o", "hell"},
    {"hello", 6, 1, "", "hello"},       // past the end: nothing
    {"hello", 2, 0, "", "hello"},
    {"hello", 2, -1, "", "hello"},
    {"", 1, 1, "", ""},
    {"größe", 3, 2, "öß", "gre"},
    {"a日本b", 2, 2, "日本", "ab"},
    {"x😀y", 2, 1, "😀", "xy"},
};

}  // namespace

TEST(Strings, CopyAndDeleteCountCharacters) {
    for (const Copy& c : copies) {
        SCOPED_TRACE(testing::Message() << c.s << " " << c.index << " " << c.count);
        EXPECT_EQ(gm::string_copy(c.s, c.index, c.count), c.copy);
        EXPECT_EQ(gm::string_delete(c.s, c.index, c.count), c.deleted);
    }
}

TEST(Strings, LengthsInCharactersAndBytes) {
    // The stray-byte literal is in two pieces because b is a hex digit and would be read into the
    // escape. \xE6\x97 is "日" without its last byte.
    const struct {
        const char* s;
        int chars, bytes;
    } cases[] = {
        {"", 0, 0}, {"abc", 3, 3}, {"größe", 5, 7}, {"日本", 2, 6}, {"😀!", 2, 5},
        {"a\xFF" "b", 3, 3},   // a stray byte is one character
        {"\xE6\x97", 2, 2},    // so is each byte of a cut-off character
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.s);
        EXPECT_EQ(gm::string_length(c.s), c.chars);
        EXPECT_EQ(gm::string_byte_length(c.s), c.bytes);
    }
}

TEST(Strings, PosAndCount) {
    // A position of 0 means not found, and an empty needle is never found. "aa" starts at 1, 2 and
    // 3 in "aaaa", hence three. "ß" is character 4 of "größe" though it begins at byte 5.
    const struct {
        const char* needle;
        const char* s;
        int pos, count;
    } cases[] = {
        {",", "a,b,c", 2, 2},   {",", "abc", 0, 0},   {"", "abc", 0, 0},   {"abc", "abc", 1, 1},
        {"aa", "aaaa", 1, 3},   // overlapping occurrences all count
        {"ß", "größe", 4, 1},   {"e", "größe", 5, 1}, {"本", "日本日本", 2, 2}, {"abcd", "abc", 0, 0},
        {",,", ",,,", 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "'" << c.needle << "' in '" << c.s << "'");
        EXPECT_EQ(gm::string_pos(c.needle, c.s), c.pos);
        EXPECT_EQ(gm::string_count(c.needle, c.s), c.count);
    }
}

TEST(Strings, CharAtAndInsert) {
    EXPECT_EQ(gm::string_char_at("größe", 3), "ö");
    EXPECT_EQ(gm::string_char_at("abc", 1), "a");
    // Reading outside the text gives an empty string; the position is not pulled in as it is for
    // string_insert below.
    EXPECT_EQ(gm::string_char_at("abc", 0), "");
    EXPECT_EQ(gm::string_char_at("abc", 4), "");
    EXPECT_EQ(gm::string_char_at("", 1), "");

    // The new text goes before the character at the position. For "abc", 4 is the end, and
    // anything larger means the end too.
    EXPECT_EQ(gm::string_insert("X", "abc", 1), "Xabc");
    EXPECT_EQ(gm::string_insert("X", "abc", 3), "abXc");
    EXPECT_EQ(gm::string_insert("X", "abc", 4), "abcX");
    EXPECT_EQ(gm::string_insert("X", "abc", 99), "abcX");
    EXPECT_EQ(gm::string_insert("X", "abc", -2), "Xabc");
    EXPECT_EQ(gm::string_insert("ü", "日本", 2), "日ü本");
}

TEST(Strings, CaseChangesOnlyTouchAsciiLetters) {
    // "ö", "ß" and "Ö" pass through unchanged in both directions.
    EXPECT_EQ(gm::string_upper("ab1f-größe"), "AB1F-GRößE");
    EXPECT_EQ(gm::string_lower("AB1F-GRÖSSE"), "ab1f-grÖsse");
}

TEST(Strings, ReplaceFirstOrAll) {
    EXPECT_EQ(gm::string_replace("a-b-c", "-", "+"), "a+b-c");
    EXPECT_EQ(gm::string_replace_all("a-b-c", "-", "+"), "a+b+c");
    // Unlike string_count, which finds three overlapping "aa" here, replacing uses up each match
    // before it looks on.
    EXPECT_EQ(gm::string_replace_all("aaaa", "aa", "b"), "bb");   // left to right, no overlap
    EXPECT_EQ(gm::string_replace_all("aaa", "a", "aa"), "aaaaaa");   // replacements are not rescanned
    EXPECT_EQ(gm::string_replace_all("abc", "", "x"), "abc");
    EXPECT_EQ(gm::string_replace("abc", "z", "x"), "abc");
    EXPECT_EQ(gm::string_replace_all("größe größe", "öß", "oss"), "grosse grosse");
}

TEST(Strings, RepeatLettersDigits) {
    EXPECT_EQ(gm::string_repeat("ab", 3), "ababab");
    EXPECT_EQ(gm::string_repeat("ab", 0), "");
    EXPECT_EQ(gm::string_repeat("ab", -2), "");
    // Only ASCII letters are kept, so "ö" is dropped along with digits, signs and spaces.
    EXPECT_EQ(gm::string_letters("a1-B2 ö"), "aB");
    EXPECT_EQ(gm::string_digits("a1-B2 ö3"), "123");
}

TEST(Strings, OrdAndChrRoundTripCodePoints) {
    // The codes take one, two, three and four bytes in UTF-8, so each encoded length is tried both
    // ways.
    const struct {
        int code;
        const char* text;
    } cases[] = {{65, "A"}, {48, "0"}, {0xE9, "é"}, {0x65E5, "日"}, {0x1F600, "😀"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(gm::chr(c.code), c.text);
        EXPECT_EQ(gm::ord(c.text), c.code);
    }
    EXPECT_EQ(gm::ord("Abc"), 65);
    EXPECT_EQ(gm::ord(""), 0);
    EXPECT_EQ(gm::chr(0), "");
    // 0xD800 is a surrogate and 0x110000 is one past the last code point, so neither has a UTF-8
    // form: the result is empty and a message is printed.
    testing::internal::CaptureStdout();
    EXPECT_EQ(gm::chr(0xD800), "");
    EXPECT_EQ(gm::chr(0x110000), "");
    EXPECT_NE(testing::internal::GetCapturedStdout().find("not a character"), std::string::npos);
}

TEST(Strings, HashStartsANewLineUnlessEscaped) {
    // After C++ escapes, "#x\\##" is #x\##: a new line, x, a plain # whose backslash is dropped,
    // and a new line. A backslash not followed by # stays.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"a#b", "a\nb"}, {"a\\#b", "a#b"}, {"##", "\n\n"}, {"\\", "\\"}, {"a\\b", "a\\b"},
        {"#x\\##", "\nx#\n"}, {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(gm::string_hash_to_newline(c.in), c.out);
    }
}
