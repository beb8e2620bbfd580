#include "runtime/platform/blur_pass.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <utility>
#include <vector>

#include "runtime/platform/weighted_bytes.h"
#include "runtime/worker_pool.h"

namespace gm {

namespace {

// The nine-tap Gaussian's weights from the centre out; they sum to one over both sides.
constexpr std::array<double, 5> tap_weights = {0.2270270270, 0.1945945946, 0.1216216216, 0.0540540541,
                                               0.0162162162};
constexpr int one = 1 << 16;   // weights in 65536ths
// Every outer sample's weight is rounded by at most one between its two texels, so the centre's,
// the remainder, stays within eight of its own weight: each fits 16 signed bits for the lanes.
static_assert(tap_weights[0] * one + 8 < 32768);

struct Tap {
    int from;     // the texel along the axis
    int weight;   // in 65536ths
};

// What one texel reads: at most two texels for each of the eight outer samples, and itself.
struct TexelTaps {
    std::array<Tap, 17> reads;
    int count = 0;
    void add(Tap t) { reads[static_cast<size_t>(count++)] = t; }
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

// The taps of the axis last asked for, kept: a light map blurs the same sizes every frame.
struct KeptTaps {
    int length = -1;
    double resolution = 0;
    std::vector<TexelTaps> taps;
};

const std::vector<TexelTaps>& kept_axis_taps(KeptTaps& kept, int length, double resolution) {
    // Compared as bits: a resolution that is not a number must still match itself.
    if (kept.length != length || std::memcmp(&kept.resolution, &resolution, sizeof resolution) != 0) {
        kept.taps = axis_taps(length, resolution);
        kept.length = length;
        kept.resolution = resolution;
    }
    return kept.taps;
}

// The same taps as texel i's, moved along by d texels.
bool same_taps_moved(const TexelTaps& a, const TexelTaps& b, int d) {
    if (a.count != b.count) return false;
    for (size_t k = 0; k < static_cast<size_t>(a.count); ++k)
        if (a.reads[k].from + d != b.reads[k].from || a.reads[k].weight != b.reads[k].weight) return false;
    return true;
}

// Rows go to the worker pool in bands of this many: each output row depends on its input alone.
constexpr int band_rows = 32;
// A band of columns reads its rows and 16 more around them, those shared with the next band
// read twice; still, a light map's columns come out sooner in bands of 16 than of 32: they
// share out more evenly over the threads.
constexpr int column_band_rows = 16;

// A texel's taps as sources of weighted bytes: each the bytes of `line` from its tapped texel on.
std::span<const WeightedSource> sources_of(const TexelTaps& taps, const Uint8* line, size_t texel_bytes,
                                           std::array<WeightedSource, 17>& sources) {
    for (size_t k = 0; k < static_cast<size_t>(taps.count); ++k)
        sources[k] = {line + static_cast<size_t>(taps.reads[k].from) * texel_bytes, taps.reads[k].weight};
    return {sources.data(), static_cast<size_t>(taps.count)};
}

// Texels whose taps are the first one's moved along read their rows alike: the run of them is
// summed in one go, channel bytes side by side, as the columns are. The runs are the same in
// every row.
std::vector<std::pair<int, int>> runs_of(const std::vector<TexelTaps>& taps) {
    std::vector<std::pair<int, int>> runs;   // first texel, one past the last
    const int width = static_cast<int>(taps.size());
    for (int first = 0; first < width;) {
        int last = first + 1;
        while (last < width && same_taps_moved(taps[static_cast<size_t>(first)], taps[static_cast<size_t>(last)],
                                               last - first))
            ++last;
        runs.emplace_back(first, last);
        first = last;
    }
    return runs;
}

// Rows padded at each end by this many copies of their end texels at most: wider spacings keep
// to runs.
constexpr int padding_at_most = 64;

// How far the middle texel reads, where every texel reads as it does moved along to it with the
// reads held to the row's ends (as whole and most fractional spacings do): a row padded by that
// many copies of its end texels is then summed as one run. Otherwise -1.
int padding_for(const std::vector<TexelTaps>& taps) {
    const int width = static_cast<int>(taps.size());
    const int middle = width / 2;
    const TexelTaps& model = taps[static_cast<size_t>(middle)];
    int reach = 0;
    for (size_t k = 0; k < static_cast<size_t>(model.count); ++k)
        reach = std::max(reach, std::abs(model.reads[k].from - middle));
    if (reach > padding_at_most) return -1;
    for (int i = 0; i < width; ++i) {
        const TexelTaps& t = taps[static_cast<size_t>(i)];
        if (t.count != model.count) return -1;
        for (size_t k = 0; k < static_cast<size_t>(t.count); ++k)
            if (t.reads[k].weight != model.reads[k].weight ||
                t.reads[k].from != std::clamp(model.reads[k].from + i - middle, 0, width - 1))
                return -1;
    }
    return reach;
}

// Texels [first, end) of a row, each reading as `model` (texel `middle`) does moved along to it,
// from `base`, where texel `first` itself lies.
void weigh_moved(const TexelTaps& model, int middle, const Uint8* base, Uint8* out_row, int first, int end) {
    std::array<WeightedSource, 17> sources;
    for (size_t k = 0; k < static_cast<size_t>(model.count); ++k)
        sources[k] = {base + static_cast<std::ptrdiff_t>(model.reads[k].from - middle) * 4, model.reads[k].weight};
    weigh_bytes({sources.data(), static_cast<size_t>(model.count)}, out_row + static_cast<size_t>(first) * 4,
                static_cast<size_t>(end - first) * 4);
}

// Texels [first, end) of a row read through a copy of the texels they reach, held to the row's ends.
void weigh_padded(const TexelTaps& model, int middle, int padding, const Uint8* row, int width, Uint8* out_row,
                  int first, int end, std::vector<Uint8>& padded) {
    padded.resize(static_cast<size_t>(end - first + 2 * padding) * 4);
    const int from = first - padding, to = end + padding;   // the texels copied, before holding to the ends
    const int inside_from = std::max(from, 0), inside_to = std::min(to, width);
    Uint8* at = padded.data();
    for (int x = from; x < inside_from; ++x, at += 4) std::memcpy(at, row, 4);
    if (inside_to > inside_from) {
        std::memcpy(at, row + static_cast<size_t>(inside_from) * 4, static_cast<size_t>(inside_to - inside_from) * 4);
        at += static_cast<size_t>(inside_to - inside_from) * 4;
    }
    for (int x = std::max(inside_to, inside_from); x < to; ++x, at += 4)
        std::memcpy(at, row + static_cast<size_t>(width - 1) * 4, 4);
    weigh_moved(model, middle, padded.data() + static_cast<size_t>(padding) * 4, out_row, first, end);
}

// Each row is read through a padded copy of it: one sum over the whole row, no ends apart.
void blur_rows_padded(const Uint8* in, const ShaderRows& out, int width, int height, const TexelTaps& model,
                      int middle, int padding) {
    const size_t row_bytes = static_cast<size_t>(width) * 4;
    for_row_bands(height, band_rows, [&](int first_row, int end_row) {
        std::vector<Uint8> padded;
        out.read(first_row, end_row);
        Uint8* band = out.rows(first_row, end_row, width);
        for (int y = first_row; y < end_row; ++y)
            weigh_padded(model, middle, padding, in + static_cast<size_t>(y) * row_bytes, width,
                         band + static_cast<size_t>(y - first_row) * row_bytes, 0, width, padded);
        out.written(first_row, end_row);
    });
}

void blur_rows(const Uint8* in, const ShaderRows& out, int width, int height, double resolution) {
    if (width <= 0) return;
    static KeptTaps kept;
    const std::vector<TexelTaps>& taps = kept_axis_taps(kept, width, resolution);
    if (const int padding = padding_for(taps); padding >= 0) {
        blur_rows_padded(in, out, width, height, taps[static_cast<size_t>(width / 2)], width / 2, padding);
        return;
    }
    const std::vector<std::pair<int, int>> runs = runs_of(taps);
    for_row_bands(height, band_rows, [&](int first_row, int end_row) {
        std::array<WeightedSource, 17> sources;
        out.read(first_row, end_row);
        Uint8* band = out.rows(first_row, end_row, width);
        for (int y = first_row; y < end_row; ++y) {
            const Uint8* row = in + static_cast<size_t>(y) * width * 4;
            Uint8* to = band + static_cast<size_t>(y - first_row) * width * 4;
            for (const auto& [first, last] : runs)
                weigh_bytes(sources_of(taps[static_cast<size_t>(first)], row, 4, sources),
                            to + static_cast<size_t>(first) * 4, static_cast<size_t>(last - first) * 4);
        }
        out.written(first_row, end_row);
    });
}

// Whole rows at a time: every texel of an output row reads the same rows with the same weights.
void blur_column_rows(const std::vector<TexelTaps>& taps, const Uint8* in, size_t row_bytes, int first, int end,
                      Uint8* out) {
    std::array<WeightedSource, 17> sources;
    for (int y = first; y < end; ++y)
        weigh_bytes(sources_of(taps[static_cast<size_t>(y)], in, row_bytes, sources),
                    out + static_cast<size_t>(y - first) * row_bytes, row_bytes);
}

void blur_columns(const Uint8* in, const ShaderRows& out, int width, int height, double resolution) {
    static KeptTaps kept;
    const std::vector<TexelTaps>& taps = kept_axis_taps(kept, height, resolution);
    const size_t row_bytes = static_cast<size_t>(width) * 4;
    for_row_bands(height, column_band_rows, [&](int first_row, int end_row) {
        blur_column_rows(taps, in, row_bytes, first_row, end_row, out.rows(first_row, end_row, width));
        out.written(first_row, end_row);
    });
}

double resolution_of(std::span<const UniformValue> uniforms, bool x) {
    if (uniforms.empty()) return 0;
    return x ? uniforms[0].x : uniforms[0].y;
}

}  // namespace

void blur_pass_x(const Uint8* in, int width, int height, std::span<const UniformValue> uniforms,
                 const ShaderRows& out) {
    blur_rows(in, out, width, height, resolution_of(uniforms, true));
}

void blur_pass_y(const Uint8* in, int width, int height, std::span<const UniformValue> uniforms,
                 const ShaderRows& out) {
    blur_columns(in, out, width, height, resolution_of(uniforms, false));
}

ShaderRowsOnDemand blur_rows_y(const Uint8* in, int width, int height, std::span<const UniformValue> uniforms) {
    // Taps of their own: the pass may run on other sizes while these rows are still asked for.
    static KeptTaps kept;
    const std::vector<TexelTaps>& taps = kept_axis_taps(kept, height, resolution_of(uniforms, false));
    const size_t row_bytes = static_cast<size_t>(std::max(width, 0)) * 4;
    return [&taps, in, row_bytes](int first, int end, Uint8* out) {
        blur_column_rows(taps, in, row_bytes, first, end, out);
    };
}

}  // namespace gm
