/*
 * Pins down the hexadecimal text form of lists in both directions. Fixed strings check the exact
 * bytes, a round trip through a second list checks the values, and malformed strings must leave an
 * empty list and one console message. The tests share just the fixture's handle, which is created
 * before a test body and destroyed after it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "console_capture.h"
#include "runtime/ds_list.h"

using gm::Value;

namespace {

class ListTextTest : public ::testing::Test {
protected:
    void SetUp() override { list = gm::ds_list_create(); }
    void TearDown() override { gm::ds_list_destroy(list); }
    int list = -1;
};

// The digits are bytes, with numbers stored lowest byte first: 2E010000 is format number 0x12E,
// 01000000 is one entry, 01000000 is the text kind, 02000000 is a length of two bytes, and 4869 is
// "Hi".
TEST_F(ListTextTest, ReadsTheOneTextListInEitherCase) {
    for (std::string text : {"2E0100000100000001000000020000004869",
                             "2e0100000100000001000000020000004869"}) {
        ConsoleCapture console;
        gm::ds_list_read(list, text);
        // On the second pass the list still holds the entry from the first, so a size of 1 also
        // shows that reading replaces the contents instead of appending.
        ASSERT_EQ(gm::ds_list_size(list), 1);
        EXPECT_EQ(gm::ds_list_find_value(list, 0).as_string(), "Hi");
        EXPECT_TRUE((console.count() == 0));
    }
}

TEST_F(ListTextTest, WritesTheOneTextListInUpperCase) {
    gm::ds_list_add(list, "Hi");
    EXPECT_EQ(gm::ds_list_write(list), "2E0100000100000001000000020000004869");
}

TEST_F(ListTextTest, WritesARealAsALittleEndianDouble) {
    gm::ds_list_add(list, 1.5);   // 0x3FF8000000000000
    // Kind 00000000 marks a real. Its eight bytes follow with no length field, lowest first, which
    // is why the double's leading 3FF8 ends the string as F83F.
    EXPECT_EQ(gm::ds_list_write(list), "2E0100000100000000000000000000000000F83F");
}

TEST_F(ListTextTest, ReadsTheOlderFormatNumberTheSameWay) {
    gm::ds_list_read(list, "2D0100000100000001000000020000004869");
    ASSERT_EQ(gm::ds_list_size(list), 1);
    EXPECT_EQ(gm::ds_list_find_value(list, 0).as_string(), "Hi");
}

TEST_F(ListTextTest, RoundTripKeepsTextsAndRealsExactly) {
    // The texts cover the empty string, UTF-8 sequences of two, three and four bytes, and
    // punctuation that a delimited format would have to escape.
    const Value values[] = {"", "Hi", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "a,b\"c\n",
                            0, -1, 0.1, -273.15, 1e300, 123456789012345.0, -0.000001,
                            "Someone has been tampering with the questions"};
    for (const Value& v : values) gm::ds_list_add(list, v);
    std::string text = gm::ds_list_write(list);
    int back = gm::ds_list_create();
    gm::ds_list_read(back, text);
    ASSERT_EQ(gm::ds_list_size(back), static_cast<int>(std::size(values)));
    for (int i = 0; i < gm::ds_list_size(back); ++i) {
        Value v = gm::ds_list_find_value(back, i);
        // The kinds must agree before the accessor is chosen, because v alone decides whether both
        // sides are read as text or as reals.
        ASSERT_EQ(v.kind(), values[i].kind()) << i;
        if (v.is_string()) {
            EXPECT_EQ(v.as_string(), values[i].as_string());
        } else {
            EXPECT_EQ(v.as_real().value(), values[i].as_real().value());   // bit for bit
        }
    }
    gm::ds_list_destroy(back);
}

TEST_F(ListTextTest, InvalidTextLeavesTheListEmptyAndSaysSo) {
    const char* invalid[] = {
        "",                                                   // nothing at all
        "2E010000010000000100000002000000486",                // odd length
        "2E01000001000000010000000200000048ZZ",               // not hexadecimal
        "2E01000001000000010000000200000048",                 // text cut short
        "2E0100000200000001000000020000004869",               // one entry missing
        "2F0100000100000001000000020000004869",               // unknown format number
        "2E0100000100000007000000020000004869",               // unknown kind
        "2E01000001000000010000000000008048",                 // negative text length
        "2E010000FFFFFFFF",                                   // negative count
        "2E01000001000000000000000000F03F",                   // real cut short
    };
    for (const char* text : invalid) {
        gm::ds_list_clear(list);
        // Without an old entry, a reader that rejects the text before clearing the list would pass
        // unnoticed.
        gm::ds_list_add(list, "stale");
        ConsoleCapture console;
        gm::ds_list_read(list, text);
        EXPECT_EQ(gm::ds_list_size(list), 0) << text;
        EXPECT_EQ(console.count(), 1u) << text;
    }
}

TEST_F(ListTextTest, EmptyListIsItsHeaderAlone) {
    EXPECT_EQ(gm::ds_list_write(list), "2E01000000000000");
    gm::ds_list_add(list, 1);
    // A count of zero is valid input, so the entry added above is dropped.
    gm::ds_list_read(list, "2E01000000000000");
    EXPECT_EQ(gm::ds_list_size(list), 0);
}

}  // namespace
