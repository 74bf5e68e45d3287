// The merge core without file input and output: repeats dropped, keys taken, lines sorted.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "tools/CaselessCollator.h"
#include "tools/DistinctLines.h"

namespace {

// Contact-like GBK lines; a quarter repeat an earlier line, half of those in another letter case.
std::vector<std::string> sampleLines(std::size_t count) {
    const std::vector<std::string> cities = {"\xB1\xB1\xBE\xA9", "\xC9\xCF\xBA\xA3", "\xB9\xE3\xD6\xDD",
                                             "\xC9\xEE\xDB\xDA"}; // 北京 上海 广州 深圳
    // Fixed seed, so every run and every argument size starts from the same sequence.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> letter('a', 'z'), length(5, 12), percent(0, 99);
    std::vector<std::string> lines;
    lines.reserve(count);
    while (lines.size() < count) {
        // The first line is never a repeat, since there is nothing earlier to copy.
        if (!lines.empty() && percent(random) < 25) {
            // Any earlier line can be chosen, including an earlier repeat, so one line can occur
            // several times.
            std::string repeat = lines[random() % lines.size()];
            // Only a leading ASCII lower-case letter is raised. City lines start with GBK bytes
            // outside 'a'–'z', so their repeats stay byte-identical.
            if (percent(random) < 50 && !repeat.empty() && repeat[0] >= 'a' && repeat[0] <= 'z') {
                repeat[0] = static_cast<char>(repeat[0] - 'a' + 'A');
            }
            lines.push_back(repeat);
            continue;
        }
        std::string name;
        for (int n = length(random); n > 0; --n) {
            name += static_cast<char>(letter(random));
        }
        // 60% of new lines are e-mail-like; the rest are a city, a space and the name.
        lines.push_back(percent(random) < 60 ? name + "@example.com" : cities[random() % cities.size()] + " " + name);
    }
    return lines;
}

void BM_DistinctLinesInOrder(benchmark::State& state) {
    const std::vector<std::string> lines = sampleLines(static_cast<std::size_t>(state.range(0)));
    // The views point into lines, which must outlive them through the timed loop.
    const std::vector<std::string_view> views(lines.begin(), lines.end());
    tarnwick::tools::CaselessCollator collator("zh_CN");
    for (auto _ : state) {
        benchmark::DoNotOptimize(tarnwick::tools::distinctLinesInOrder(views, collator));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DistinctLinesInOrder)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
