// The list text: the bytes of a little-endian record written as upper-case hexadecimal
// digits. The record is the format number 302 (301 reads the same), the entry count, then
// per entry its kind (0 a real as an IEEE double, 1 a text as its byte length and UTF-8
// bytes), every number a 32-bit integer unless said otherwise.

#include <bit>
#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/console.h"
#include "runtime/ds_list.h"

namespace gm {

namespace {

constexpr int32_t format_written = 302;
constexpr int32_t format_older = 301;
constexpr int32_t kind_real = 0;
constexpr int32_t kind_text = 1;

// The wider writes all go through byte, so a byte is always exactly two digits, high half first.
class HexWriter {
public:
    void byte(uint8_t b) {
        static constexpr char digits[] = "0123456789ABCDEF";
        out_ += digits[b >> 4];
        out_ += digits[b & 0xF];
    }
    // 302 is 0x12E and comes out as 2E010000. Shifting the unsigned copy treats negative numbers
    // as plain bits.
    void int32(int32_t v) {
        uint32_t u = static_cast<uint32_t>(v);
        for (int i = 0; i < 4; ++i) byte(static_cast<uint8_t>(u >> (8 * i)));
    }
    // Keeps the exact bit pattern, so no precision is lost: 1.0 becomes 000000000000F03F.
    void float64(double d) {
        uint64_t u = std::bit_cast<uint64_t>(d);
        for (int i = 0; i < 8; ++i) byte(static_cast<uint8_t>(u >> (8 * i)));
    }
    // Moves the text out, so this is the last call on a writer.
    std::string take() { return std::move(out_); }

private:
    std::string out_;
};

// Holds a reference to the text, which must outlive the reader. A read gives nullopt at the end of
// the text or at a character that is no hexadecimal digit. A wider read that fails midway has
// already moved past its good bytes, so callers give up instead of trying again.
class HexReader {
public:
    explicit HexReader(const std::string& text) : text_(text) {}

    std::optional<uint8_t> byte() {
        if (pos_ + 2 > text_.size()) return std::nullopt;
        int hi = digit(text_[pos_]);
        int lo = digit(text_[pos_ + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        pos_ += 2;
        return static_cast<uint8_t>(hi * 16 + lo);
    }
    // The first byte is the lowest: 2E 01 gives 0x2E + (0x01 << 8) = 302. bytes may be at most 8,
    // the width of the result.
    std::optional<uint64_t> little_endian(int bytes) {
        uint64_t u = 0;
        for (int i = 0; i < bytes; ++i) {
            auto b = byte();
            if (!b) return std::nullopt;
            u |= static_cast<uint64_t>(*b) << (8 * i);
        }
        return u;
    }
    std::optional<int32_t> int32() {
        auto u = little_endian(4);
        if (!u) return std::nullopt;
        // FFFFFFFF turns into -1 here, which is why lengths and counts are tested for being
        // negative.
        return static_cast<int32_t>(static_cast<uint32_t>(*u));
    }
    std::optional<double> float64() {
        auto u = little_endian(8);
        if (!u) return std::nullopt;
        return std::bit_cast<double>(*u);
    }
    // Bytes left, for checking a count before trusting it.
    size_t bytes_left() const { return (text_.size() - pos_) / 2; }

private:
    // Accepts lower-case digits too, although HexWriter produces upper-case ones.
    static int digit(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    }
    const std::string& text_;
    size_t pos_ = 0;
};

// An unknown kind fails the entry, since its length is unknown and the start of the next entry
// could not be found.
std::optional<Value> read_entry(HexReader& in) {
    auto kind = in.int32();
    if (!kind) return std::nullopt;
    if (*kind == kind_real) {
        auto d = in.float64();
        if (!d) return std::nullopt;
        return Value(*d);
    }
    if (*kind == kind_text) {
        auto length = in.int32();
        // Checked before the reserve, so that a corrupt length cannot ask for a huge allocation.
        if (!length || *length < 0 || static_cast<size_t>(*length) > in.bytes_left()) {
            return std::nullopt;
        }
        std::string s;
        s.reserve(static_cast<size_t>(*length));
        for (int32_t i = 0; i < *length; ++i) {
            auto b = in.byte();
            if (!b) return std::nullopt;
            s += static_cast<char>(*b);
        }
        return Value(std::move(s));
    }
    return std::nullopt;
}

// All or nothing: one bad entry discards those read before it. An empty text already fails at the
// format number, and bytes after the last counted entry are not looked at.
std::optional<std::vector<Value>> read_entries(const std::string& text) {
    if (text.size() % 2 != 0) return std::nullopt;
    HexReader in(text);
    auto format = in.int32();
    if (!format || (*format != format_written && *format != format_older)) return std::nullopt;
    // The smallest entry is an empty text, four bytes of kind and four of length, so 20 bytes
    // after the count allow a count of at most 2.
    auto count = in.int32();
    // Every entry takes at least 8 bytes, which bounds an honest count.
    if (!count || *count < 0 || static_cast<size_t>(*count) > in.bytes_left() / 8) {
        return std::nullopt;
    }
    std::vector<Value> entries;
    entries.reserve(static_cast<size_t>(*count));
    for (int32_t i = 0; i < *count; ++i) {
        auto v = read_entry(in);
        if (!v) return std::nullopt;
        entries.push_back(std::move(*v));
    }
    return entries;
}

}  // namespace

// Nest tags are not part of the text. An empty list gives 2E01000000000000, which differs from the
// empty string returned for a missing list.
std::string ds_list_write(int list) {
    if (!ds_list_exists(list)) {
        show_debug_message("ds_list_write: list " + std::to_string(list) + " does not exist");
        return "";
    }
    int size = ds_list_size(list);
    HexWriter out;
    out.int32(format_written);
    out.int32(size);
    // Limits the message to one per call, however many entries it applies to.
    bool reported = false;
    for (int i = 0; i < size; ++i) {
        Value v = ds_list_find_value(list, i);
        if (v.is_string()) {
            out.int32(kind_text);
            // The length counts bytes, not characters, to match the loop below and the reader.
            out.int32(static_cast<int32_t>(v.as_string().size()));
            for (char c : v.as_string()) out.byte(static_cast<uint8_t>(c));
            continue;
        }
        if (!v.is_number() && !reported) {
            show_debug_message("ds_list_write: list " + std::to_string(list) +
                               " holds a value that is neither number nor text; written as 0");
            reported = true;
        }
        out.int32(kind_real);
        out.float64(v.as_real().value());
    }
    return out.take();
}

void ds_list_read(int list, const std::string& text) {
    if (!ds_list_exists(list)) {
        show_debug_message("ds_list_read: list " + std::to_string(list) + " does not exist");
        return;
    }
    auto entries = read_entries(text);
    // Clearing also frees the maps and lists the old entries owned, and this happens for an
    // invalid text too.
    ds_list_clear(list);
    if (!entries) {
        show_debug_message("ds_list_read: the text is not a valid list; the list is left empty");
        return;
    }
    // The entries come back untagged, so the list owns no nested map or list after a read.
    for (const Value& v : *entries) ds_list_add(list, v);
}

}  // namespace gm
