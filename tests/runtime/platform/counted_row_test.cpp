// A row of a flat run combined in vector lanes gives the bytes of taking each pixel in turn
// through the blend repeated as many times as its count: counts from random steps, rows of the
// usual pixel, of others and of both, written unread or read, every length round the lanes.
#include <array>
#include <ostream>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/platform/byte_lanes.h"
#include "runtime/platform/counted_row.h"

namespace gm::testing {
namespace {

struct Row {
    std::vector<uint8_t> steps;
    std::vector<uint32_t> pixels;
};

// What each pixel becomes, one at a time from the tables.
std::vector<uint32_t> each_in_turn(const CountedBlend& b, const Row& row, uint8_t whole, bool fresh) {
    std::vector<uint32_t> out(row.pixels.size());
    for (size_t i = 0; i < out.size(); ++i) {
        whole = static_cast<uint8_t>(whole + row.steps[i]);
        const uint32_t p = fresh ? b.usual : row.pixels[i];
        out[i] = whole == 0 ? p : counted_look_up(b, whole, p);
    }
    return out;
}

struct RowCase {
    const char* what;
    int usual_share;   // of 8 pixels, those that are the usual one
    int step_share;    // of 8 places, those where a span starts or ends
    bool fresh;
    // Counts kept in [0, most] by steps of one up or down (as spans of draws give them), the
    // answers of the lowest counts being taken apart from the others' in the widest lanes;
    // 0: steps of any amount.
    int most = 0;
};

void PrintTo(const RowCase& c, std::ostream* os) { *os << c.what; }

class CountedRow : public ::testing::TestWithParam<RowCase> {};

TEST_P(CountedRow, LanesGiveEachPixelThroughTheBlendCountTimes) {
    const RowCase& c = GetParam();
    std::mt19937 random(20261227);
    std::vector<std::array<uint8_t, 1024>> tables(255);
    for (auto& t : tables)
        for (uint8_t& v : t) v = static_cast<uint8_t>(random());
    const uint32_t usual = 0x30C0A0FFu;
    std::array<uint32_t, 256> usual_after{};
    for (uint32_t keep_alpha : {0u, 0xFF000000u}) {
        CountedBlend b{tables.data(), usual, usual_after.data(), keep_alpha};
        usual_after[0] = usual;
        for (int n = 1; n < 256; ++n)
            usual_after[static_cast<size_t>(n)] = counted_look_up(b, static_cast<uint8_t>(n), usual);
        for (int length = 0; length <= 200; ++length) {
            Row row;
            uint8_t whole = static_cast<uint8_t>(random() % 3 == 0 ? 0 : random());
            if (c.most > 0) whole = static_cast<uint8_t>(random() % static_cast<uint32_t>(c.most + 1));
            int count = whole;
            for (int i = 0; i < length; ++i) {
                const bool step = static_cast<int>(random() % 8) < c.step_share;
                uint8_t amount = static_cast<uint8_t>(random());
                if (c.most > 0) {
                    const bool up = count == 0 || (count < c.most && random() % 2 == 0);
                    amount = up ? 1 : 255;
                    if (step) count += up ? 1 : -1;
                }
                row.steps.push_back(step ? amount : 0);
                const bool is_usual = static_cast<int>(random() % 8) < c.usual_share;
                const uint32_t other = static_cast<uint32_t>(random());
                row.pixels.push_back(is_usual ? usual : other);
            }
            const std::vector<uint32_t> want = each_in_turn(b, row, whole, c.fresh);
            uint8_t want_whole = whole;
            for (uint8_t s : row.steps) want_whole = static_cast<uint8_t>(want_whole + s);
            const auto check = [&](auto form, const char* how) {
                Row got = row;
                const uint8_t after = form(b, got.steps.data(), got.pixels.data(), length, whole, c.fresh);
                EXPECT_EQ(got.pixels, want) << "length " << length << " " << how;
                EXPECT_EQ(after, want_whole) << "length " << length << " " << how;
                EXPECT_EQ(got.steps, std::vector<uint8_t>(row.steps.size(), 0)) << "the steps are left zeroed";
            };
            check(counted_row_plain, "plain");
            for (ByteLanes lanes : byte_lanes_here()) {
                const ByteLanes before = byte_lanes_use(lanes);
                check(counted_row, lanes == ByteLanes::avx512 ? "avx512"
                                   : lanes == ByteLanes::avx2 ? "avx2"
                                                              : "narrower");
                byte_lanes_use(before);
            }
        }
    }
}

const RowCase cases[] = {
    {"usual pixels, steps everywhere", 8, 8, false},
    {"usual pixels, few steps", 8, 1, false},
    {"usual pixels, no step", 8, 0, false},
    {"other pixels, steps everywhere", 0, 8, false},
    {"other pixels, no step", 0, 0, false},
    {"mostly usual, some steps", 7, 2, false},
    {"half and half", 4, 4, false},
    {"written unread, steps everywhere", 4, 8, true},
    {"written unread, few steps", 4, 1, true},
    {"written unread, no step", 4, 0, true},
    {"a few draws over one another", 6, 2, false, 3},
    {"a few draws over one another, written unread", 4, 2, true, 3},
    {"up to 63 draws over one another", 7, 8, false, 63},
    {"up to 63 draws over one another, written unread", 4, 8, true, 63},
    {"counts either side of 64", 7, 8, false, 70},
    {"counts either side of 64, written unread", 4, 8, true, 70},
};
INSTANTIATE_TEST_SUITE_P(Cases, CountedRow, ::testing::ValuesIn(cases));

}  // namespace
}  // namespace gm::testing
