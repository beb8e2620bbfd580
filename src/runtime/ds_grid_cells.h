#pragma once
// The cells of one grid, kept as small as what they hold allows. Most grids hold small whole
// numbers (codes, flags, counts): a byte each. Other numbers and short texts take 8 bytes: a
// number as its own bits, a text of a few bytes as those bytes, a longer one as where its bytes
// lie in the grid's text buffer, undefined as a mark. Anything else (an array, a handle, a long text) takes a full value. The first
// value that does not fit the grid's form moves every cell to the next one, where they stay
// until the grid is filled with one value again. What a cell gives back is the same in every
// form, to the last bit.

#include <emmintrin.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "runtime/value.h"

namespace gm {

class GridCells {
public:
    enum class Form { bytes, slots, values };

    GridCells() = default;
    explicit GridCells(size_t count) : bytes_(count, 0) {}

    size_t size() const {
        return form_ == Form::bytes ? bytes_.size() : form_ == Form::slots ? slots_.size() : values_.size();
    }
    Form form() const { return form_; }

    Value get(size_t i) const {
        if (form_ == Form::bytes) return Value(real(bytes_[i]));
        if (form_ == Form::values) return values_[i];
        const slot s = slots_[i];
        return is_mark(s) ? marked_value(s) : Value(number_of(s));
    }
    void set(size_t i, const Value& v);
    // count numbers into the cells from first on.
    void set_numbers(size_t first, const real* numbers, size_t count);
    // Every cell v, in the smallest form that holds it.
    void fill(const Value& v);

private:
    using slot = std::uint64_t;

    // A whole number from -128 to 127, and not -0: the number the byte gives back has the
    // same bits. The processor's truncation answers every number (NaN and the out of range
    // ones with a value that fails the test), so the test needs no branches.
    static bool fits_byte(real number, std::int8_t& out) {
        out = static_cast<std::int8_t>(_mm_cvttsd_si32(_mm_set_sd(number.v)));
        return bits_of(real(out)) == bits_of(number);
    }
    static bool is_mark(slot s) { return (s >> 48) - text_mark <= short_text_mark - text_mark; }
    static size_t text_length(slot s) { return (s >> 48) == text_mark ? static_cast<size_t>(s & 0xffff) : 0; }
    static real number_of(slot s) {
        double d;
        std::memcpy(&d, &s, sizeof d);
        return real(d);
    }
    static slot bits_of(real number) {
        slot s;
        std::memcpy(&s, &number.v, sizeof s);
        return s;
    }
    // Every number as a byte into to; false when one of them does not fit (its byte is then
    // no use).
    static bool bytes_from_numbers(std::int8_t* to, const real* numbers, size_t count);
    // The slot v fits in, or false when it needs a full value. A text is appended to the buffer.
    bool to_slot(const Value& v, slot& out);
    Value marked_value(slot s) const;
    void release(slot s) { live_text_ -= text_length(s); }
    void bytes_to_slots();
    void to_values();
    void compact_texts();   // once most of the buffer is texts no cell holds any more

    // The high 16 bits of a mark: quiet NaNs no arithmetic makes; a number stored with them
    // is kept as a full value. A text of up to 5 bytes is held in the slot itself: its length
    // in the next 8 bits, its bytes in the low 40.
    static constexpr slot text_mark = 0x7ffa, undefined_mark = 0x7ffb, short_text_mark = 0x7ffc;
    static constexpr size_t longest_text_in_slot = 5;

    Form form_ = Form::bytes;
    std::vector<std::int8_t> bytes_;
    std::vector<slot> slots_;
    std::string texts_;      // the bytes of the text cells, each at its own offset
    size_t live_text_ = 0;   // bytes the cells still refer to, a shared fill counted per cell
    std::vector<Value> values_;
};

}  // namespace gm
