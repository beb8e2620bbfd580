#include "runtime/platform/particle_composite.h"

#include <algorithm>
#include <array>
#include <bit>
#include <deque>
#include <vector>

#include "runtime/platform/held_target.h"
#include "runtime/platform/particle_sums.h"
#include "runtime/platform/render_target.h"
#include "runtime/platform/sdl_context.h"
#include "runtime/worker_pool.h"

namespace gm {

namespace {

constexpr int mask_size = particle_mask_size;

// SDL's linear stretch along one axis: 16.16 fixed point, the first target pixel's centre
// mapped as SDL rounds it, and the pixels mapped before the first source pixel or past the
// last but one (the pads) held at the edge.
struct Axis {
    int start = 0, step = 0, left_pad = 0, right_pad = 0;
};

Axis axis_for(int source, int target) {
    Axis a;
    a.step = static_cast<int>((static_cast<uint32_t>(source) << 16) / static_cast<uint32_t>(target));
    a.start = static_cast<int>((int64_t{a.step} * 0x8000 + 0x8000) >> 16) - 0x8000;
    int fp = a.start;
    for (int i = 0; i < target; ++i, fp += a.step) {
        if (fp < 0) ++a.left_pad;
        else if (static_cast<int>(static_cast<uint32_t>(fp) >> 16) > source - 2) ++a.right_pad;
    }
    return a;
}

int whole(int fp) { return static_cast<int>(static_cast<uint32_t>(fp) >> 16); }
int fraction(int fp) { return static_cast<int>(static_cast<uint32_t>(fp >> 9) & 127); }   // 7 bits

// A shape's coverage stretched to w by h target pixels as SDL's SSE2 stretch does it (the
// one it takes on x86-64): 7-bit weights, the vertical blend kept whole, the horizontal one
// on top of it, then shifted down by 14 bits. Per row, the columns that cover anything.
// Bytes past the last row, so that vector lanes may read a whole lane's width from any pixel.
constexpr size_t coverage_pad = 64;

// A faded or dark particle's faint coverage changes no pixel (see least_coverage), so per row
// the columns are kept that reach each of these levels of coverage, 1, 2, 4 .. 128: a
// particle is combined over those of the highest level at or below its least coverage.
constexpr int levels = 8;

struct Stretched {
    const uint8_t* mask = nullptr;
    int w = 0, h = 0;
    std::vector<uint8_t> coverage;
    std::array<std::vector<SumColumns>, levels> columns;   // per level, per row
};

int level_of(int coverage) { return std::bit_width(static_cast<unsigned>(coverage)) - 1; }

void stretch(Stretched& s) {
    const Axis ax = axis_for(mask_size, s.w), ay = axis_for(mask_size, s.h);
    s.coverage.assign(static_cast<size_t>(s.w) * s.h + coverage_pad, 0);
    for (std::vector<SumColumns>& c : s.columns) c.assign(s.h, {s.w, 0});
    int fp_h = ay.start;
    for (int i = 0; i < s.h; ++i, fp_h += ay.step) {
        const bool padded = i < ay.left_pad || i > s.h - 1 - ay.right_pad;
        const int row = padded ? (i < ay.left_pad ? 0 : mask_size - 1) : whole(fp_h);
        const int fh = padded ? 0 : fraction(fp_h);
        const uint8_t* top = s.mask + row * mask_size;
        const uint8_t* bottom = padded ? top : top + mask_size;
        const auto vertical = [&](int x) { return top[x] * (128 - fh) + bottom[x] * fh; };
        uint8_t* out = s.coverage.data() + static_cast<size_t>(i) * s.w;
        int j = 0;
        for (; j < ax.left_pad; ++j) out[j] = static_cast<uint8_t>((vertical(0) * 128) >> 14);
        int fp_w = ax.start + ax.left_pad * ax.step;
        for (; j < s.w - ax.right_pad; ++j, fp_w += ax.step) {
            const int x = whole(fp_w), fw = fraction(fp_w);
            out[j] = static_cast<uint8_t>((vertical(x) * (128 - fw) + vertical(x + 1) * fw) >> 14);
        }
        for (; j < s.w; ++j) out[j] = static_cast<uint8_t>((vertical(mask_size - 1) * 128) >> 14);
        for (j = 0; j < s.w; ++j) {
            if (out[j] == 0) continue;
            for (int k = 0; k <= level_of(out[j]); ++k) {
                SumColumns& c = s.columns[k][i];
                c.first = std::min(c.first, j);
                c.last = j + 1;
            }
        }
    }
}

// Particles of one stream share a size, so their stretched coverage is made once. Kept in a
// deque, which leaves those already made in place while a run adds more.
constexpr size_t stretched_kept = 32;
std::deque<Stretched> stretched_masks;

const Stretched& stretched(const uint8_t* mask, int w, int h) {
    for (const Stretched& s : stretched_masks)
        if (s.mask == mask && s.w == w && s.h == h) return s;
    Stretched& s = stretched_masks.emplace_back();
    s.mask = mask;
    s.w = w;
    s.h = h;
    stretch(s);
    return s;
}

// SDL's blitter modulates the texel (white, of alpha `coverage`) by the colour, then
// premultiplies by the modulated alpha, truncating each product divided by 255.
struct Source {
    int r, g, b, a;
};
Source modulated(SDL_Color c, int coverage) {
    const int a = coverage * c.a / 255;
    if (a == 255) return {c.r, c.g, c.b, a};
    return {c.r * a / 255, c.g * a / 255, c.b * a / 255, a};
}

// Normal blending as SDL's blitter does it on premultiplied source channels. Over a target
// without alpha, held at 255, the alpha comes out 255 again.
uint32_t over(uint32_t d, const Source& s) {
    const int keep = 255 - s.a;
    const int r = s.r + keep * static_cast<int>((d >> 16) & 0xFF) / 255;
    const int g = s.g + keep * static_cast<int>((d >> 8) & 0xFF) / 255;
    const int b = s.b + keep * static_cast<int>(d & 0xFF) / 255;
    const int a = s.a + keep * static_cast<int>(d >> 24) / 255;
    return static_cast<uint32_t>(a) << 24 | static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 |
           static_cast<uint32_t>(b);
}

void blend_row(uint32_t* row, const uint8_t* cov, int i0, int i1, const std::array<Source, 256>& sources) {
    for (int i = i0; i < i1; ++i)
        if (cov[i]) row[i] = over(row[i], sources[cov[i]]);
}


// The least coverage whose combine changes a pixel: below it the modulated alpha, or added to
// that every channel, comes out zero, and adding zero or blending with no alpha leaves every
// pixel as it was. 256 when no coverage does. The modulated alpha coverage * a / 255 shows
// from 1; an added channel c * alpha / 255 from 255 / c up, so the brightest channel shows first.
int least_coverage(SDL_Color c, bool additive) {
    const int brightest = std::max({c.r, c.g, c.b});
    if (c.a == 0 || (additive && brightest == 0)) return 256;
    const int alpha = additive ? (255 + brightest - 1) / brightest : 1;
    const int coverage = (255 * alpha + c.a - 1) / c.a;
    return coverage > 255 ? 256 : coverage;
}

// A particle of the run: its stretched coverage, the part of it on the target, its entry in
// the tables (particles of one colour, alpha and blend share one) and the level of coverage
// whose columns it is combined over.
struct Placed {
    const Stretched* stretched;
    ParticleRect rect;
    SDL_Rect clip;
    bool additive;
    size_t table;
    int level;
};

// Packed colours to their tables, found by open addressing: a run meets a few hundred colours,
// and a map that allocates a node for each costs more than finding them.
class ColourIndex {
public:
    void clear() {
        if (count_ == 0) return;
        std::fill(keys_.begin(), keys_.end(), 0);
        count_ = 0;
    }

