#pragma once
// The number functions game scripts call. Arguments and results are reals; integer
// operations work on the whole part taken toward zero as a 64-bit integer.
// Call these qualified (gm::round): the C library's round, floor and abs on a plain double
// would otherwise be picked silently and round differently.

#include <cstdint>
#include <initializer_list>

#include "runtime/real.h"

namespace gm {

// Halves go to the even neighbour: 0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -0.5 -> -0.
real round(real x);
real floor(real x);
real ceil(real x);
real frac(real x);   // x minus its whole part, with the sign of x
real abs(real x);
real sign(real x);   // -1, 0 or 1
real sqr(real x);
real sqrt(real x);   // a negative number is reported and gives 0
real power(real base, real exponent);

// Both operands lose their fractions first; the quotient is truncated toward zero:
// -7 div 2 = -3. Division by zero is reported and gives 0.
real div(real a, real b);
// The remainder of real division with the sign of the dividend: -7 mod 2 = -1,
// 5.5 mod 2 = 1.5. A zero divisor is reported and gives 0.
real mod(real a, real b);

real min(std::initializer_list<real> values);
real max(std::initializer_list<real> values);
real median(std::initializer_list<real> values);   // the lower middle one for an even count
real mean(std::initializer_list<real> values);
template <typename... T>
real min(real first, T... rest) { return min({first, real(rest)...}); }
template <typename... T>
real max(real first, T... rest) { return max({first, real(rest)...}); }
template <typename... T>
real median(real first, T... rest) { return median({first, real(rest)...}); }
template <typename... T>
real mean(real first, T... rest) { return mean({first, real(rest)...}); }

// min(hi, max(lo, v)): when the bounds cross, the upper bound wins.
real clamp(real v, real lo, real hi);
real lerp(real a, real b, real t);

// The whole part toward zero as a 64-bit integer; not-a-number gives 0 and numbers beyond
// the 64-bit range give its nearest end.
int64_t to_int64(real x);
real bit_and(real a, real b);
real bit_or(real a, real b);
real bit_xor(real a, real b);
real bit_not(real a);
// Shifts by 64 or more give 0 (left) or the sign (right: the shift is arithmetic);
// a negative count is reported and leaves the number as it was.
real shift_left(real a, real count);
real shift_right(real a, real count);

// Angles are in degrees, counter-clockwise on screen: y grows downward, so the direction
// 90 points up.
real degtorad(real degrees);
real radtodeg(real radians);
real dsin(real degrees);   // exact at multiples of 90 degrees
real dcos(real degrees);
real arctan2(real y, real x);   // radians
real point_distance(real x1, real y1, real x2, real y2);
real point_direction(real x1, real y1, real x2, real y2);   // 0 up to 360
real lengthdir_x(real length, real direction);
real lengthdir_y(real length, real direction);   // lengthdir_y(1, 90) = -1
// The signed shortest turn from b to a, -180 up to but not including 180, worked in single
// precision like the runtime: ((((a - b) mod 360) + 540) mod 360) - 180.
real angle_difference(real a, real b);

}  // namespace gm
