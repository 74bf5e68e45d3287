// Each line extractor over the same generated page-text lines, handed over in page-sized batches.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "CorpusGenerator.h"
#include "extract/Extractors.h"

namespace {

using Extractor = void (*)(const std::vector<std::string>&, const tarnwick::extract::ResultFn&);

// 16 << 20 is 16 MiB of line bytes, line breaks not counted.
constexpr std::size_t kCorpusBytes = 16 << 20;
// The last batch holds whatever lines remain and can be shorter.
constexpr std::size_t kBatchLines = 4096;

const std::vector<std::vector<std::string>>& batches() {
    // Generated and split once per process. runExtractor calls batches() before its timed loop, so
    // generation is never timed.
    static const auto result = [] {
        const auto lines = tarnwick::bench::CorpusGenerator().lines(kCorpusBytes);
        std::vector<std::vector<std::string>> split;
        for (std::size_t at = 0; at < lines.size(); at += kBatchLines) {
            const std::size_t end = std::min(lines.size(), at + kBatchLines);
            split.emplace_back(lines.begin() + static_cast<std::ptrdiff_t>(at),
                               lines.begin() + static_cast<std::ptrdiff_t>(end));
        }
        return split;
    }();
    return result;
}

// Recomputed on each call by summing line sizes. It is called only once, after the loop.
std::size_t corpusBytes() {
    std::size_t total = 0;
    for (const auto& batch : batches()) {
        for (const auto& line : batch) {
            total += line.size();
        }
    }
    return total;
}

void runExtractor(benchmark::State& state, Extractor extractor) {
    const auto& pages = batches();
    std::size_t found = 0;
    // found accumulates over all iterations; dividing by the iteration count gives the items per
    // full pass over the corpus.
    const tarnwick::extract::ResultFn count = [&found](std::string_view) { ++found; };
    for (auto _ : state) {
        for (const auto& page : pages) {
            extractor(page, count);
        }
    }
    // Every iteration passes over every batch, so the bytes are the corpus size times the
    // iterations.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * corpusBytes()));
    state.counters["items"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}

void BM_ExtractEmails(benchmark::State& state) {
    runExtractor(state, &tarnwick::extract::extractEmails);
}
void BM_ExtractFaxNumbers(benchmark::State& state) {
    runExtractor(state, &tarnwick::extract::extractFaxNumbers);
}
void BM_ExtractMobileNumbers(benchmark::State& state) {
    runExtractor(state, &tarnwick::extract::extractMobileNumbers);
}
void BM_ExtractQQNumbers(benchmark::State& state) {
    runExtractor(state, &tarnwick::extract::extractQQNumbers);
}

BENCHMARK(BM_ExtractEmails)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExtractFaxNumbers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExtractMobileNumbers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExtractQQNumbers)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
