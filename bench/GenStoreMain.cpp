// bench_gen_store FOLDER ITEMS: a results store in FOLDER holding ITEMS made-up items, stored as a
// run stores them, a thousand a page (used by results_export.sh).
#include <cstdlib>
#include <iostream>
#include <string>

#include "StorePagesOf.h"
#include "store/ResultStore.h"

int main(int argc, char** argv) {
    using namespace tarnwick;
    if (argc != 3) {
        std::cerr << "usage: bench_gen_store FOLDER ITEMS\n";
        return 2;
    }
    const std::size_t items = std::strtoull(argv[2], nullptr, 10);
    store::OpenedStore opened = store::ResultStore::openForRun(argv[1]);
    if (!opened.store) {
        std::cerr << "bench_gen_store: " << store::describeInEnglish(*opened.problem) << '\n';
        return 1;
    }
    const std::int64_t run = opened.store->beginRun(bench::benchRun());
    constexpr std::size_t kPage = 1000;
    for (std::size_t first = 0; first < items; first += kPage) {
        opened.store->storePage(run, bench::BenchPage(first, std::min(kPage, items - first)).records(), false);
    }
    return 0;
}