    // The table of `key`, or `fresh`, recorded for it, when it has none yet; second: it was new.
    std::pair<size_t, bool> find_or_add(uint64_t key, size_t fresh) {
        if (2 * (count_ + 1) > keys_.size()) grow();
        const uint64_t stored = key | taken;
        const size_t last = keys_.size() - 1;
        for (size_t i = static_cast<size_t>((key * 0x9E3779B97F4A7C15u) >> 32) & last;; i = (i + 1) & last) {
            if (keys_[i] == stored) return {tables_[i], false};
            if (keys_[i] == 0) {
                keys_[i] = stored;
                tables_[i] = fresh;
                ++count_;
                return {fresh, true};
            }
        }
    }

private:
    static constexpr uint64_t taken = uint64_t{1} << 63;   // above every key; 0 is an empty slot

    void grow() {
        std::vector<uint64_t> keys(std::max<size_t>(1024, 2 * keys_.size()), 0);
        std::vector<size_t> tables(keys.size());
        std::swap(keys, keys_);
        std::swap(tables, tables_);
        count_ = 0;
        for (size_t i = 0; i < keys.size(); ++i)
            if (keys[i] != 0) find_or_add(keys[i] & ~taken, tables[i]);
    }

    std::vector<uint64_t> keys_;
    std::vector<size_t> tables_;
    size_t count_ = 0;
};

struct Tables {
    // A stream's particles take much the same few hundred colours frame after frame (a
    // particle's colour follows its age), so the tables are kept from run to run, up to these
    // many: a table is a kilobyte (four for normal blending), and making some hundreds a frame
    // showed in the frame's time.
    static constexpr size_t adds_kept = 1024, sources_kept = 64;
    std::vector<Amounts> adds;
    std::vector<std::array<Source, 256>> sources;
    size_t adds_made = 0, sources_made = 0;
    ColourIndex by_colour;   // colour, alpha and blend packed, to its table
    ParticleLanes made_for = particle_lanes();   // the amounts' lanes (see amounts_for)

