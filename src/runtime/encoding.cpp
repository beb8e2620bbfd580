/*
 * Converts byte strings to and from base64 and computes MD5 digests as hexadecimal text. Decoding
 * looks characters up in a table built at compile time from the encoder's alphabet, and malformed
 * input ends the whole decode with a console line and an empty result. One digest hashes the UTF-8
 * bytes as they stand; the other first rewrites them as little-endian UTF-16, so the same
 * non-empty text gives different digests.
 */
#include "runtime/encoding.h"

#include <md5.h>

#include <array>
#include <cstdint>

#include "runtime/console.h"

namespace gm {

namespace {

constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr int not_in_alphabet = -1;

// The inverse of alphabet: the slot for 'B' holds 1, and the 192 characters outside it hold
// not_in_alphabet.
constexpr std::array<int, 256> make_sextets() {
    std::array<int, 256> sextets{};
    sextets.fill(not_in_alphabet);
    for (int i = 0; i < 64; ++i) sextets[static_cast<unsigned char>(alphabet[i])] = i;
    return sextets;
}

constexpr std::array<int, 256> sextets = make_sextets();

bool is_skipped(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string invalid_base64(const char* why) {
    show_debug_message(std::string("base64_decode: ") + why + "; giving \"\"");
    return "";
}

std::string md5_hex(const void* data, size_t size) {
    // Has room for the 32 digits and the terminating zero that the return relies on.
    char hex[MD5_DIGEST_STRING_LENGTH];
    MD5Data(static_cast<const uint8_t*>(data), size, hex);
    return hex;
}

bool is_continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The code point starting at s[i], moving i past it; a byte that starts no valid sequence
// is U+FFFD on its own.
uint32_t next_code_point(const std::string& s, size_t& i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // The leading bits give the sequence length; 0 marks a byte that cannot start one, such as a
    // stray continuation byte.
    const size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    bool valid = n != 0 && i + n <= s.size();
    for (size_t k = 1; valid && k < n; ++k) valid = is_continuation(static_cast<unsigned char>(s[i + k]));
    if (!valid) {
        // Skips one byte only, so a valid character right after the bad byte is still recognised.
        ++i;
        return 0xFFFD;
    }
    // Masks off the length bits. For C3 A9 the lead leaves 3, and (3 << 6) | 0x29 is 0xE9.
    uint32_t cp = n == 1 ? c : c & (0xFF >> (n + 1));
    for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += n;
    return cp <= 0x10FFFF ? cp : 0xFFFD;
}

void append_unit_le(std::string& out, uint32_t unit) {
    out += static_cast<char>(unit & 0xFF);
    out += static_cast<char>((unit >> 8) & 0xFF);
}

}  // namespace

std::string base64_encode(const std::string& bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t n = std::min<size_t>(3, bytes.size() - i);
        uint32_t group = 0;
        for (size_t k = 0; k < 3; ++k) {
            group = (group << 8) | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        }
        // n bytes need n + 1 characters and the rest is padding: the single byte 0x41 gives QQ==.
        for (size_t k = 0; k < 4; ++k) out += k <= n ? alphabet[(group >> (18 - 6 * k)) & 0x3F] : '=';
    }
    return out;
}

std::string base64_decode(const std::string& text) {
    std::string out;
    out.reserve(text.size() / 4 * 3);
    uint32_t group = 0;
    int filled = 0;    // sextets in the current group
    int padding = 0;   // "=" seen; only more padding and skipped characters may follow
    for (char c : text) {
        if (is_skipped(c)) continue;
        if (c == '=') {
            // Padding can only follow two or three sextets and cannot take the group past four
            // characters. It is not required: QQ decodes like QQ==.
            if (filled < 2 || filled + padding >= 4) return invalid_base64("misplaced \"=\"");
            ++padding;
            continue;
        }
        // The cast matters where char is signed, as bytes above 0x7F would give a negative index.
        const int sextet = sextets[static_cast<unsigned char>(c)];
        if (sextet == not_in_alphabet) return invalid_base64("a character outside the alphabet");
        if (padding > 0) return invalid_base64("text after the \"=\" padding");
        group = (group << 6) | static_cast<uint32_t>(sextet);
        if (++filled == 4) {
            for (int k = 2; k >= 0; --k) out += static_cast<char>((group >> (8 * k)) & 0xFF);
            group = 0;
            filled = 0;
        }
    }
    if (filled == 1) return invalid_base64("a lone character at the end");
    // A final group of two or three sextets holds one or two bytes.
    if (filled > 0) {
        // Moves the sextets to where a full group has them: QQ gives 0x410, shifted by 12 to
        // 0x410000, whose top byte is the result.
        group <<= 6 * (4 - filled);
        for (int k = 0; k < filled - 1; ++k) out += static_cast<char>((group >> (16 - 8 * k)) & 0xFF);
    }
    return out;
}

std::string md5_string_utf8(const std::string& text) { return md5_hex(text.data(), text.size()); }

std::string md5_string_unicode(const std::string& text) {
    std::string units;
    units.reserve(text.size() * 2);
    // next_code_point advances i itself, by at least one byte, so the loop always ends.
    for (size_t i = 0; i < text.size();) {
        const uint32_t cp = next_code_point(text, i);
        if (cp < 0x10000) {
            append_unit_le(units, cp);
        } else {
            // Beyond 16 bits a code point becomes a surrogate pair: U+1F600 less 0x10000 is
            // 0xF600, giving D83D and DE00.
            append_unit_le(units, 0xD800 + ((cp - 0x10000) >> 10));
            append_unit_le(units, 0xDC00 + ((cp - 0x10000) & 0x3FF));
        }
    }
    return md5_hex(units.data(), units.size());
}

}  // namespace gm
