#include "runtime/ds_sort_order.h"

#include <cmath>

namespace gm {

namespace {

int rank(const Value& v) {
    if (v.is_number()) return 0;
    if (v.is_string()) return 1;
    return 2;
}

// NaN first, so that the order stays a strict weak order whatever the numbers are.
bool number_before(double a, double b) {
    if (std::isnan(a)) return !std::isnan(b);
    if (std::isnan(b)) return false;
    return a < b;
}

}  // namespace

bool ds_sort_before(const Value& a, const Value& b) {
    int ra = rank(a);
    int rb = rank(b);
    if (ra != rb) return ra < rb;
    if (ra == 0) return number_before(a.as_real().value(), b.as_real().value());
    if (ra == 1) return a.as_string() < b.as_string();
    return false;
}

}  // namespace gm
