#include "tools/DistinctLines.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>

#include "tools/CaselessCollator.h"
#include "tools/CaselessDuplicates.h"
#include "tools/Parallel.h"

namespace tarnwick::tools {

namespace {

// The sort key bytes a line carries into the sort. A sort key holds no 0 byte but its last, so
// the prefix is padded with 0 bytes and compares as the keys do: a key that ends inside it sorts
// before every longer key that begins with it.
constexpr std::size_t kKeyPrefixBytes = 32;

// One line's place in the sort: the first key bytes as big-endian words, where nearly every
// comparison ends, and the line's index. Only lines whose prefixes are equal and fill all of
// them need their whole keys.
struct KeyedLine {
    std::array<std::uint64_t, kKeyPrefixBytes / 8> prefix;
    std::uint32_t line;
};

bool samePrefix(const KeyedLine& a, const KeyedLine& b) {
    return a.prefix == b.prefix;
}

// The order of the sort: by key prefix, an equal one by index.
bool sortsBefore(const KeyedLine& a, const KeyedLine& b) {
    for (std::size_t i = 0; i < a.prefix.size(); ++i) {
        if (a.prefix[i] != b.prefix[i]) {
            return a.prefix[i] < b.prefix[i];
        }
    }
    return a.line < b.line;
}

// Whether the whole key stands in the prefix (it ended before the prefix was filled).
bool keyInPrefix(const KeyedLine& keyed) {
    return (keyed.prefix.back() & 0xFF) == 0;
}

KeyedLine keyedLine(const std::vector<std::string_view>& lines, std::uint32_t line, const CaselessCollator& collator) {
    std::uint8_t bytes[kKeyPrefixBytes] = {};
    collator.keyPrefix(lines[line], bytes, kKeyPrefixBytes);
    KeyedLine keyed{{}, line};
    for (std::size_t i = 0; i < kKeyPrefixBytes; ++i) {
        keyed.prefix[i / 8] = (keyed.prefix[i / 8] << 8) | bytes[i];
    }
    return keyed;
}

// The key prefixes of the chosen lines, in their order; the same however the work is shared.
std::vector<KeyedLine> keyedLines(const std::vector<std::string_view>& lines, const std::vector<std::uint32_t>& chosen,
                                  const CaselessCollator& collator, unsigned workers) {
    std::vector<KeyedLine> keyed(chosen.size());
    inParallel(workers, [&](unsigned part) {
        const std::size_t end = partStart(chosen.size(), part + 1, workers);
        for (std::size_t i = partStart(chosen.size(), part, workers); i < end; ++i) {
            keyed[i] = keyedLine(lines, chosen[i], collator);
        }
    });
    return keyed;
}

// Sorts the keyed lines with sortsBefore, in parts on the given number of threads: the lines
// are split around their median, and each side is sorted on its own. sortsBefore is a total
// order (no two lines have one index), so the result is the one order however it is reached.
void sortInParallel(KeyedLine* begin, KeyedLine* end, unsigned workers) {
    if (workers <= 1 || end - begin < 2) {
        std::sort(begin, end, sortsBefore);
        return;
    }
    KeyedLine* middle = begin + (end - begin) / 2;
    std::nth_element(begin, middle, end, sortsBefore);
    const unsigned firstWorkers = workers / 2;
    inParallel(2, [&](unsigned half) {
        half == 0 ? sortInParallel(begin, middle, firstWorkers) : sortInParallel(middle, end, workers - firstWorkers);
    });
}

// Lines with equal sort keys: keeps the first line of every distinct tie text, ordered by tie
// text. (Repeats are gone before keys are taken; the check stays so that this step alone never
// keeps two lines that differ only in letter case.)
void keepDistinctOfEqualKeys(const std::vector<std::string_view>& lines, const CaselessCollator& collator,
                             const std::vector<std::uint32_t>& equalKeys, std::vector<std::uint32_t>& kept) {
    std::vector<std::pair<std::u16string, std::uint32_t>> ties;
    for (std::uint32_t line : equalKeys) {
        ties.emplace_back(collator.tieText(lines[line]), line);
    }
    std::sort(ties.begin(), ties.end());
    for (std::size_t i = 0; i < ties.size(); ++i) {
        if (i == 0 || ties[i].first != ties[i - 1].first) {
            kept.push_back(ties[i].second);
        }
    }
}

// Lines whose keys share a prefix that they fill: their whole keys order them (an equal key by
// index), and lines with equal keys go on to their tie texts.
void keepDistinctOfEqualPrefixes(const std::vector<std::string_view>& lines, const CaselessCollator& collator,
                                 const KeyedLine* begin, const KeyedLine* end, std::vector<std::uint32_t>& kept) {
    std::size_t bytes = 0;
    for (const KeyedLine* it = begin; it != end; ++it) {
        bytes += lines[it->line].size();
    }
    std::vector<std::uint8_t> arena;
    // Reserved, not touched: only the pages the keys fill become resident, and the keys are never
    // copied to a larger arena while they are taken.
    arena.reserve(bytes * 3 + static_cast<std::size_t>(end - begin) * 16);
    std::vector<std::pair<std::size_t, std::uint32_t>> keys; // key offset in arena, line
    keys.reserve(static_cast<std::size_t>(end - begin));
    for (const KeyedLine* it = begin; it != end; ++it) {
        keys.emplace_back(arena.size(), it->line);
        collator.appendKey(lines[it->line], arena);
    }
    // strcmp compares as unsigned bytes and stops at a key's 0 byte.
    const auto compare = [&arena](const auto& a, const auto& b) {
        return std::strcmp(reinterpret_cast<const char*>(arena.data() + a.first),
                           reinterpret_cast<const char*>(arena.data() + b.first));
    };
    std::sort(keys.begin(), keys.end(), [&](const auto& a, const auto& b) {
        const int order = compare(a, b);
        return order != 0 ? order < 0 : a.second < b.second;
    });
    std::vector<std::uint32_t> equalKeys;
    for (std::size_t runStart = 0, runEnd = 0; runStart < keys.size(); runStart = runEnd) {
        equalKeys.clear();
        for (runEnd = runStart; runEnd < keys.size() && compare(keys[runStart], keys[runEnd]) == 0; ++runEnd) {
            equalKeys.push_back(keys[runEnd].second);
        }
        if (equalKeys.size() == 1) {
            kept.push_back(equalKeys.front());
        } else {
            keepDistinctOfEqualKeys(lines, collator, equalKeys, kept);
        }
    }
}

// The lines to keep from sorted keyed lines, in order, for one stretch of them that begins and
// ends with a run of equal prefixes.
void keepDistinct(const std::vector<std::string_view>& lines, const CaselessCollator& collator, const KeyedLine* begin,
                  const KeyedLine* end, std::vector<std::uint32_t>& kept) {
    std::vector<std::uint32_t> equalKeys;
    for (const KeyedLine *runStart = begin, *runEnd = begin; runStart != end; runStart = runEnd) {
        runEnd = runStart + 1;
        while (runEnd != end && samePrefix(*runStart, *runEnd)) {
            ++runEnd;
        }
        if (runEnd - runStart == 1) {
            kept.push_back(runStart->line);
        } else if (keyInPrefix(*runStart)) {
            equalKeys.clear();
            for (const KeyedLine* it = runStart; it != runEnd; ++it) {
                equalKeys.push_back(it->line);
            }
            keepDistinctOfEqualKeys(lines, collator, equalKeys, kept);
        } else {
            keepDistinctOfEqualPrefixes(lines, collator, runStart, runEnd, kept);
        }
    }
}

// keepDistinct over all sorted keyed lines, shared out in stretches that no run of equal
// prefixes straddles; the stretches' lines are joined in order.
std::vector<std::uint32_t> keepDistinctInParallel(const std::vector<std::string_view>& lines,
                                                  const CaselessCollator& collator, const std::vector<KeyedLine>& keyed,
                                                  unsigned workers) {
    std::vector<std::size_t> bounds{0};
    for (unsigned part = 1; part < workers; ++part) {
        std::size_t bound = std::max(bounds.back(), partStart(keyed.size(), part, workers));
        while (bound > 0 && bound < keyed.size() && samePrefix(keyed[bound - 1], keyed[bound])) {
            ++bound;
        }
        bounds.push_back(bound);
    }
    bounds.push_back(keyed.size());
    std::vector<std::vector<std::uint32_t>> keptOfPart(workers);
    inParallel(workers, [&](unsigned part) {
        keepDistinct(lines, collator, keyed.data() + bounds[part], keyed.data() + bounds[part + 1], keptOfPart[part]);
    });
    std::vector<std::uint32_t> kept = std::move(keptOfPart[0]);
    for (unsigned part = 1; part < workers; ++part) {
        kept.insert(kept.end(), keptOfPart[part].begin(), keptOfPart[part].end());
    }
    return kept;
}

} // namespace

std::vector<std::uint32_t> distinctLinesInOrder(const std::vector<std::string_view>& lines,
                                                const CaselessCollator& collator, unsigned workers) {
    if (lines.size() > std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("too many lines to merge");
    }
    workers = workersFor(lines.size(), workers);
    const std::vector<std::uint32_t> firsts = firstCaselessOccurrences(lines, collator, workers);
    std::vector<KeyedLine> keyed = keyedLines(lines, firsts, collator, workers);
    sortInParallel(keyed.data(), keyed.data() + keyed.size(), workers);
    return keepDistinctInParallel(lines, collator, keyed, workers);
}

} // namespace tarnwick::tools
