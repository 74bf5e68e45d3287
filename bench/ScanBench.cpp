// The byte scans no extractor benchmark reaches on their own: line ends and line breaks over a
// page text, ASCII lower case of its lines, and jsonl records of e-mail-like items.
#include <string>
#include <string_view>
#include <vector>

#include <benchmark/benchmark.h>

#include "CorpusGenerator.h"
#include "formats/OutputSink.h"
#include "formats/RecordWriter.h"
#include "text/ByteScan.h"
#include "text/TextPrimitives.h"

namespace {

namespace bytescan = tarnwick::text::bytescan;

constexpr std::size_t kCorpusBytes = 16 << 20;
// The stretch of lines counted at once while passing over lines that hold no item.
constexpr std::size_t kLinesPerStretch = 8;

const std::vector<std::string>& lines() {
    // Generated once on first use, with the default seed, so all scans see the same lines.
    static const auto result = tarnwick::bench::CorpusGenerator().lines(kCorpusBytes);
    return result;
}

// The lines as one text, every third ending in a bare LF and the others in CR LF.
const std::string& pageText() {
    static const auto result = [] {
        std::string text;
        for (std::size_t i = 0; i < lines().size(); ++i) {
            text += lines()[i];
            text += i % 3 == 0 ? "\n" : "\r\n";
        }
        return text;
    }();
    return result;
}

void BM_FindLineEnds(benchmark::State& state) {
    const std::string_view text = pageText();
    for (auto _ : state) {
        std::size_t ends = 0;
        // Each CR and each LF is counted, so a CR LF pair counts as two ends. Each search resumes
        // one byte past the last find and stops when the position reaches the text size.
        for (std::size_t at = bytescan::findEither(text, 0, '\r', '\n'); at < text.size();
             at = bytescan::findEither(text, at + 1, '\r', '\n')) {
            ++ends;
        }
        benchmark::DoNotOptimize(ends);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_CountLineBreaks(benchmark::State& state) {
    const std::string_view text = pageText();
    std::vector<std::string_view> stretches;
    for (std::size_t at = 0, line = 0, start = 0; at < text.size(); ++at) {
        // ++line runs only when the byte is LF, because && short-circuits. So line counts LFs, and
        // a CR LF end counts once.
        if (text[at] == '\n' && ++line % kLinesPerStretch == 0) {
            stretches.push_back(text.substr(start, at + 1 - start));
            start = at + 1;
        }
    }
    for (auto _ : state) {
        std::size_t breaks = 0;
        for (const std::string_view stretch : stretches) {
            breaks += bytescan::countLineBreaks(stretch);
        }
        benchmark::DoNotOptimize(breaks);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_LowerCase(benchmark::State& state) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        for (const std::string& line : lines()) {
            // A new string is returned for every line, so the figure includes its allocation.
            const std::string lower = tarnwick::text::lowerCase(line);
            benchmark::DoNotOptimize(lower.data());
            bytes += lower.size();
        }
    }
    // Summed from the lowered sizes across all iterations, not from a fixed corpus size.
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

void BM_WriteJsonLines(benchmark::State& state) {
    std::vector<std::string> items;
    // Built once, before the timed loop.
    for (std::size_t i = 0; i < 200'000; ++i) {
        items.push_back("user" + std::to_string(i) + "@host" + std::to_string(i % 97) + ".example.com");
    }
    const std::string keyword = "\xB1\xB1\xBE\xA9 \xC3\xB3\xD2\xD7"; // GBK: two words
    for (auto _ : state) {
        // A new sink and writer in every iteration keep output from piling up across iterations.
        tarnwick::formats::StringOutput sink;
        const auto writer = tarnwick::formats::makeRecordWriter(tarnwick::formats::Format::Jsonl, sink,
                                                                {"value", "engine", "keyword", "page", "address"});
        for (const std::string& item : items) {
            using tarnwick::formats::FieldValue;
            // Five values, in the same order as the five field names given to the writer.
            const FieldValue values[] = {FieldValue::text(item), FieldValue::text("engine1"), FieldValue::text(keyword),
                                         FieldValue::integer(3),
                                         FieldValue::text("http://www.example.com/page?id=17&q=contact")};
            writer->write(values);
        }
        sink.flush();
        benchmark::DoNotOptimize(sink.bytes().size());
    }
    // Each iteration writes one record per item: 200,000 items per iteration.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * items.size()));
}

BENCHMARK(BM_FindLineEnds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountLineBreaks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LowerCase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteJsonLines)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
