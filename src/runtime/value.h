#pragma once
// The dynamic value for data that is dynamic by nature: grid and list cells, map entries,
// JSON, CSV and mixed tables. Undefined equals nothing, not even another undefined.

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "runtime/real.h"

namespace gm {

class Value;

// A one-dimensional array of values; two dimensions are an array of arrays (rows may be
// ragged). Shared until written: copying a Value that holds an array is cheap, and a write
// through one copy never shows in another.
using ValueArray = std::vector<Value>;

// A reference to a runtime resource (a data structure, an instance, an asset) kept apart
// from plain numbers so that printing and JSON can tell them apart. Compares by number.
struct Handle {
    int kind = 0;     // which table the number belongs to (see handle_kind)
    double id = -1;
};

namespace handle_kind {
inline constexpr int generic = 0;
inline constexpr int ds_grid = 1;
inline constexpr int ds_list = 2;
inline constexpr int ds_map = 3;
inline constexpr int ds_priority = 4;
inline constexpr int instance = 5;
}  // namespace handle_kind

class Value {
public:
    enum class Kind { undefined, real, string, array, handle };

    Value() = default;
    Value(real r) : data_(r) {}
    Value(double d) : data_(real(d)) {}
    Value(int i) : data_(real(i)) {}
    Value(long i) : data_(real(i)) {}
    Value(long long i) : data_(real(i)) {}
    Value(unsigned i) : data_(real(i)) {}
    Value(unsigned long i) : data_(real(i)) {}
    Value(bool b) : data_(real(b)) {}
    Value(std::string s) : data_(std::move(s)) {}
    Value(const char* s) : data_(std::string(s)) {}
    Value(ValueArray a) : data_(std::make_shared<ValueArray>(std::move(a))) {}
    Value(Handle h) : data_(h) {}

    static Value undefined() { return Value(); }

    Kind kind() const { return static_cast<Kind>(data_.index()); }
    bool is_undefined() const { return kind() == Kind::undefined; }
    bool is_real() const { return kind() == Kind::real; }
    bool is_string() const { return kind() == Kind::string; }
    bool is_array() const { return kind() == Kind::array; }
    bool is_handle() const { return kind() == Kind::handle; }
    // Reals and handles are both numbers to arithmetic and comparison.
    bool is_number() const { return is_real() || is_handle(); }

    // The number held (a handle's id too); 0 for anything else.
    real as_real() const;
    // The string held; "" for anything else. Use gm::string(Value) to print any value.
    const std::string& as_string() const;
    Handle as_handle() const;

    // Array access. Reading outside gives undefined; writing outside grows the array and
    // fills the gap with 0. Writing into a non-array value turns it into an array first.
    int array_length() const;
    Value at(int i) const;
    Value at(int row, int col) const;
    void set(int i, Value v);
    void set(int row, int col, Value v);
    const ValueArray& array() const;   // empty for a non-array
    ValueArray& array_mut();           // detaches a shared array before writing

private:
    std::variant<std::monostate, real, std::string, std::shared_ptr<ValueArray>, Handle> data_;
};

// The runtime's comparison of values: numbers with the 1e-05 tolerance, strings by bytes,
// arrays by identity; undefined and mixed kinds are never equal.
bool operator==(const Value& a, const Value& b);
inline bool operator!=(const Value& a, const Value& b) { return !(a == b); }

// Text of any value as the runtime prints it: reals via string(real), undefined as
// "undefined", arrays as "[ a,b ]" in the runtime's style, handles as their number.
std::string string(const Value& v);

}  // namespace gm
