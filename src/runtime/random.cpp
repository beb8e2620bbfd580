/*
 * Keeps one generator, its seed, a draw count and an optional script in a single shared state.
 * Game draws go through unit(), which counts them and yields a fraction; the functions above it
 * scale that fraction to a range, a whole number or an index into a list. Seeding goes through
 * random_set_seed, which restarts the sequence but leaves the draw count and script alone.
 */
#include "runtime/random.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "runtime/console.h"

namespace gm {

namespace {

// SplitMix64: spreads one seed over the generator's 256 bits of state.
uint64_t splitmix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// k must lie in 1..63: at 0 the right shift would be by 64, which is undefined.
uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// xoshiro256**: small, fast, well tested, and the same sequence on every platform.
class Xoshiro256 {
public:
    void seed(uint64_t seed) {
        // Each call advances the seed, so the words differ even for seed 0; an all-zero state
        // would yield only zeros.
        for (uint64_t& word : s_) word = splitmix64(seed);
    }

    uint64_t next() {
        const uint64_t result = rotl(s_[1] * 5, 7) * 9;
        const uint64_t t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = rotl(s_[3], 45);
        return result;
    }

private:
    uint64_t s_[4] = {};
};

struct RandomState {
    RandomState() { generator.seed(0); }

    Xoshiro256 generator;
    int64_t seed = 0;
    bool deterministic = false;
    uint64_t draws = 0;
    std::function<double()> scripted;
};

RandomState& state() {
    static RandomState s;
    return s;
}

constexpr double largest_unit = 1.0 - 0x1.0p-53;   // the largest double below 1

// The one draw every random function takes: a fraction in [0, 1).
double unit() {
    RandomState& s = state();
    ++s.draws;
    if (s.scripted) {
        const double u = s.scripted();
        // NaN and negatives become 0, and 1 or more becomes the largest fraction, so a script
        // cannot leave [0, 1).
        return std::isnan(u) || u < 0.0 ? 0.0 : (u > largest_unit ? largest_unit : u);
    }
    // The top 53 bits fit a double exactly, so the result stays below 1.
    return static_cast<double>(s.generator.next() >> 11) * 0x1.0p-53;
}

// A whole number from lo to hi, both included, from one draw.
int64_t whole_between(int64_t lo, int64_t hi) {
    if (lo > hi) std::swap(lo, hi);
    // For 2 to 5 the span is 4; a unit of 0.6 gives 2.4, floored to 2, so the result is 4.
    const double span = static_cast<double>(hi) - static_cast<double>(lo) + 1.0;
    const double offset = std::floor(unit() * span);
    // The product can round up to span itself; the cap keeps the result from passing hi.
    return lo + static_cast<int64_t>(std::min(offset, span - 1.0));
}

int64_t whole_part(real x) {
    const double d = x.value();
    if (std::isnan(d)) return 0;
    // Keep within 2^62 so that hi - lo + 1 stays a meaningful span.
    constexpr double limit = 4611686018427387904.0;
    return static_cast<int64_t>(std::clamp(d, -limit, limit));
}

// A fresh 32-bit seed: printable in full and within what seeds usually are.
int64_t fresh_seed() {
    RandomState& s = state();
    // Reads the generator directly, so it is neither counted as a draw nor taken from the script.
    if (s.deterministic) return static_cast<int64_t>(s.generator.next() >> 32);
    uint64_t clock = static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    return static_cast<int64_t>(splitmix64(clock) >> 32);
}

// count must be at least 1; callers turn away empty lists first, which therefore cost no draw.
size_t pick(size_t count) {
    return static_cast<size_t>(whole_between(0, static_cast<int64_t>(count) - 1));
}

}  // namespace

real random(real n) { return unit() * n.value(); }

// Also works with a above b: 10 and 4 at a unit of 0.5 give 7.
real random_range(real a, real b) { return a.value() + unit() * (b.value() - a.value()); }

// A negative n gives n..0, as whole_between swaps its bounds.
real irandom(real n) { return real(static_cast<double>(whole_between(0, whole_part(n)))); }

real irandom_range(real a, real b) {
    return real(static_cast<double>(whole_between(whole_part(a), whole_part(b))));
}

Value choose(std::initializer_list<Value> options) {
    if (options.size() == 0) {
        show_debug_message("choose: nothing to choose from; using undefined");
        return Value();
    }
    return options.begin()[pick(options.size())];
}

real choose(std::initializer_list<real> options) {
    if (options.size() == 0) {
        show_debug_message("choose: nothing to choose from; using 0");
        return 0.0;
    }
    return options.begin()[pick(options.size())];
}

Value choose_from(const std::vector<Value>& options) {
    if (options.empty()) {
        show_debug_message("choose: nothing to choose from; using undefined");
        return Value();
    }
    return options[pick(options.size())];
}

void random_set_seed(int64_t seed) {
    RandomState& s = state();
    s.seed = seed;
    s.generator.seed(static_cast<uint64_t>(seed));
}

int64_t random_get_seed() { return state().seed; }

void randomize() { random_set_seed(fresh_seed()); }

void random_set_deterministic(bool on) { state().deterministic = on; }

uint64_t random_draw_count() { return state().draws; }

void random_set_scripted(std::function<double()> next_unit) { state().scripted = std::move(next_unit); }

}  // namespace gm
