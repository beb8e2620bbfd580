#include "runtime/value.h"

#include <cmath>
#include <cstdio>

namespace gm {

namespace {

const std::string empty_text;
const ValueArray empty_array;

// Whole numbers print without decimals, all others with two.
std::string real_text(double d) {
    if (std::isnan(d)) return "NaN";
    if (std::isinf(d)) return d > 0 ? "inf" : "-inf";
    char buf[64];
    if (d == std::floor(d)) {
        std::snprintf(buf, sizeof buf, "%.0f", d == 0 ? 0.0 : d);
    } else {
        std::snprintf(buf, sizeof buf, "%.2f", d);
    }
    return buf;
}

}  // namespace

real Value::as_real() const {
    if (auto r = std::get_if<real>(&data_)) return *r;
    if (auto h = std::get_if<Handle>(&data_)) return real(h->id);
    return real(0);
}

const std::string& Value::as_string() const {
    if (auto s = std::get_if<std::string>(&data_)) return *s;
    return empty_text;
}

Handle Value::as_handle() const {
    if (auto h = std::get_if<Handle>(&data_)) return *h;
    return Handle{};
}

int Value::array_length() const { return static_cast<int>(array().size()); }

Value Value::at(int i) const {
    const ValueArray& a = array();
    if (i < 0 || i >= static_cast<int>(a.size())) return Value();
    return a[static_cast<size_t>(i)];
}

Value Value::at(int row, int col) const { return at(row).at(col); }

void Value::set(int i, Value v) {
    if (i < 0) return;
    ValueArray& a = array_mut();
    if (i >= static_cast<int>(a.size())) a.resize(static_cast<size_t>(i) + 1, Value(0));
    a[static_cast<size_t>(i)] = std::move(v);
}

void Value::set(int row, int col, Value v) {
    if (row < 0 || col < 0) return;
    Value line = at(row);
    line.set(col, std::move(v));
    set(row, std::move(line));
}

const ValueArray& Value::array() const {
    if (auto a = std::get_if<std::shared_ptr<ValueArray>>(&data_)) return **a;
    return empty_array;
}

ValueArray& Value::array_mut() {
    auto a = std::get_if<std::shared_ptr<ValueArray>>(&data_);
    if (!a) {
        data_ = std::make_shared<ValueArray>();
        a = std::get_if<std::shared_ptr<ValueArray>>(&data_);
    } else if (a->use_count() > 1) {
        *a = std::make_shared<ValueArray>(**a);
    }
    return **a;
}

bool operator==(const Value& a, const Value& b) {
    if (a.is_number() && b.is_number()) return a.as_real() == b.as_real();
    if (a.is_string() && b.is_string()) return a.as_string() == b.as_string();
    if (a.is_array() && b.is_array()) return &a.array() == &b.array();
    return false;
}

std::string string(const Value& v) {
    switch (v.kind()) {
    case Value::Kind::undefined: return "undefined";
    case Value::Kind::real:
    case Value::Kind::handle: return real_text(v.as_real().value());
    case Value::Kind::string: return v.as_string();
    case Value::Kind::array: {
        std::string out = "[ ";
        const ValueArray& a = v.array();
        for (size_t i = 0; i < a.size(); ++i) {
            if (i > 0) out += ",";
            out += string(a[i]);
        }
        return out + " ]";
    }
    }
    return "";
}

}  // namespace gm
