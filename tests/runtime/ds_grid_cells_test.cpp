#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "runtime/ds_grid_cells.h"

using gm::GridCells;
using gm::Value;

namespace {

double number_with_bits(std::uint64_t bits) {
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

std::uint64_t bits_of(const Value& v) {
    const double d = v.as_real().value();
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    return bits;
}

// The same value to the last bit: kind, a number's bits, a text's bytes, the same array.
::testing::AssertionResult same_value(const Value& got, const Value& wanted) {
    if (got.kind() != wanted.kind()) return ::testing::AssertionFailure() << "kinds differ: " << gm::string(got) << " for " << gm::string(wanted);
    bool same = true;
    switch (wanted.kind()) {
        case Value::Kind::undefined: break;
        case Value::Kind::real: same = bits_of(got) == bits_of(wanted); break;
        case Value::Kind::string: same = got.as_string() == wanted.as_string(); break;
        case Value::Kind::array: same = &got.array() == &wanted.array(); break;
        case Value::Kind::handle:
            same = got.as_handle().kind == wanted.as_handle().kind && bits_of(got) == bits_of(wanted);
            break;
    }
    if (same) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << gm::string(got) << " for " << gm::string(wanted);
}

// Values of every kind, with those at the edges of what a small cell holds.
std::vector<Value> kinds_of_values() {
    return {
        Value(0), Value(-0.0), Value(3.25), Value(1e300), Value(-7),
        Value(std::numeric_limits<double>::quiet_NaN()), Value(std::numeric_limits<double>::infinity()),
        Value(number_with_bits(0x7ffa000000000000)), Value(number_with_bits(0x7ffb00000000abcd)),
        Value(number_with_bits(0x7ff9ffffffffffff)),
        Value(""), Value("001"), Value("a text longer than any short string's buffer"),
        Value(std::string(0xffff, 'x')), Value(std::string(0x10000, 'y')),
        Value(), Value(gm::ValueArray{Value(1), Value("two")}),
        Value(gm::Handle{gm::handle_kind::ds_list, 4}),
    };
}

void expect_cells(const GridCells& cells, const std::vector<Value>& model, const std::string& step) {
    ASSERT_EQ(cells.size(), model.size()) << step;
    for (size_t i = 0; i < model.size(); ++i) EXPECT_TRUE(same_value(cells.get(i), model[i])) << step << ", cell " << i;
}

}  // namespace

// Each kind of value written over each kind reads back as written, the cells around it
// untouched, whichever way the store keeps them.
TEST(GridCells, EveryKindWrittenOverEveryKindReadsBackAsWritten) {
    const std::vector<Value> values = kinds_of_values();
    for (const Value& first : values) {
        for (const Value& second : values) {
            GridCells cells(3);
            std::vector<Value> model(3, Value(0));
            cells.set(0, Value("left"));
            model[0] = Value("left");
            cells.set(1, first);
            model[1] = first;
            expect_cells(cells, model, "first " + gm::string(first));
            cells.set(1, second);
            model[1] = second;
            expect_cells(cells, model, "then " + gm::string(second));
        }
    }
}

// A fill makes every cell the value, and a grid that held full values keeps small cells again
// after a fill that fits them, with nothing of before showing.
TEST(GridCells, AFillGivesEveryCellTheValueWhateverTheGridHeldBefore) {
    const std::vector<Value> values = kinds_of_values();
    for (const Value& before : values) {
        for (const Value& filled : values) {
            GridCells cells(4);
            cells.set(2, before);
            cells.fill(filled);
            expect_cells(cells, std::vector<Value>(4, filled), gm::string(before) + " filled with " + gm::string(filled));
            cells.set(3, Value("after"));
            std::vector<Value> model(4, filled);
            model[3] = Value("after");
            expect_cells(cells, model, "a text after the fill");
        }
    }
    GridCells cells(2);
    cells.set(0, Value(gm::ValueArray{}));
    ASSERT_TRUE(cells.holds_full_values());
    cells.fill(Value("small"));
    EXPECT_FALSE(cells.holds_full_values());
}

// Long runs of writes of every kind, blocks of numbers among them, compared cell by cell with
// plain values after each: texts overwritten many times over (their buffer compacted), cells
// turned into full values part way through.
TEST(GridCells, RandomWritesReadBackAsPlainValuesHoldThem) {
    const std::vector<Value> values = kinds_of_values();
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::mt19937 rng(seed);
        const size_t size = 1 + rng() % 200;
        GridCells cells(size);
        std::vector<Value> model(size, Value(0));
        // Most seeds keep to numbers and short texts, as the game's grids do.
        const bool any_kind = seed % 4 == 0;
        for (int step = 0; step < 600; ++step) {
            const size_t i = rng() % size;
            const unsigned what = rng() % 10;
            if (what < 4) {
                const Value text("t" + std::to_string(rng() % 1000) + std::string(rng() % 40, 'z'));
                cells.set(i, text);
                model[i] = text;
            } else if (what < 7) {
                const size_t count = 1 + rng() % (size - i);
                std::vector<gm::real> numbers(count);
                for (gm::real& n : numbers) n = static_cast<double>(rng() % 100) / 4;
                cells.set_numbers(i, numbers.data(), count);
                for (size_t k = 0; k < count; ++k) model[i + k] = Value(numbers[k]);
            } else if (what < 9 || !any_kind) {
                const Value number(static_cast<double>(rng() % 1000) - 500.5);
                cells.set(i, number);
                model[i] = number;
            } else {
                const Value& v = values[rng() % values.size()];
                if (rng() % 8 == 0) {
                    cells.fill(v);
                    model.assign(size, v);
                } else {
                    cells.set(i, v);
                    model[i] = v;
                }
            }
            if (step % 50 == 0) expect_cells(cells, model, "seed " + std::to_string(seed) + " step " + std::to_string(step));
        }
        expect_cells(cells, model, "seed " + std::to_string(seed) + " at the end");
        if (!any_kind) {
            EXPECT_FALSE(cells.holds_full_values()) << seed;
        }
    }
}
