#pragma once
// The number type of game state: plain double arithmetic, but every comparison treats
// values that differ by no more than 1e-05 as equal, as all of the game's comparisons do.

#include <cmath>
#include <cstdint>

namespace gm {

inline constexpr double epsilon = 1e-05;

struct real {
    double v = 0.0;

    constexpr real() = default;
    constexpr real(double d) : v(d) {}
    constexpr real(int i) : v(i) {}
    constexpr real(long i) : v(static_cast<double>(i)) {}
    constexpr real(long long i) : v(static_cast<double>(i)) {}
    constexpr real(unsigned i) : v(i) {}
    constexpr real(unsigned long i) : v(static_cast<double>(i)) {}
    constexpr real(bool b) : v(b ? 1.0 : 0.0) {}

    constexpr double value() const { return v; }
    explicit constexpr operator double() const { return v; }
    // A flag is true above 0.5.
    explicit constexpr operator bool() const { return v > 0.5; }
    // Whole part toward zero, for indices.
    constexpr int to_int() const { return static_cast<int>(v); }
    constexpr int64_t to_int64() const { return static_cast<int64_t>(v); }

    constexpr real& operator+=(real o) { v += o.v; return *this; }
    constexpr real& operator-=(real o) { v -= o.v; return *this; }
    constexpr real& operator*=(real o) { v *= o.v; return *this; }
    constexpr real& operator/=(real o) { v /= o.v; return *this; }
    constexpr real& operator++() { v += 1; return *this; }
    constexpr real& operator--() { v -= 1; return *this; }
    constexpr real operator++(int) { real o = *this; v += 1; return o; }
    constexpr real operator--(int) { real o = *this; v -= 1; return o; }
    constexpr real operator-() const { return real(-v); }
    constexpr real operator+() const { return *this; }
};

constexpr real operator+(real a, real b) { return real(a.v + b.v); }
constexpr real operator-(real a, real b) { return real(a.v - b.v); }
constexpr real operator*(real a, real b) { return real(a.v * b.v); }
constexpr real operator/(real a, real b) { return real(a.v / b.v); }

// The tolerant comparison itself, for plain doubles too.
constexpr bool near_equal(double a, double b) {
    double d = a - b;
    return (d < 0 ? -d : d) <= epsilon;
}

constexpr bool operator==(real a, real b) { return near_equal(a.v, b.v); }
constexpr bool operator!=(real a, real b) { return !near_equal(a.v, b.v); }
constexpr bool operator<(real a, real b) { return a.v < b.v && !near_equal(a.v, b.v); }
constexpr bool operator>(real a, real b) { return a.v > b.v && !near_equal(a.v, b.v); }
constexpr bool operator<=(real a, real b) { return a.v < b.v || near_equal(a.v, b.v); }
constexpr bool operator>=(real a, real b) { return a.v > b.v || near_equal(a.v, b.v); }

}  // namespace gm
