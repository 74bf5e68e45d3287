// One million addResult calls with the duplicate filter on.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "extract/ResultList.h"

namespace {

// E-mail-like items; every repeatEvery-th item repeats an earlier one (0: all distinct).
std::vector<std::string> candidates(std::size_t count, std::size_t repeatEvery) {
    std::vector<std::string> items;
    items.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t id = (repeatEvery != 0 && i % repeatEvery == 0) ? i / 2 : i;
        items.push_back("user" + std::to_string(id) + "@host" + std::to_string(id % 97) + ".example.com");
    }
    return items;
}

void BM_AddResultFiltered(benchmark::State& state) {
    const auto items = candidates(static_cast<std::size_t>(state.range(0)), static_cast<std::size_t>(state.range(1)));
    for (auto _ : state) {
        tarnwick::extract::ResultList results;
        for (const auto& item : items) {
            results.addResult(item, true);
        }
        benchmark::DoNotOptimize(results.counter());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// range(1): 0 = all distinct, 2 = every second candidate a duplicate.
BENCHMARK(BM_AddResultFiltered)->Args({1000000, 0})->Args({1000000, 2})->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
