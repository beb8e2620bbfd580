/*
 * Works on UTF-8 text by turning 1-based character positions into byte offsets and then cutting
 * the string by bytes. char_size alone decides where a character ends; decoding, counting,
 * validation and the offset table all step by it, so they agree even on malformed input. Searching
 * compares raw bytes, and a hit is converted to a character position only where one is returned.
 * Case changes and the letter and digit filters look at single ASCII bytes. The functions keep no
 * state between calls.
 */
#include "runtime/strings.h"

#include <algorithm>
#include <vector>

#include "runtime/console.h"

namespace gm {

namespace {

constexpr int replacement_character = 0xFFFD;

bool is_continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Bytes of the character starting at s[i]; 1 for a byte that does not start a valid one.
size_t char_size(const std::string& s, size_t i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // The high bits of the lead byte give the length: 0xC3 >> 5 is 6, so two bytes. A stray
    // continuation byte, or 0xF8 and above, matches no pattern and gives 0.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    // A character cut off by the end of the text counts as one byte, which keeps the loop below
    // inside the string. The result is at least 1, so callers stepping by it always advance.
    if (n == 0 || i + n > s.size()) return 1;
    for (size_t k = 1; k < n; ++k) {
        if (!is_continuation(static_cast<unsigned char>(s[i + k]))) return 1;
    }
    return n;
}

int decode(const std::string& s, size_t i) {
    const size_t n = char_size(s, i);
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // Size 1 means either ASCII or a byte that starts no valid character; the value of the byte
    // tells them apart.
    if (n == 1) return c < 0x80 ? c : replacement_character;
    // The mask strips the length bits from the lead byte, and each further byte adds six bits. For
    // C3 A9, n is 2, the mask 0x1F leaves 3, and (3 << 6) | 0x29 gives 0xE9.
    int cp = c & (0xFF >> (n + 1));
    for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    return cp;
}

// Byte offset of every character start, plus the end: offsets[k] is where character k+1 begins.
std::vector<size_t> char_offsets(const std::string& s) {
    std::vector<size_t> offsets;
    size_t i = 0;
    while (i < s.size()) {
        offsets.push_back(i);
        i += char_size(s, i);
    }
    // The end entry makes the table one longer than the character count, so even an empty text has
    // one entry and offsets[length] is valid.
    offsets.push_back(s.size());
    return offsets;
}

// The byte range [first, last) of the characters string_copy(s, index, count) takes.
struct ByteRange {
    size_t first = 0, last = 0;
};

ByteRange char_range(const std::string& s, int index, int count) {
    const std::vector<size_t> offsets = char_offsets(s);
    const long long length = static_cast<long long>(offsets.size()) - 1;
    const long long start = index < 1 ? 1 : index;
    // The empty range 0..0 suits both users: string_copy gives "" and string_delete joins nothing
    // with the whole text.
    if (start > length || count < 1) return {};
    // The sum is done in long long, so a huge count cannot overflow. With "héllo", index 2 and
    // count 3, the offsets are 0,1,3,4,5,6 and stop is 4, giving bytes 1 to 5: "éll".
    const long long stop = std::min(length, start - 1 + count);
    return {offsets[start - 1], offsets[stop]};
}

int char_index_of_byte(const std::string& s, size_t byte) {
    int index = 1;
    for (size_t i = 0; i < byte; i += char_size(s, i)) ++index;
    return index;
}

std::string kept(const std::string& s, bool (*keep)(char)) {
    std::string out;
    for (char c : s) {
        if (keep(c)) out += c;
    }
    return out;
}

bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool string_is_utf8(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        const size_t n = char_size(s, i);
        // char_size also gives 1 for a bad byte, so the high bit is what separates it from ASCII.
        if (n == 1 && static_cast<unsigned char>(s[i]) >= 0x80) return false;
        i += n;
    }
    return true;
}

int string_length(const std::string& s) { return static_cast<int>(char_offsets(s).size()) - 1; }

int string_byte_length(const std::string& s) { return static_cast<int>(s.size()); }

int string_pos(const std::string& needle, const std::string& s) {
    if (needle.empty()) return 0;
    const size_t at = s.find(needle);
    return at == std::string::npos ? 0 : char_index_of_byte(s, at);
}

int string_count(const std::string& needle, const std::string& s) {
    if (needle.empty()) return 0;
    int n = 0;
    // The search resumes one character after the last hit, not after the whole needle, so "aa" is
    // counted twice in "aaa".
    for (size_t at = s.find(needle); at != std::string::npos; at = s.find(needle, at + char_size(s, at))) ++n;
    return n;
}

std::string string_copy(const std::string& s, int index, int count) {
    const ByteRange r = char_range(s, index, count);
    return s.substr(r.first, r.last - r.first);
}

std::string string_delete(const std::string& s, int index, int count) {
    const ByteRange r = char_range(s, index, count);
    return s.substr(0, r.first) + s.substr(r.last);
}

std::string string_insert(const std::string& needle, const std::string& s, int index) {
    const std::vector<size_t> offsets = char_offsets(s);
    const long long last = static_cast<long long>(offsets.size());   // just past the end
    // The table size is the length plus one, the position just after the last character. For "abc"
    // and index 9, at becomes 4 and offsets[3] is the end.
    const long long at = index < 1 ? 1 : std::min<long long>(index, last);
    const size_t byte = offsets[at - 1];
    return s.substr(0, byte) + needle + s.substr(byte);
}

std::string string_char_at(const std::string& s, int index) {
    // string_copy would raise an index below 1 to 1 and return the first character, so such an
    // index is turned away here.
    return index < 1 ? std::string() : string_copy(s, index, 1);
}

std::string string_upper(const std::string& s) {
    std::string out = s;
    for (char& c : out) {
        // Bytes of multibyte characters are 0x80 or above and never fall in this range, so they
        // pass through whole.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

std::string string_lower(const std::string& s) {
    std::string out = s;
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

std::string string_replace(const std::string& s, const std::string& what, const std::string& with) {
    if (what.empty()) return s;
    const size_t at = s.find(what);
    if (at == std::string::npos) return s;
    return s.substr(0, at) + with + s.substr(at + what.size());
}

std::string string_replace_all(const std::string& s, const std::string& what, const std::string& with) {
    // An empty text would match at the same place forever, as from would never move.
    if (what.empty()) return s;
    std::string out;
    size_t from = 0;
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, from)) {
        out.append(s, from, at - from);
        out += with;
        // The search goes on in s behind the match, so inserted text is not searched again.
        // Replacing "aa" by "b" in "aaa" gives "ba".
        from = at + what.size();
    }
    out.append(s, from, std::string::npos);
    return out;
}

std::string string_repeat(const std::string& s, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += s;
    return out;
}

std::string string_letters(const std::string& s) { return kept(s, is_letter); }
std::string string_digits(const std::string& s) { return kept(s, is_digit); }

int ord(const std::string& s) { return s.empty() ? 0 : decode(s, 0); }

std::string chr(int cp) {
    // Surrogates are refused too, as UTF-8 does not encode them. Zero gives "" silently; other
    // refused numbers are reported.
    if (cp <= 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        if (cp != 0) show_debug_message("chr: " + std::to_string(cp) + " is not a character; using \"\"");
        return "";
    }
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // For 0x20AC the three parts are 2, 2 and 0x2C, giving the bytes E2 82 AC.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

std::string string_hash_to_newline(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == '#') {
            out += '#';
            // Skips the escaped "#" so that the next round does not turn it into a newline. A
            // backslash before anything else, or at the end, is kept.
            ++i;
        } else {
            out += s[i] == '#' ? '\n' : s[i];
        }
    }
    return out;
}

}  // namespace gm
