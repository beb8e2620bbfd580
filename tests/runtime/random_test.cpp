/*
 * Exercises the random draws through a fixture: the sequence a seed gives, how many draws a call
 * takes, and how a unit draw becomes a number in the asked range. Seed, script and deterministic
 * mode are global to the runtime, so the fixture sets the seed before each test and takes off the
 * other two after it. Ranges are tested exactly, by scripting the unit draws, and then over
 * thousands of generated ones.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "runtime/random.h"

using gm::real;
using gm::Value;

namespace {

// Every test starts from the same seed and leaves the generator as it found it.
class Random : public testing::Test {
protected:
    void SetUp() override { gm::random_set_seed(12345); }
    void TearDown() override {
        // An empty function takes the script off; left in place, it would feed its fixed units to
        // the next test whatever the seed.
        gm::random_set_scripted({});
        gm::random_set_deterministic(false);
    }

    // Scripts the unit draws that follow, in order, then repeats the last one.
    static void script(std::vector<double> units) {
        // The lambda is not mutable, so it could not advance a counter of its own. The shared one
        // outlives this call, and copies of the function keep one common place in the list.
        auto next = std::make_shared<size_t>(0);
        gm::random_set_scripted([units, next] {
            // The index stops at the last unit: {0.25, 0.5} gives 0.25, 0.5, 0.5 and so on. There
            // must be at least one unit, as size() - 1 wraps round on an empty list.
            const double u = units[std::min(*next, units.size() - 1)];
            ++*next;
            return u;
        });
    }

    static std::vector<double> draw_ten() {
        std::vector<double> v;
        for (int i = 0; i < 10; ++i) v.push_back(gm::random(1000).value());
        return v;
    }
};

}  // namespace

TEST_F(Random, SameSeedGivesTheSameSequence) {
    // This seed is above the largest signed 32-bit number, 2147483647, so it must not be narrowed
    // to int on the way in or out.
    gm::random_set_seed(3189619536);
    const std::vector<double> first = draw_ten();
    gm::random_set_seed(3189619536);
    EXPECT_EQ(draw_ten(), first);
    gm::random_set_seed(3189619537);
    EXPECT_NE(draw_ten(), first);
    // The seed reads back as it was set, even after ten draws.
    EXPECT_EQ(gm::random_get_seed(), 3189619537);
}

// A call that took no draw, or two, would shift every later number of the same seed.
TEST_F(Random, EveryDrawFunctionTakesExactlyOneDraw) {
    const struct {
        const char* name;
        std::function<void()> draw;
    } draws[] = {
        {"random", [] { gm::random(10); }},
        {"random_range", [] { gm::random_range(2, 5); }},
        {"irandom", [] { gm::irandom(64); }},
        {"irandom_range", [] { gm::irandom_range(2, 4); }},
        {"choose of one", [] { gm::choose({Value("only")}); }},
        {"choose of reals", [] { gm::choose({real(96), real(128), real(180)}); }},
        {"choose_from", [] { gm::choose_from({Value(1), Value(2)}); }},
    };
    for (const auto& d : draws) {
        SCOPED_TRACE(d.name);
        const uint64_t before = gm::random_draw_count();
        d.draw();
        EXPECT_EQ(gm::random_draw_count(), before + 1);
    }
}

// Covers randomize in both modes: picking a new seed must not count as a draw in either.
TEST_F(Random, SeedingDrawsNothing) {
    const uint64_t before = gm::random_draw_count();
    gm::random_set_seed(7);
    gm::randomize();
    gm::random_set_deterministic(true);
    gm::randomize();
    EXPECT_EQ(gm::random_draw_count(), before);
}

TEST_F(Random, ChooseOfOneArgumentStillMovesTheSequence) {
    gm::random_set_seed(99);
    gm::random(1);
    const double second = gm::random(1).value();
    gm::random_set_seed(99);
    EXPECT_EQ(gm::choose({Value("only")}).as_string(), "only");
    // The choose stood in for the first random(1), so this draw must equal the second one of the
    // same seed.
    EXPECT_EQ(gm::random(1).value(), second);
}

TEST_F(Random, ScriptedUnitsMapOntoEachRange) {
    const struct {
        const char* name;
        double unit;
        std::function<real()> draw;
        double want;
    } cases[] = {
        {"random low", 0.0, [] { return gm::random(5); }, 0.0},
        {"random mid", 0.5, [] { return gm::random(5); }, 2.5},
        {"random_range", 0.5, [] { return gm::random_range(-10, 10); }, 0.0},
        {"irandom bottom", 0.0, [] { return gm::irandom(64); }, 0},
        {"irandom top", 0.9999999, [] { return gm::irandom(64); }, 64},
        {"irandom_range bottom", 0.0, [] { return gm::irandom_range(2, 4); }, 2},
        {"irandom_range top", 0.9999999, [] { return gm::irandom_range(2, 4); }, 4},
        {"irandom_range swapped", 0.9999999, [] { return gm::irandom_range(4, 2); }, 4},
        {"irandom_range swapped low", 0.0, [] { return gm::irandom_range(4, 2); }, 2},
        {"irandom_range negative", 0.5, [] { return gm::irandom_range(-2, 2); }, 0},
        {"irandom of zero", 0.9, [] { return gm::irandom(0); }, 0},
        {"unit of 1 stays below the top", 1.0, [] { return gm::irandom(3); }, 3},
        {"choose first", 0.0, [] { return gm::choose({real(10), real(20), real(30), real(40)}); }, 10},
        {"choose last", 0.99, [] { return gm::choose({real(10), real(20), real(30), real(40)}); }, 40},
        {"choose second", 0.26, [] { return gm::choose({real(10), real(20), real(30), real(40)}); }, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        script({c.unit});
        EXPECT_EQ(c.draw().value(), c.want);
    }
    script({1.0});
    // Compared as plain doubles: real's own < treats values within 1e-05 as equal, so a result
    // just under 5 would not count as below it.
    EXPECT_LT(gm::random(5).value(), 5.0);   // [0, n): never n itself
}

TEST_F(Random, IrandomReachesBothEndsAndNothingOutside) {
    std::set<double> seen;
    // With three values, 2000 draws are certain enough to meet each one, and the fixed seed makes
    // the outcome repeat.
    for (int i = 0; i < 2000; ++i) seen.insert(gm::irandom_range(2, 4).value());
    EXPECT_EQ(seen, (std::set<double>{2, 3, 4}));

    seen.clear();
    for (int i = 0; i < 2000; ++i) seen.insert(gm::irandom(1).value());
    EXPECT_EQ(seen, (std::set<double>{0, 1}));
}

TEST_F(Random, DrawsStayInTheirRanges) {
    for (int i = 0; i < 2000; ++i) {
        const double r = gm::random(10000).value();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 10000.0);
        const double s = gm::random_range(2, 5).value();
        ASSERT_GE(s, 2.0);
        ASSERT_LT(s, 5.0);
    }
}

TEST_F(Random, ChooseIsRoughlyUniform) {
    int counts[3] = {};
    for (int i = 0; i < 3000; ++i) ++counts[static_cast<int>(gm::choose({real(0), real(1), real(2)}).value())];
    // The spread to expect is about 26 (the root of 3000 * 1/3 * 2/3), so 150 leaves ample room
    // for chance but still catches a lopsided choice.
    for (int c : counts) EXPECT_NEAR(c, 1000, 150);
}

TEST_F(Random, DeterministicRandomizeRepeatsRuns) {
    gm::random_set_deterministic(true);
    // Each run goes back to the same seed, then records the seed and one draw after each of three
    // randomize calls. The runs agree only if the new seeds do not come from the clock.
    const auto run = [] {
        gm::random_set_seed(3189619536);
        std::vector<double> out;
        for (int i = 0; i < 3; ++i) {
            gm::randomize();
            out.push_back(static_cast<double>(gm::random_get_seed()));
            out.push_back(gm::random(1).value());
        }
        return out;
    };
    const std::vector<double> first = run();
    EXPECT_EQ(run(), first);
    EXPECT_NE(first[0], 3189619536.0);   // randomize did take a new seed
}

TEST_F(Random, ClockRandomizeTakesAPrintableSeed) {
    gm::randomize();
    // Held in 64 bits so that a negative seed, or one past 32 bits, would show.
    const int64_t seed = gm::random_get_seed();
    EXPECT_GE(seed, 0);
    EXPECT_LT(seed, int64_t{1} << 32);
}

TEST_F(Random, ChooseOfNothingSaysSoAndDrawsNothing) {
    const uint64_t before = gm::random_draw_count();
    testing::internal::CaptureStdout();
    // The list is typed because choose has one overload for Values and one for reals, and a bare
    // {} would not say which.
    EXPECT_TRUE(gm::choose(std::initializer_list<Value>{}).is_undefined());
    EXPECT_TRUE(gm::choose_from({}).is_undefined());
    EXPECT_NE(testing::internal::GetCapturedStdout().find("nothing to choose"), std::string::npos);
    EXPECT_EQ(gm::random_draw_count(), before);
}