    void clear() {
        adds_made = sources_made = 0;
        by_colour.clear();
        made_for = particle_lanes();
    }

    // Before a run: the tables kept go when they are many, or made for other lanes.
    void keep_or_clear() {
        if (adds_made > adds_kept || sources_made > sources_kept || made_for != particle_lanes()) clear();
    }

    // The entry of colour c, made once: a table of what each coverage adds or gives.
    size_t for_colour(SDL_Color c, bool additive) {
        const size_t made = additive ? adds_made : sources_made;
        const uint64_t key = uint64_t{additive} << 32 | uint32_t{c.r} << 24 | uint32_t{c.g} << 16 |
                             uint32_t{c.b} << 8 | c.a;
        const auto [table, fresh] = by_colour.find_or_add(key, made);
        if (!fresh) return table;
        if (additive) {
            if (adds_made == adds.size()) adds.emplace_back();
            amounts_for(c, adds[adds_made++]);
        } else {
            if (sources_made == sources.size()) sources.emplace_back();
            std::array<Source, 256>& table = sources[sources_made++];
            for (int cov = 0; cov < 256; ++cov) table[cov] = modulated(c, cov);
        }
        return made;
    }
};

// The columns [i0, i1) of a particle's row j that change pixels on the target; none when i0 >= i1.
struct Span {
    int j, i0, i1;
};
Span span_of(const Placed& placed, int y) {
    const ParticleRect& p = placed.rect;
    const int j = y - p.y;
    const SumColumns& columns = placed.stretched->columns[placed.level][j];
    const int clip_end = placed.clip.x + placed.clip.w - p.x;
    return {j, std::max(columns.first, placed.clip.x - p.x), std::min(columns.last, clip_end)};
}

const uint8_t* coverage_row(const Stretched& s, int j) { return s.coverage.data() + static_cast<size_t>(j) * s.w; }

// Rows [y0, y1) of one normally blended particle onto the held pixels.
void blend_rows(const Placed& placed, int y0, int y1, const Tables& tables, const HeldPixels& held) {
    for (int y = y0; y < y1; ++y) {
        const Span sp = span_of(placed, y);
        if (sp.i0 >= sp.i1) continue;
        uint32_t* row = held.pixels + static_cast<size_t>(y) * held.width + placed.rect.x;
        blend_row(row, coverage_row(*placed.stretched, sp.j), sp.i0, sp.i1, tables.sources[placed.table]);
    }
}

// The area goes in bands of this many rows: a band's sums stay in the nearest caches while
// every particle over it is summed, and each particle's tables are loaded for few bands.
constexpr int band_rows = 16;

// A band's sums of additive particles, each thread its own: per row red, green and blue
// bytes for the area's columns, and the columns summed into. Every sum is zero between runs
// of additive particles.
struct BandSums {
    std::vector<uint8_t> bytes;
    int stride = 0;
    int first = 0, end = 0;

