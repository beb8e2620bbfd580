/*
 * Stores cells in one of three forms, bytes, 8-byte slots or full values, and moves to a wider one
 * when a value does not fit. A single write tries the current form and, failing that, converts
 * every cell and tries the next. Longer texts sit in one buffer where overwritten ones stay
 * behind, so live_text_ tracks how much is still referred to and decides when to compact.
 */
#include "runtime/ds_grid_cells.h"

namespace gm {

namespace {

constexpr size_t longest_short_text = 0xffff;
constexpr size_t text_buffer_limit = 0xffffffff;
// A buffer this small is never worth compacting.
constexpr size_t compact_from = 4096;

}  // namespace

bool GridCells::bytes_from_numbers(std::int8_t* to, const real* numbers, size_t count) {
    static_assert(sizeof(real) == sizeof(double));
    // Two numbers at a time, the test of fits_byte in vector lanes: truncated, the low byte
    // widened back, its bits compared with the number's.
    bool fit = true;
    size_t k = 0;
    for (; k + 2 <= count; k += 2) {
        const __m128d d = _mm_loadu_pd(&numbers[k].v);
        const __m128i truncated = _mm_cvttpd_epi32(d);
        // Widens the low byte with its sign: 200 becomes -56, which no longer matches the number
        // and fails the test.
        const __m128i low_byte = _mm_srai_epi32(_mm_slli_epi32(truncated, 24), 24);
        const __m128i back = _mm_castpd_si128(_mm_cvtepi32_pd(low_byte));
        fit &= _mm_movemask_epi8(_mm_cmpeq_epi32(back, _mm_castpd_si128(d))) == 0xffff;
        to[k] = static_cast<std::int8_t>(_mm_cvtsi128_si32(low_byte));
        to[k + 1] = static_cast<std::int8_t>(_mm_cvtsi128_si32(_mm_srli_si128(low_byte, 4)));
    }
    // Takes the last number when count is odd.
    for (; k < count; ++k) fit &= fits_byte(numbers[k], to[k]);
    return fit;
}

bool GridCells::to_slot(const Value& v, slot& out) {
    if (v.is_real()) {
        out = bits_of(v.as_real());
        // A NaN whose high bits equal a mark would be read back as a text or undefined, so it is
        // refused.
        return !is_mark(out);
    }
    if (v.is_undefined()) {
        out = undefined_mark << 48;
        return true;
    }
    if (!v.is_string()) return false;
    const std::string& text = v.as_string();
    if (text.size() <= longest_text_in_slot) {
        // "ab" becomes 0x7ffc020000006261: length 2 in bits 40 to 47, the first byte lowest.
        out = short_text_mark << 48 | static_cast<slot>(text.size()) << 40;
        // Without the unsigned char step, a byte of 0x80 or more could be sign-extended over the
        // length and the mark.
        for (size_t k = 0; k < text.size(); ++k) out |= static_cast<slot>(static_cast<unsigned char>(text[k])) << (8 * k);
        return true;
    }
    // A slot has 16 bits for the length and 32 for the offset. Nothing has been appended when this
    // refuses, so the caller can go on to full values.
    if (text.size() > longest_short_text || texts_.size() + text.size() > text_buffer_limit) return false;
    out = text_mark << 48 | static_cast<slot>(texts_.size()) << 16 | text.size();
    texts_ += text;
    live_text_ += text.size();
    return true;
}

Value GridCells::marked_value(slot s) const {
    if ((s >> 48) == undefined_mark) return Value();
    if ((s >> 48) == short_text_mark) {
        std::string text(static_cast<size_t>(s >> 40 & 0xff), '\0');
        for (size_t k = 0; k < text.size(); ++k) text[k] = static_cast<char>(s >> (8 * k) & 0xff);
        return Value(std::move(text));
    }
    return Value(texts_.substr(static_cast<size_t>(s >> 16 & 0xffffffff), text_length(s)));
}

void GridCells::set(size_t i, const Value& v) {
    if (form_ == Form::bytes) {
        std::int8_t b;
        if (v.is_real() && fits_byte(v.as_real(), b)) {
            bytes_[i] = b;
            return;
        }
        bytes_to_slots();
    }
    if (form_ == Form::slots) {
        slot s;
        if (to_slot(v, s)) {
            release(slots_[i]);
            slots_[i] = s;
            // Checked after the slot is stored, as compacting keeps just the texts that slots
            // refer to. With 3000 live bytes the buffer may reach 6000.
            if (texts_.size() > compact_from && texts_.size() > 2 * live_text_) compact_texts();
            return;
        }
        to_values();
    }
    values_[i] = v;
}

void GridCells::set_numbers(size_t first, const real* numbers, size_t count) {
    if (form_ == Form::bytes) {
        if (bytes_from_numbers(bytes_.data() + first, numbers, count)) return;
        bytes_to_slots();   // the whole block is written again below
    }
    // With no text bytes to give back and no number that looks like a mark, the bits go in as they are.
    bool plain = form_ == Form::slots && live_text_ == 0;
    for (size_t k = 0; plain && k < count; ++k) plain = !is_mark(bits_of(numbers[k]));
    if (plain) {
        static_assert(sizeof(real) == sizeof(slot));
        std::memcpy(&slots_[first], numbers, count * sizeof(slot));
        return;
    }
    for (size_t k = 0; k < count; ++k) set(first + k, Value(numbers[k]));
}

void GridCells::fill(const Value& v) {
    // Read first, since size() depends on the form and the vectors emptied below.
    const size_t count = size();
    std::vector<std::int8_t>().swap(bytes_);
    std::vector<slot>().swap(slots_);
    std::string().swap(texts_);
    live_text_ = 0;
    std::vector<Value>().swap(values_);
    std::int8_t b;
    slot s;
    if (v.is_real() && fits_byte(v.as_real(), b)) {
        form_ = Form::bytes;
        bytes_.assign(count, b);
    } else if (to_slot(v, s)) {
        form_ = Form::slots;
        slots_.assign(count, s);
        // All cells share one copy: 10 bytes in 100 cells count as 1000, so each release can take
        // off its 10.
        live_text_ = text_length(s) * count;
    } else {
        form_ = Form::values;
        values_.assign(count, v);
    }
}

void GridCells::bytes_to_slots() {
    slots_.resize(bytes_.size());
    for (size_t i = 0; i < bytes_.size(); ++i) slots_[i] = bits_of(real(bytes_[i]));
    std::vector<std::int8_t>().swap(bytes_);
    form_ = Form::slots;
}

void GridCells::to_values() {
    values_.clear();
    values_.reserve(slots_.size());
    // get reads by form_, so the form may change only after this loop.
    for (size_t i = 0; i < slots_.size(); ++i) values_.push_back(get(i));
    form_ = Form::values;
    std::vector<slot>().swap(slots_);
    std::string().swap(texts_);
    live_text_ = 0;
}

void GridCells::compact_texts() {
    std::string kept;
    kept.reserve(live_text_);
    for (slot& s : slots_) {
        if ((s >> 48) != text_mark) continue;
        const size_t length = text_length(s);
        const slot offset = kept.size();
        // A text shared since a fill is copied once for each cell that refers to it, so the result
        // is live_text_ bytes long.
        kept.append(texts_, static_cast<size_t>(s >> 16 & 0xffffffff), length);
        s = text_mark << 48 | offset << 16 | length;
    }
    texts_ = std::move(kept);
}

}  // namespace gm
