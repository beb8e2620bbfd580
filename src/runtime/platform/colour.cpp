/*
 * Packs three channels into one integer and takes them out again by shifts and masks, with mixing
 * done per channel on the unpacked values and repacked through the same clamp.
 */
#include "runtime/platform/colour.h"

#include <algorithm>
#include <cmath>

namespace gm {

namespace {
int channel(int v) { return std::clamp(v, 0, 255); }
}  // namespace

int make_colour_rgb(int red, int green, int blue) {
    return channel(red) | (channel(green) << 8) | (channel(blue) << 16);
}

int colour_get_red(int colour) { return colour & 0xFF; }
int colour_get_green(int colour) { return (colour >> 8) & 0xFF; }
int colour_get_blue(int colour) { return (colour >> 16) & 0xFF; }

int merge_colour(int a, int b, double amount) {
    amount = std::clamp(amount, 0.0, 1.0);
    auto mix = [amount](int x, int y) {
        // Rounds to nearest, halves away from zero: 0 to 255 at amount 0.5 is 127.5, giving 128.
        return static_cast<int>(std::lround(x + (y - x) * amount));
    };
    return make_colour_rgb(mix(colour_get_red(a), colour_get_red(b)),
                           mix(colour_get_green(a), colour_get_green(b)),
                           mix(colour_get_blue(a), colour_get_blue(b)));
}

}  // namespace gm
