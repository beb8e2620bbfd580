/*
 * Implements the number functions on reals by unwrapping to double, computing, and wrapping the
 * result. The integer operations (div, the bitwise functions and the shifts) first pass their
 * operands through to_int64, which gives a defined result for NaN and out-of-range input. Bad
 * arguments such as a zero divisor or a negative shift count are reported on the console and given
 * a fallback result, so the caller carries on. The direction functions work in degrees and flip
 * the sign of y to suit a screen whose y grows downward.
 */
#include "runtime/maths.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "runtime/console.h"
#include "runtime/number_text.h"

namespace gm {

namespace {

// A double holds 2^63 exactly but not the largest int64_t, which is why to_int64 compares against
// this value with >=.
constexpr double int64_limit = 9223372036854775808.0;   // 2^63

// Ascending, not-a-number last, so that a stray NaN never breaks the sort.
bool less_nan_last(double a, double b) { return std::isnan(b) ? !std::isnan(a) : a < b; }

std::vector<double> sorted(std::initializer_list<real> values) {
    std::vector<double> v;
    v.reserve(values.size());
    for (real r : values) v.push_back(r.value());
    std::sort(v.begin(), v.end(), less_nan_last);
    return v;
}

real from_int64(int64_t i) { return real(static_cast<double>(i)); }

}  // namespace

real round(real x) {
    const double d = x.value();
    const double r = std::round(d);   // halves away from zero...
    // ...so a half that landed on an odd number steps back toward zero.
    if (std::fabs(d - std::trunc(d)) == 0.5 && std::fmod(r, 2.0) != 0.0) {
        // 2.5 rounds to 3, which is odd, so it becomes 2; 1.5 gives 2 and is left alone. The outer
        // copysign keeps the sign of a zero result: -0.5 goes to -1, then to -0.
        return std::copysign(r - std::copysign(1.0, d), d);
    }
    return r;
}

real floor(real x) { return std::floor(x.value()); }
real ceil(real x) { return std::ceil(x.value()); }
real frac(real x) { return x.value() - std::trunc(x.value()); }
real abs(real x) { return std::fabs(x.value()); }
real sign(real x) { return x.value() > 0 ? 1.0 : (x.value() < 0 ? -1.0 : 0.0); }
real sqr(real x) { return x.value() * x.value(); }

real sqrt(real x) {
    if (x.value() < 0) {
        show_debug_message("sqrt: " + string(x) + " is negative; using 0");
        return 0.0;
    }
    return std::sqrt(x.value());
}

real power(real base, real exponent) { return std::pow(base.value(), exponent.value()); }

real div(real a, real b) {
    // The fraction goes before the zero test, so a divisor of 0.5 counts as zero here, while mod
    // accepts it.
    const int64_t divisor = to_int64(b);
    if (divisor == 0) {
        show_debug_message("div: division of " + string(a) + " by zero; using 0");
        return 0.0;
    }
    const int64_t dividend = to_int64(a);
    // The one quotient that does not fit: keep it defined.
    if (dividend == std::numeric_limits<int64_t>::min() && divisor == -1) return -static_cast<double>(dividend);
    return from_int64(dividend / divisor);
}

real mod(real a, real b) {
    if (b.value() == 0.0) {
        show_debug_message("mod: remainder of " + string(a) + " by zero; using 0");
        return 0.0;
    }
    return std::fmod(a.value(), b.value());
}

// An empty list gives 0. A NaN in first place stays the result, as no comparison with it succeeds;
// a later NaN is passed over. max behaves the same way.
real min(std::initializer_list<real> values) {
    if (values.size() == 0) return 0.0;
    double m = values.begin()->value();
    for (real r : values) m = std::min(m, r.value());
    return m;
}

real max(std::initializer_list<real> values) {
    if (values.size() == 0) return 0.0;
    double m = values.begin()->value();
    for (real r : values) m = std::max(m, r.value());
    return m;
}

real median(std::initializer_list<real> values) {
    if (values.size() == 0) return 0.0;
    const std::vector<double> v = sorted(values);
    // Four values give index (4 - 1) / 2 = 1, the second smallest; NaNs sort last and count toward
    // the size.
    return v[(v.size() - 1) / 2];
}

real mean(std::initializer_list<real> values) {
    if (values.size() == 0) return 0.0;
    double sum = 0.0;
    for (real r : values) sum += r.value();
    return sum / static_cast<double>(values.size());
}

// With ordered bounds, a NaN v comes out as lo, because std::max keeps its first argument when the
// comparison fails.
real clamp(real v, real lo, real hi) {
    return std::min(hi.value(), std::max(lo.value(), v.value()));
}

// t is not limited to 0..1: lerp(10, 20, 1.5) gives 25.
real lerp(real a, real b, real t) { return a.value() + (b.value() - a.value()) * t.value(); }

// Casting a double that does not fit is undefined in C++, so those cases are settled first. The
// lower test is strict because -2^63 itself fits.
int64_t to_int64(real x) {
    const double d = x.value();
    if (std::isnan(d)) return 0;
    if (d >= int64_limit) return std::numeric_limits<int64_t>::max();
    if (d < -int64_limit) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(d);
}

// The result returns as a double, so beyond 2^53 the low bits of a bitwise result can be rounded
// away.
real bit_and(real a, real b) { return from_int64(to_int64(a) & to_int64(b)); }
real bit_or(real a, real b) { return from_int64(to_int64(a) | to_int64(b)); }
real bit_xor(real a, real b) { return from_int64(to_int64(a) ^ to_int64(b)); }
real bit_not(real a) { return from_int64(~to_int64(a)); }

real shift_left(real a, real count) {
    const int64_t n = to_int64(count);
    if (n < 0) {
        show_debug_message("shift: negative count " + string(count) + "; number unchanged");
        return from_int64(to_int64(a));
    }
    if (n >= 64) return 0.0;
    // Shifting as unsigned lets bits fall off the top without signed overflow. Counts of 64 or
    // more were handled above, since C++ leaves them undefined.
    return from_int64(static_cast<int64_t>(static_cast<uint64_t>(to_int64(a)) << n));
}

real shift_right(real a, real count) {
    const int64_t n = to_int64(count);
    if (n < 0) {
        show_debug_message("shift: negative count " + string(count) + "; number unchanged");
        return from_int64(to_int64(a));
    }
    const int64_t v = to_int64(a);
    if (n >= 64) return v < 0 ? -1.0 : 0.0;
    // Rounds downward, unlike div: -5 shifted by 1 gives -3, whereas -5 div 2 gives -2.
    return from_int64(v >> n);
}

real degtorad(real degrees) { return degrees.value() * std::numbers::pi / 180.0; }
real radtodeg(real radians) { return radians.value() * 180.0 / std::numbers::pi; }

real dsin(real degrees) {
    // fmod keeps the sign, so d lies between -360 and 360 and each quarter turn is tested in both
    // signs. Without these exact returns, the sine of 180 degrees would be a tiny nonzero number.
    const double d = std::fmod(degrees.value(), 360.0);
    if (d == 0.0 || std::fabs(d) == 180.0) return 0.0;
    if (d == 90.0 || d == -270.0) return 1.0;
    if (d == 270.0 || d == -90.0) return -1.0;
    return std::sin(degtorad(d).value());
}

real dcos(real degrees) { return dsin(degrees.value() + 90.0); }

real arctan2(real y, real x) { return std::atan2(y.value(), x.value()); }

real point_distance(real x1, real y1, real x2, real y2) {
    return std::hypot(x2.value() - x1.value(), y2.value() - y1.value());
}

real point_direction(real x1, real y1, real x2, real y2) {
    // Screen y grows downward, so "up" is a negative y step.
    double deg = radtodeg(std::atan2(y1.value() - y2.value(), x2.value() - x1.value())).value();
    if (deg < 0) deg += 360.0;
    // Adding 360 to a tiny negative angle can round to exactly 360, which must read as 0.
    return deg >= 360.0 ? 0.0 : deg;
}

real lengthdir_x(real length, real direction) { return length.value() * dcos(direction).value(); }
real lengthdir_y(real length, real direction) { return -length.value() * dsin(direction).value(); }

real angle_difference(real a, real b) {
    const float diff = static_cast<float>(a.value()) - static_cast<float>(b.value());
    // Adding 540 makes the second dividend positive whatever the sign of diff. For a = 10 and b =
    // 350: -340 + 540 = 200, less 180 is 20. A difference of 180 gives 720, then 0, then -180.
    return std::fmod(std::fmod(diff, 360.0f) + 540.0f, 360.0f) - 180.0f;
}

}  // namespace gm
