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
        Value(0), Value(-0.0), Value(3.25), Value(1e300), Value(-7), Value(127), Value(-128),
        Value(128), Value(-129), Value(0.5),
        Value(std::numeric_limits<double>::quiet_NaN()), Value(std::numeric_limits<double>::infinity()),
        Value(number_with_bits(0x7ffa000000000000)), Value(number_with_bits(0x7ffb00000000abcd)),
        Value(number_with_bits(0x7ff9ffffffffffff)),
        Value(""), Value("001"), Value("abcde"), Value("abcdef"), Value(std::string("a\0b", 3)),
        Value("\xff\x80z"), Value("a text longer than any short string's buffer"),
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
    ASSERT_EQ(cells.form(), GridCells::Form::values);
    cells.fill(Value("small"));
    EXPECT_EQ(cells.form(), GridCells::Form::slots);
    cells.fill(Value(-6));
    EXPECT_EQ(cells.form(), GridCells::Form::bytes);
}

// The form a grid of zeros takes for one value written into it: a byte for a small whole
// number, 8 bytes for other numbers, short texts and undefined, a full value for the rest.
TEST(GridCells, EachValueTakesTheSmallestFormThatHoldsItExactly) {
    const struct {
        Value v;
        GridCells::Form form;
    } cases[] = {
        {Value(0), GridCells::Form::bytes},
        {Value(-6), GridCells::Form::bytes},
        {Value(127), GridCells::Form::bytes},
        {Value(-128), GridCells::Form::bytes},
        {Value(128), GridCells::Form::slots},
        {Value(-129), GridCells::Form::slots},
        {Value(-0.0), GridCells::Form::slots},
        {Value(0.5), GridCells::Form::slots},
        {Value(std::numeric_limits<double>::quiet_NaN()), GridCells::Form::slots},
        {Value(127.5), GridCells::Form::slots},
        {Value(-128.5), GridCells::Form::slots},
        {Value(1e-300), GridCells::Form::slots},
        {Value(std::numeric_limits<double>::infinity()), GridCells::Form::slots},
        {Value(-std::numeric_limits<double>::infinity()), GridCells::Form::slots},
        {Value(std::ldexp(1.0, 60)), GridCells::Form::slots},
        {Value(-std::ldexp(1.0, 60)), GridCells::Form::slots},
        {Value(6755399441055744.0), GridCells::Form::slots},   // 1.5 * 2^52
        {Value(-6755399441055744.0 + 5), GridCells::Form::slots},
        {Value(std::ldexp(1.0, 51) + 3), GridCells::Form::slots},
        {Value("001"), GridCells::Form::slots},
        {Value("abcde"), GridCells::Form::slots},
        {Value("abcdef"), GridCells::Form::slots},
        {Value(), GridCells::Form::slots},
        {Value(std::string(0xffff, 'x')), GridCells::Form::slots},
        {Value(number_with_bits(0x7ffa000000000001)), GridCells::Form::values},
        {Value(std::string(0x10000, 'y')), GridCells::Form::values},
        {Value(gm::ValueArray{Value(1)}), GridCells::Form::values},
        {Value(gm::Handle{gm::handle_kind::ds_map, 2}), GridCells::Form::values},
    };
    for (const auto& c : cases) {
        GridCells cells(5);
        cells.set(2, c.v);
        EXPECT_EQ(cells.form(), c.form) << gm::string(c.v);
        std::vector<Value> model(5, Value(0));
        model[2] = c.v;
        expect_cells(cells, model, gm::string(c.v));
        const gm::real numbers[] = {c.v.as_real(), 1};
        GridCells block(3);
        if (c.v.is_real()) {
            block.set_numbers(1, numbers, 2);
            EXPECT_EQ(block.form(), c.form) << "as a block: " << gm::string(c.v);
            expect_cells(block, {Value(0), c.v, Value(1)}, "as a block: " + gm::string(c.v));
        }
    }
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
        // Most seeds keep to numbers and short texts, as the game's grids do; some to whole
        // numbers, nearly all of them small.
        const bool any_kind = seed % 4 == 0;
        const bool whole = seed % 4 == 1;
        auto number = [&rng, whole] {
            if (!whole) return static_cast<double>(rng() % 100) / 4;
            return rng() % 50 == 0 ? 200.0 : static_cast<double>(static_cast<int>(rng() % 256) - 128);
        };
        for (int step = 0; step < 600; ++step) {
            const size_t i = rng() % size;
            const unsigned what = rng() % 10;
            if (what < 4 && whole) {
                const Value n(number());
                cells.set(i, n);
                model[i] = n;
            } else if (what < 4) {
                const Value text("t" + std::to_string(rng() % 1000) + std::string(rng() % 40, 'z'));
                cells.set(i, text);
                model[i] = text;
            } else if (what < 7) {
                const size_t count = 1 + rng() % (size - i);
                std::vector<gm::real> numbers(count);
                for (gm::real& n : numbers) n = number();
                cells.set_numbers(i, numbers.data(), count);
                for (size_t k = 0; k < count; ++k) model[i + k] = Value(numbers[k]);
            } else if (what < 9 || !any_kind) {
                if (whole) continue;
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
            EXPECT_NE(cells.form(), GridCells::Form::values) << seed;
        }
    }
}
