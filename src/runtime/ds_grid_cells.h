#pragma once
// The cells of one grid. Most grids hold only numbers and short texts, so each cell is kept
// in 8 bytes: a number as its own bits, a text as where its bytes lie in the grid's text
// buffer, undefined as a mark. The first value that fits none of these (an array, a handle,
// a long text) turns the whole grid into full values, which it stays until it is filled
// with one value again. What a cell gives back is the same either way.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "runtime/value.h"

namespace gm {

class GridCells {
public:
    GridCells() = default;
    explicit GridCells(size_t count) : slots_(count, 0) {}   // 0 is the number 0

    size_t size() const { return wide_ ? values_.size() : slots_.size(); }
    bool holds_full_values() const { return wide_; }

    Value get(size_t i) const {
        if (wide_) return values_[i];
        const slot s = slots_[i];
        return is_mark(s) ? marked_value(s) : Value(number_of(s));
    }
    void set(size_t i, const Value& v);
    // count numbers into the cells from first on.
    void set_numbers(size_t first, const real* numbers, size_t count);
    // Every cell v; a grid of full values goes back to the small cells when v fits them.
    void fill(const Value& v);

private:
    using slot = std::uint64_t;

    static bool is_mark(slot s) { return (s >> 48) == text_mark || (s >> 48) == undefined_mark; }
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
    // The slot v fits in, or false when it needs a full value. A text is appended to the buffer.
    bool to_slot(const Value& v, slot& out);
    Value marked_value(slot s) const;
    void release(slot s) { live_text_ -= text_length(s); }
    void widen();
    void compact_texts();   // once most of the buffer is texts no cell holds any more

    // The high 16 bits of a mark: quiet NaNs no arithmetic makes; a number stored with them
    // is kept as a full value.
    static constexpr slot text_mark = 0x7ffa, undefined_mark = 0x7ffb;

    std::vector<slot> slots_;
    std::string texts_;      // the bytes of the text cells, each at its own offset
    size_t live_text_ = 0;   // bytes the cells still refer to, a shared fill counted per cell
    bool wide_ = false;
    std::vector<Value> values_;   // in place of slots_ once wide
};

}  // namespace gm
