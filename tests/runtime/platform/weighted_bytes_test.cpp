// Weighted sums of bytes: every set of lanes gives the bytes of the sum worked out one byte at a
// time, for any number of sources and any length (the lanes' leftovers included).
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "runtime/platform/byte_lanes.h"
#include "runtime/platform/weighted_bytes.h"

namespace {

using gm::ByteLanes;
using gm::WeightedSource;

std::vector<Uint8> weighed_with(ByteLanes lanes, const std::vector<WeightedSource>& sources, size_t count) {
    std::vector<Uint8> out(count);
    const ByteLanes before = gm::byte_lanes_use(lanes);
    gm::weigh_bytes(sources, out.data(), count);
    gm::byte_lanes_use(before);
    return out;
}

TEST(WeightedBytes, EveryLaneGivesTheSumOfEachByteRounded) {
    std::mt19937 random(2028);
    for (size_t n = 1; n <= gm::weighed_sources_at_most + 2; ++n) {
        for (size_t count : {size_t{0}, size_t{1}, size_t{4}, size_t{7}, size_t{15}, size_t{16}, size_t{31}, size_t{32}, size_t{33}, size_t{36}, size_t{64}, size_t{100}, size_t{164}}) {
            std::vector<std::vector<Uint8>> bytes(n, std::vector<Uint8>(count));
            std::vector<WeightedSource> sources;
            int left = 1 << 16;
            for (auto& b : bytes) {
                // Mostly random bytes, some sources all 255 so that sums reach the top of the byte.
                const bool bright = random() % 4 == 0;
                for (Uint8& v : b) v = bright ? 255 : static_cast<Uint8>(random());
                const int weight = std::min<int>({left, 32767, static_cast<int>(random() % 30000)});
                left -= weight;
                sources.push_back({b.data(), weight});
            }
            std::vector<Uint8> want(count);
            for (size_t i = 0; i < count; ++i) {
                std::uint32_t sum = 1u << 15;
                for (const WeightedSource& s : sources) sum += static_cast<std::uint32_t>(s.bytes[i] * s.weight);
                want[i] = static_cast<Uint8>(sum >> 16);
            }
            for (ByteLanes lanes : gm::byte_lanes_here()) {
                SCOPED_TRACE(::testing::Message() << n << " sources, " << count << " bytes, lanes " << int(lanes));
                EXPECT_EQ(weighed_with(lanes, sources, count), want);
            }
        }
    }
}

// Weights that sum to one over all-255 sources give 255 exactly: the top of the byte is reached
// and not passed in any lane.
TEST(WeightedBytes, WeightsOfOneOverWhiteStayWhite) {
    const std::vector<Uint8> white(77, 255);
    const std::vector<WeightedSource> sources = {{white.data(), 14878}, {white.data(), 12753}, {white.data(), 12753},
                                                 {white.data(), 7971},  {white.data(), 7971},  {white.data(), 3542},
                                                 {white.data(), 3542},  {white.data(), 1063},  {white.data(), 1063}};
    for (ByteLanes lanes : gm::byte_lanes_here())
        EXPECT_EQ(weighed_with(lanes, sources, white.size()), white) << "lanes " << int(lanes);
}

// Weights that sum to exactly one over sources that agree in stretches (a flat light map's
// ambient, shifted copies of one row) and differ elsewhere, a byte here and there included:
// every set of lanes gives the bytes of the sum worked out byte by byte.
TEST(WeightedBytes, SourcesAlikeInStretchesGiveTheSumOfEachByte) {
    struct Case {
        const char* what;
        size_t differ_every;   // a byte of each source differs from the others this often; 0: never
        size_t flat_from, flat_to;   // outside [from, to) the sources' bytes are their own
    };
    const Case cases[] = {
        {"alike throughout", 0, 0, 300},
        {"alike in the middle", 0, 40, 250},
        {"alike but for one byte in 97", 97, 0, 300},
        {"alike but for one byte in 5", 5, 0, 300},
        {"alike nowhere", 0, 0, 0},
    };
    const std::vector<int> weights = {14876, 12753, 12753, 7972, 7972, 3542, 3542, 1063, 1063};   // sum 65536
    std::mt19937 random(77);
    for (const Case& c : cases) {
        constexpr size_t count = 300;
        std::vector<Uint8> common(count);
        for (Uint8& v : common) v = static_cast<Uint8>(random());
        std::vector<std::vector<Uint8>> bytes(weights.size(), common);
        for (size_t k = 0; k < bytes.size(); ++k)
            for (size_t i = 0; i < count; ++i) {
                const bool own = i < c.flat_from || i >= c.flat_to || (c.differ_every && (i + k) % c.differ_every == 0);
                if (own) bytes[k][i] = static_cast<Uint8>(random());
            }
        std::vector<WeightedSource> sources;
        for (size_t k = 0; k < bytes.size(); ++k) sources.push_back({bytes[k].data(), weights[k]});
        std::vector<Uint8> want(count);
        for (size_t i = 0; i < count; ++i) {
            std::uint32_t sum = 1u << 15;
            for (const WeightedSource& s : sources) sum += static_cast<std::uint32_t>(s.bytes[i] * s.weight);
            want[i] = static_cast<Uint8>(sum >> 16);
        }
        for (ByteLanes lanes : gm::byte_lanes_here())
            EXPECT_EQ(weighed_with(lanes, sources, count), want) << c.what << ", lanes " << int(lanes);
    }
}

// Sources alike whose weights fall short of one are summed, not copied: the bytes come out darker.
TEST(WeightedBytes, AlikeSourcesWeighingLessThanOneAreSummed) {
    const std::vector<Uint8> grey(64, 200);
    const std::vector<WeightedSource> sources = {{grey.data(), 30000}, {grey.data(), 30000}};
    const std::vector<Uint8> want(64, static_cast<Uint8>((32768 + 200 * 60000) >> 16));
    for (ByteLanes lanes : gm::byte_lanes_here())
        EXPECT_EQ(weighed_with(lanes, sources, grey.size()), want) << "lanes " << int(lanes);
}

}  // namespace
