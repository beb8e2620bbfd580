/*
 * Compares Base64 and MD5 results with published vectors, then covers what the vectors leave out:
 * arbitrary bytes, loose whitespace and padding, rejected text, and digests over UTF-16 units. The
 * two tables hold a plain text beside its expected result and are walked by the vector tests.
 */
#include <gtest/gtest.h>

#include "runtime/console_capture.h"
#include "runtime/encoding.h"

namespace {

struct Pair {
    const char* plain;
    const char* encoded;
};

// RFC 4648, section 10.
const Pair rfc4648[] = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
};

// RFC 1321, appendix A.5.
const Pair rfc1321[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

}  // namespace

TEST(Base64, MatchesTheRfcVectorsBothWays) {
    for (const Pair& p : rfc4648) {
        // Adds the plain text to any failure message, since the loop runs all pairs through the
        // same two lines.
        SCOPED_TRACE(p.plain);
        EXPECT_EQ(gm::base64_encode(p.plain), p.encoded);
        EXPECT_EQ(gm::base64_decode(p.encoded), p.plain);
    }
}

TEST(Base64, EveryByteRoundTrips) {
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
    // Dropping 0 to 3 leading bytes gives lengths 256, 255, 254 and 253, which leave remainders 1,
    // 0, 2 and 1 when divided by 3. All three padding forms are therefore tried.
    for (size_t cut = 0; cut < 4; ++cut) {
        const std::string part = bytes.substr(cut);
        EXPECT_EQ(gm::base64_decode(gm::base64_encode(part)), part);
    }
    // The bytes FF FE FD split into the six-bit groups 63, 63, 59 and 61, which reach the slash at
    // the end of the alphabet.
    EXPECT_EQ(gm::base64_encode("\xff\xfe\xfd"), "//79");
}

TEST(Base64, DecodingSkipsWhitespaceAndToleratesMissingPadding) {
    EXPECT_EQ(gm::base64_decode(" Zm9v\r\nYmFy \t"), "foobar");
    EXPECT_EQ(gm::base64_decode("Zm9vYg==\n"), "foob");
    EXPECT_EQ(gm::base64_decode("Zm9vYg"), "foob");
    EXPECT_EQ(gm::base64_decode("Zm9vYmE"), "fooba");
    // Whitespace is skipped between the padding signs as well.
    EXPECT_EQ(gm::base64_decode("Zm9vYg = ="), "foob");
}

TEST(Base64, InvalidTextIsReportedAndGivesNothing) {
    // Covers characters outside the alphabet, including the dash of the URL variant, padding that
    // is early, surplus or followed by data, and a lone last character, whose six bits cannot fill
    // a byte.
    const char* invalid[] = {"Zm9v!", "Zm9-", "=Zm9v", "Zg=a", "Zg==Zm9v", "Zm9vY", "Zg===", "Zm9v=", "Z==="};
    for (const char* text : invalid) {
        SCOPED_TRACE(text);
        ConsoleCapture console;
        EXPECT_EQ(gm::base64_decode(text), "");
        EXPECT_TRUE(console.saw("base64_decode"));
    }
}

// The 62-byte text leaves no room for the length in its 64-byte block and the 80-byte one spans
// two, so multi-block handling is covered too.
TEST(Md5, MatchesTheRfcVectors) {
    for (const Pair& p : rfc1321) {
        SCOPED_TRACE(p.plain);
        EXPECT_EQ(gm::md5_string_utf8(p.plain), p.encoded);
    }
}

TEST(Md5, UnicodeDigestsTheUtf16LittleEndianUnits) {
    // Digests of the unit bytes, worked out apart from this code:
    // printf 'a\0b\0c\0' | md5sum, and for "hé😀" the units 0068 00E9 D83D DE00.
    EXPECT_EQ(gm::md5_string_unicode("abc"), "ce1473cf80c6b3fda8e3dfc006adc315");
    // The emoji lies above U+FFFF and becomes a surrogate pair, so the digest covers four units,
    // or eight bytes.
    EXPECT_EQ(gm::md5_string_unicode("h\xc3\xa9\xf0\x9f\x98\x80"), "ef181dfa89c784ab05806ec5cdf85134");
    EXPECT_EQ(gm::md5_string_unicode(""), "d41d8cd98f00b204e9800998ecf8427e");
    // A stray byte stands for U+FFFD, exactly as if it had been written out.
    EXPECT_EQ(gm::md5_string_unicode("a\xff"), gm::md5_string_unicode("a\xef\xbf\xbd"));
}
