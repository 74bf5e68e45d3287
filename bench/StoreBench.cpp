// The results store: one page of items stored (one transaction, on the disk before it returns),
// with and without the new-only test, into a store that already holds many items.
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

#include "StorePagesOf.h"
#include "store/ResultStore.h"
#include "support/TempDir.h"

namespace {

using namespace tarnwick;

void BM_StorePage(benchmark::State& state) {
    const auto pageItems = static_cast<std::size_t>(state.range(0));
    const bool newOnly = state.range(1) != 0;
    testing::TempDir folder;
    store::OpenedStore opened = store::ResultStore::openForRun(folder.path());
    if (!opened.store) {
        state.SkipWithError("the store could not be opened");
        return;
    }
    const std::int64_t run = opened.store->beginRun(bench::benchRun());
    // Earlier pages, so that the indexes have some depth.
    std::size_t next = 0;
    for (int page = 0; page < 100; ++page, next += pageItems) {
        opened.store->storePage(run, bench::BenchPage(next, pageItems).records(), false);
    }
    for (auto _ : state) {
        state.PauseTiming();
        const bench::BenchPage page(next, pageItems);
        next += pageItems;
        state.ResumeTiming();
        benchmark::DoNotOptimize(opened.store->storePage(run, page.records(), newOnly));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// range(0): items a page; range(1): 1 with the new-only test.
BENCHMARK(BM_StorePage)->Args({1000, 0})->Args({1000, 1})->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
