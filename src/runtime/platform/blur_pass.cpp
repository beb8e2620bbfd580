#include "runtime/platform/blur_pass.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace gm {

namespace {

// The nine-tap Gaussian's weights from the centre out; they sum to one over both sides.
constexpr std::array<double, 5> tap_weights = {0.2270270270, 0.1945945946, 0.1216216216, 0.0540540541,
                                               0.0162162162};
constexpr int one = 1 << 16;   // weights in 65536ths

struct Tap {
    int from;     // the texel along the axis
    int weight;   // in 65536ths
};

// What one texel reads: at most two texels for each of the eight outer samples, and itself.
struct TexelTaps {
    std::array<Tap, 17> reads;
    int count = 0;
    void add(Tap t) { reads[static_cast<size_t>(count++)] = t; }
    std::span<const Tap> all() const { return {reads.data(), static_cast<size_t>(count)}; }
};

// For every texel along an axis of `length`, the texels it reads and their weights. The
// rounding's remainder goes to the centre, so that each texel's weights sum to exactly one.
std::vector<TexelTaps> axis_taps(int length, double resolution) {
    const double spacing = resolution > 0 && std::isfinite(resolution) ? length / resolution : 0;
    std::vector<TexelTaps> taps(static_cast<size_t>(length));
    for (int i = 0; i < length; ++i) {
        TexelTaps& reads = taps[static_cast<size_t>(i)];
        int given = 0;
        for (int k = -4; k <= 4; ++k) {
            if (k == 0) continue;
            const double at = i + k * spacing;
            const double below = std::floor(at);
            const double frac = at - below;
            const double weight = tap_weights[static_cast<size_t>(std::abs(k))] * one;
            const int low = std::clamp(static_cast<int>(below), 0, length - 1);
            const int high = std::clamp(static_cast<int>(below) + 1, 0, length - 1);
            const int low_weight = static_cast<int>(std::lround(weight * (1 - frac)));
            const int high_weight = static_cast<int>(std::lround(weight * frac));
            if (low_weight != 0) reads.add({low, low_weight});   // whole spacings read one texel
            if (high_weight != 0) reads.add({high, high_weight});
            given += low_weight + high_weight;
        }
        reads.add({i, one - given});
    }
    return taps;
}

// The same taps as texel i's, moved along by d texels.
bool same_taps_moved(const TexelTaps& a, const TexelTaps& b, int d) {
    if (a.count != b.count) return false;
    for (size_t k = 0; k < static_cast<size_t>(a.count); ++k)
        if (a.reads[k].from + d != b.reads[k].from || a.reads[k].weight != b.reads[k].weight) return false;
    return true;
}

// Texels whose taps are the first one's moved along read their rows alike: each tap is then
// one pass over the whole run of them, channel bytes side by side, as the columns are read.
void blur_rows(const Uint8* in, Uint8* out, int width, int height, double resolution) {
    const std::vector<TexelTaps> taps = axis_taps(width, resolution);
    std::vector<std::uint32_t> sum(static_cast<size_t>(width) * 4);
    for (int y = 0; y < height; ++y) {
        const Uint8* row = in + static_cast<size_t>(y) * width * 4;
        Uint8* to = out + static_cast<size_t>(y) * width * 4;
        std::fill(sum.begin(), sum.end(), one / 2);   // rounds to nearest
        for (int first = 0; first < width;) {
            const TexelTaps& pattern = taps[static_cast<size_t>(first)];
            int last = first + 1;
            while (last < width && same_taps_moved(pattern, taps[static_cast<size_t>(last)], last - first)) ++last;
            const size_t begin = static_cast<size_t>(first) * 4, end = static_cast<size_t>(last) * 4;
            for (const Tap& t : pattern.all()) {
                const ptrdiff_t shift = static_cast<ptrdiff_t>(t.from - first) * 4;
                const std::uint32_t weight = static_cast<std::uint32_t>(t.weight);
                for (size_t i = begin; i < end; ++i) sum[i] += row[static_cast<ptrdiff_t>(i) + shift] * weight;
            }
            first = last;
        }
        for (size_t i = 0; i < sum.size(); ++i) to[i] = static_cast<Uint8>(sum[i] >> 16);
    }
}

// Whole rows at a time: every texel of an output row reads the same rows with the same weights.
void blur_columns(const Uint8* in, Uint8* out, int width, int height, double resolution) {
    const std::vector<TexelTaps> taps = axis_taps(height, resolution);
    const size_t row_bytes = static_cast<size_t>(width) * 4;
    std::vector<std::uint32_t> sum(row_bytes);
    for (int y = 0; y < height; ++y) {
        std::fill(sum.begin(), sum.end(), one / 2);   // rounds to nearest
        for (const Tap& t : taps[static_cast<size_t>(y)].all()) {
            const Uint8* row = in + static_cast<size_t>(t.from) * row_bytes;
            for (size_t i = 0; i < row_bytes; ++i) sum[i] += static_cast<std::uint32_t>(row[i] * t.weight);
        }
        Uint8* to = out + static_cast<size_t>(y) * row_bytes;
        for (size_t i = 0; i < row_bytes; ++i) to[i] = static_cast<Uint8>(sum[i] >> 16);
    }
}

double resolution_of(std::span<const UniformValue> uniforms, bool x) {
    if (uniforms.empty()) return 0;
    return x ? uniforms[0].x : uniforms[0].y;
}

}  // namespace

void blur_pass_x(const Uint8* in, Uint8* out, int width, int height, std::span<const UniformValue> uniforms) {
    blur_rows(in, out, width, height, resolution_of(uniforms, true));
}

void blur_pass_y(const Uint8* in, Uint8* out, int width, int height, std::span<const UniformValue> uniforms) {
    blur_columns(in, out, width, height, resolution_of(uniforms, false));
}

}  // namespace gm
