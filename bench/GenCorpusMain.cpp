// bench_gen_corpus MEGABYTES [SEED]: writes a deterministic GBK page-text corpus of about that
// many megabytes to standard output, one page line a line, with CR LF line ends.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "CorpusGenerator.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "Usage: bench_gen_corpus MEGABYTES [SEED] > corpus.txt\n";
        return 2;
    }
    const long long megabytes = std::atoll(argv[1]);
    const unsigned long long seed = argc == 3 ? std::strtoull(argv[2], nullptr, 10) : 20121212ULL;
    if (megabytes <= 0) {
        std::cerr << "bench_gen_corpus: MEGABYTES must be a positive number\n";
        return 2;
    }
    tarnwick::bench::CorpusGenerator generator(seed);
    const auto target = static_cast<std::size_t>(megabytes) * 1024 * 1024;
    std::string buffer;
    std::size_t written = 0;
    while (written < target) {
        buffer += generator.nextLine();
        buffer += "\r\n";
        if (buffer.size() >= (1 << 20)) {
            std::fwrite(buffer.data(), 1, buffer.size(), stdout);
            written += buffer.size();
            buffer.clear();
        }
    }
    std::fwrite(buffer.data(), 1, buffer.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