    void start(int width) {
        stride = width + sum_row_slack;
        const size_t size = static_cast<size_t>(stride) * 3 * band_rows;
        if (bytes.size() < size) bytes.resize(size, 0);
        first = width;
        end = 0;
    }
    SumRow row(int r, int x) {
        uint8_t* red = bytes.data() + static_cast<size_t>(r) * 3 * stride + x;
        return {red, red + stride, red + 2 * stride};
    }
};

// Rows [y0, y1) of one additive particle into the sums of the band from row top; x0 is the
// area's first column.
void sum_particle_rows(const Placed& placed, int y0, int y1, int top, int x0, const Tables& tables, BandSums& sums) {
    const ParticleRect& p = placed.rect;
    const Stretched& s = *placed.stretched;
    const int left = placed.clip.x - x0;
    sums.first = std::min(sums.first, left);
    sums.end = std::max(sums.end, left + placed.clip.w);
    const SumRows rows{sums.row(y0 - top, 0).red, sums.stride, 3 * ptrdiff_t{sums.stride}, p.x - x0,
                       coverage_row(s, y0 - p.y), s.w, s.columns[placed.level].data() + (y0 - p.y),
                       placed.clip.x - p.x, placed.clip.x + placed.clip.w - p.x, y1 - y0};
    sum_rows(rows, tables.adds[placed.table]);
}

// A particle's amounts are read for the few rows it has in a band, and were made on another
// thread: the next particle's are fetched while this one is summed, not waited for as it starts.
void fetch_ahead(const Amounts& amounts) {
    const char* bytes = reinterpret_cast<const char*>(&amounts);
    for (size_t at = 0; at < sizeof(Amounts); at += 64) __builtin_prefetch(bytes + at);
}

// Below this many pixels the run is combined on the calling thread alone. Pool threads cost
// some microseconds to wake, and on a busy machine a woken thread can wait its turn; a run
// of fewer pixels than about the player's own stream over half the view is done sooner alone.
constexpr int64_t spread_from = 1'000'000;

// Particles drawn one system after another into the same held pixels wait, and are combined
// together in one pass when anything else draws or the pixels go back.
struct Run {
    HeldPixels held;
    std::vector<Placed> placed;
    Tables tables;
    SDL_Rect area{0, 0, 0, 0};
    int64_t covered = 0;   // the particles' pixels on the target, overlaps counted again
    // Per band of the area, the particles over it in order: in_band[band_start[b], band_start[b + 1]).
    std::vector<uint32_t> band_start, in_band, filled;

    void clear() {
        placed.clear();
        area = {0, 0, 0, 0};
        covered = 0;
    }

    void sort_into_bands() {
        const int bands = (area.h + band_rows - 1) / band_rows;
        const auto bands_of = [&](const Placed& p) {
            return std::pair{(p.clip.y - area.y) / band_rows, (p.clip.y + p.clip.h - 1 - area.y) / band_rows};
        };
        band_start.assign(static_cast<size_t>(bands) + 1, 0);
        for (const Placed& p : placed) {
            const auto [b0, b1] = bands_of(p);
            for (int b = b0; b <= b1; ++b) ++band_start[static_cast<size_t>(b) + 1];
        }
        for (int b = 0; b < bands; ++b) band_start[b + 1] += band_start[b];
        in_band.resize(band_start.back());
        filled.assign(band_start.begin(), band_start.end() - 1);
        for (size_t k = 0; k < placed.size(); ++k) {
            const auto [b0, b1] = bands_of(placed[k]);
            for (int b = b0; b <= b1; ++b) in_band[filled[b]++] = static_cast<uint32_t>(k);
        }
    }

