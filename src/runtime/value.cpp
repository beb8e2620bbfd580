/*
 * Reads, writes, compares and prints dynamic values. Reads are forgiving: a wrong kind or an index
 * outside the array gives a neutral default. Indexed writes are range-checked first and then go
 * through array_mut, which makes sure that this value holds an array of its own before anything
 * changes.
 */
#include "runtime/value.h"

#include "runtime/console.h"
#include "runtime/number_text.h"

namespace gm {

namespace {

// Writes past this index are refused: no game array comes near it, and a stray huge index
// must not take all memory.
constexpr int max_array_index = 1 << 24;

bool writable_index(int i, const char* what) {
    if (i >= 0 && i <= max_array_index) return true;
    show_debug_message(std::string("array write: ") + what + " " + std::to_string(i) +
                    " is out of range; nothing written");
    return false;
}

const ValueArray& empty_array() {
    static const ValueArray empty;
    return empty;
}

// Inside an array a text is shown in quotes so that "1" and 1 can be told apart.
std::string element_text(const Value& v) {
    return v.is_string() ? "\"" + v.as_string() + "\"" : string(v);
}

}  // namespace

real Value::as_real() const {
    if (const real* r = std::get_if<real>(&data_)) return *r;
    if (const Handle* h = std::get_if<Handle>(&data_)) return h->id;
    return 0.0;
}

// The fallback is static so that the returned reference stays valid. A reference to a held string
// lasts only until this value changes.
const std::string& Value::as_string() const {
    static const std::string empty;
    const std::string* s = std::get_if<std::string>(&data_);
    return s ? *s : empty;
}

Handle Value::as_handle() const {
    if (const Handle* h = std::get_if<Handle>(&data_)) return *h;
    if (const real* r = std::get_if<real>(&data_)) return Handle{handle_kind::generic, r->value()};
    // Undefined, strings and arrays give a generic handle with id -1, whereas as_real gives 0 for
    // them.
    return Handle{};
}

int Value::array_length() const { return static_cast<int>(array().size()); }

Value Value::at(int i) const {
    const ValueArray& a = array();
    if (i < 0 || i >= static_cast<int>(a.size())) return Value();
    return a[i];
}

Value Value::at(int row, int col) const {
    const ValueArray& a = array();
    if (row < 0 || row >= static_cast<int>(a.size())) return Value();
    // A row that is not an array reads as empty, so the result is undefined.
    return a[row].at(col);
}

void Value::set(int i, Value v) {
    // Checked before array_mut, so a refused write leaves a non-array value as it was.
    if (!writable_index(i, "index")) return;
    ValueArray& a = array_mut();
    // Writing index 4 of a two-element array makes its size 5, with 0 at indexes 2 and 3.
    if (i >= static_cast<int>(a.size())) a.resize(i + 1, Value(0));
    a[i] = std::move(v);
}

void Value::set(int row, int col, Value v) {
    if (!writable_index(row, "row") || !writable_index(col, "column")) return;
    ValueArray& a = array_mut();
    // Rows added on the way are empty rows, not numbers: they have a length of 0.
    if (row >= static_cast<int>(a.size())) a.resize(row + 1, Value(ValueArray{}));
    // Detaching the outer array copies only the row values, which still share their contents. The
    // row's own set detaches it in turn, and turns a row that was a number into an array.
    a[row].set(col, std::move(v));
}

const ValueArray& Value::array() const {
    const auto* p = std::get_if<std::shared_ptr<ValueArray>>(&data_);
    return p ? **p : empty_array();
}

// Do not keep the returned reference while this value is copied: the copy shares the array, and a
// write through the old reference would show in both.
ValueArray& Value::array_mut() {
    auto* p = std::get_if<std::shared_ptr<ValueArray>>(&data_);
    if (!p) {
        data_ = std::make_shared<ValueArray>();
        p = std::get_if<std::shared_ptr<ValueArray>>(&data_);
    } else if (p->use_count() > 1) {
        *p = std::make_shared<ValueArray>(**p);
    }
    return **p;
}

bool operator==(const Value& a, const Value& b) {
    // A handle equals a plain number with the same id; the handle's kind is not compared.
    if (a.is_number() && b.is_number()) return a.as_real() == b.as_real();
    if (a.is_string() && b.is_string()) return a.as_string() == b.as_string();
    // Two copies are equal while they share one array. Arrays built separately differ even with
    // the same contents.
    if (a.is_array() && b.is_array()) return &a.array() == &b.array();
    return false;
}

std::string string(const Value& v) {
    switch (v.kind()) {
        case Value::Kind::undefined: return "undefined";
        case Value::Kind::real: return string(v.as_real());
        case Value::Kind::string: return v.as_string();
        case Value::Kind::handle: return string(real(v.as_handle().id));
        case Value::Kind::array: break;
    }
    // Nested arrays come back here through element_text, so their texts are quoted too: "a" and
    // "b" print as [ "a","b" ].
    const ValueArray& a = v.array();
    if (a.empty()) return "[ ]";
    std::string out = "[ ";
    for (size_t i = 0; i < a.size(); ++i) {
        if (i > 0) out += ',';
        out += element_text(a[i]);
    }
    return out + " ]";
}

}  // namespace gm
