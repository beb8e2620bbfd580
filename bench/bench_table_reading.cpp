// Reading tables stays linear in the input: the longest row the item reader still takes (64 KB,
// checked and split whole; a longer one is refused on its length alone), a long line of many
// short fields, and a 4 MB text cut into lines must each read in well under a second.
#include <benchmark/benchmark.h>

#include "inventory/csv_parse_line.h"
#include "inventory/item_file.h"
#include "startup/string_utilities.h"
#include "startup/text_lines.h"

namespace {

// A row of three fields whose key fills it to the longest line a table may have.
void BM_ItemTableWithItsLongestRow(benchmark::State& state) {
    const std::string tail = ",Egg,6";
    const std::vector<std::string> lines = {"key,name,stack_size", "string,string,real",
                                            std::string(longest_table_line - tail.size(), 'x') + tail};
    if (parse_item_file("bench.csv", lines).records.size() != 1) {
        state.SkipWithError("the longest row was not read as an item");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(parse_item_file("bench.csv", lines));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(longest_table_line));
}
BENCHMARK(BM_ItemTableWithItsLongestRow)->Unit(benchmark::kMicrosecond);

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
