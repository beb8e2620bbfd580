// Reading tables stays linear in the input: a 4 MB line (refused as a row, but scanned) and a
// long line of many short fields must each read in well under a second.
#include <benchmark/benchmark.h>

#include "inventory/csv_parse_line.h"
#include "inventory/item_file.h"
#include "startup/string_utilities.h"
#include "startup/text_lines.h"

namespace {

void BM_ItemTableWithA4MbLine(benchmark::State& state) {
    const std::vector<std::string> lines = {"key,name,stack_size", "string,string,real",
                                            std::string(4 << 20, 'x'), "food_egg,Egg,6"};
    for (auto _ : state) benchmark::DoNotOptimize(parse_item_file("bench.csv", lines));
}
BENCHMARK(BM_ItemTableWithA4MbLine)->Unit(benchmark::kMillisecond);

// Splitting itself on a 2 MB line of short fields (the size that once took 18 s).
void BM_SplitA2MbLine(benchmark::State& state) {
    std::string line;
    while (line.size() < (2u << 20)) line += "ab,";
    for (auto _ : state) {
        benchmark::DoNotOptimize(csv_parse_fields(line, ','));
        benchmark::DoNotOptimize(string_parse_fields(line, ",", 1));
    }
}
BENCHMARK(BM_SplitA2MbLine)->Unit(benchmark::kMillisecond);

void BM_LinesOfA4MbText(benchmark::State& state) {
    std::string text;
    while (text.size() < (4u << 20)) text += "food_egg,Egg,6\r";
    for (auto _ : state) benchmark::DoNotOptimize(text_lines(text));
}
BENCHMARK(BM_LinesOfA4MbText)->Unit(benchmark::kMillisecond);

}  // namespace