    // The particles over the band of rows [top, bottom), in order. Additive ones one after
    // another are summed first and their sums added to the pixels once.
    void combine_band(int top, int bottom, std::span<const uint32_t> over) {
        thread_local BandSums sums;
        for (size_t k = 0; k < over.size();) {
            const bool additive = placed[over[k]].additive;
            if (additive) sums.start(area.w);
            for (; k < over.size() && placed[over[k]].additive == additive; ++k) {
                const Placed& p = placed[over[k]];
                if (k + 1 < over.size() && placed[over[k + 1]].additive)
                    fetch_ahead(tables.adds[placed[over[k + 1]].table]);
                const int y0 = std::max(top, p.clip.y), y1 = std::min(bottom, p.clip.y + p.clip.h);
                if (additive) sum_particle_rows(p, y0, y1, top, area.x, tables, sums);
                else blend_rows(p, y0, y1, tables, held);
            }
            if (!additive || sums.first >= sums.end) continue;
            for (int y = top; y < bottom; ++y) {
                uint32_t* row = held.pixels + static_cast<size_t>(y) * held.width + area.x + sums.first;
                add_sums(row, sums.row(y - top, sums.first), sums.end - sums.first);
            }
        }
    }

    // Every band with the particles over it in order: each pixel sees them in their order,
    // whichever thread combines its band.
    void finish() {
        if (placed.empty()) return;
        sort_into_bands();
        for_row_bands(
            area.h, band_rows,
            [&](int first, int end) {
                const size_t band = static_cast<size_t>(first / band_rows);
                combine_band(area.y + first, area.y + end,
                             std::span(in_band).subspan(band_start[band], band_start[band + 1] - band_start[band]));
            },
            covered >= spread_from);
        held_target_changed(area);
        clear();
    }
};
Run run;

void finish_run() { run.finish(); }

}  // namespace

bool composite_matches_sdl(SDL_Color colour, bool additive) {
    return additive || colour.r != 255 || colour.g != 255 || colour.b != 255 || colour.a != 255;
}

bool composite_particles(const uint8_t* mask, std::span<const ParticleRect> particles, bool additive) {
    if (!sdl_context().renderer) return false;
    const DrawTarget& target = target_current();
    Uint32 format = 0;
    if (!target.texture || SDL_QueryTexture(target.texture, &format, nullptr, nullptr, nullptr) != 0 ||
        (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888))
        return false;
    held_target_set_finisher(finish_run);
    // What lands on the target, and where; made before the pixels are taken, which may finish
    // a run held for another target.
    const SDL_Rect whole_target{0, 0, target.width, target.height};
    static std::vector<ParticleRect> landing;
    static std::vector<SDL_Rect> clips;
    landing.clear();
    clips.clear();
    SDL_Rect area{0, 0, 0, 0};
    int64_t covered = 0;
    for (const ParticleRect& p : particles) {
        SDL_Rect clip;
        const SDL_Rect r{p.x, p.y, p.w, p.h};
        if (least_coverage(p.colour, additive) > 255 || !SDL_IntersectRect(&r, &whole_target, &clip))
            continue;   // changes nothing
        landing.push_back(p);
        clips.push_back(clip);
        covered += int64_t{clip.w} * clip.h;
        if (area.w == 0) area = clip;
        else SDL_UnionRect(&area, &clip, &area);
    }
    if (area.w == 0) return true;   // nothing lands on the target
    // A run to be spread wakes the workers now: they are awake by the time it is combined,
    // the pixels read back and the particles placed meanwhile.
    if (run.covered + covered >= spread_from) worker_pool_wake();
    const HeldPixels held = held_target_pixels(area);
    if (!held.pixels) return false;
    if (run.placed.empty()) {
        if (stretched_masks.size() > stretched_kept) stretched_masks.clear();
        run.tables.keep_or_clear();
    }
    run.held = held;
    for (size_t k = 0; k < landing.size(); ++k) {
        const ParticleRect& p = landing[k];
        const int least = least_coverage(p.colour, additive);
        run.placed.push_back({&stretched(mask, p.w, p.h), p, clips[k], additive,
                              run.tables.for_colour(p.colour, additive), level_of(least)});
    }
    run.covered += covered;
    if (run.area.w == 0) run.area = area;
    else SDL_UnionRect(&run.area, &area, &run.area);
    return true;
}

void composite_release() {
    run.clear();
    run.tables.clear();
    stretched_masks.clear();
}

}  // namespace gm
