#include "tools/DistinctLines.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>

#include "tools/CaselessCollator.h"
#include "tools/CaselessDuplicates.h"

namespace tarnwick::tools {

namespace {

// One line's place in the sort: the first sixteen key bytes inline, where most comparisons end
// without touching the key arena, then the rest of the key in the arena. A sort key ends in its
// only 0 byte, so it needs no length, and a key of at most sixteen bytes ends inside the prefix.
struct KeyedLine {
    std::uint64_t keyHead;
    std::uint64_t keyNext;
    std::uint64_t keyOffset;
    std::uint32_t line;
};

constexpr std::size_t kInlineKeyBytes = 16;

std::uint64_t bigEndianWord(const std::uint8_t* key, std::size_t from, std::size_t length) {
    std::uint64_t word = 0;
    for (std::size_t i = from; i < from + 8; ++i) {
        word = (word << 8) | (i < length ? key[i] : 0);
    }
    return word;
}

class KeyTable {
public:
    // Keys of the given lines (indices into lines).
    KeyTable(const std::vector<std::string_view>& lines, const std::vector<std::uint32_t>& chosen,
             CaselessCollator& collator) {
        std::size_t bytes = 0;
        for (std::uint32_t line : chosen) {
            bytes += lines[line].size();
        }
        // Reserved, not touched: only the pages the keys fill become resident.
        m_arena.reserve(bytes * 3 + chosen.size() * 16);
        m_keyed.reserve(chosen.size());
        for (std::uint32_t line : chosen) {
            const std::size_t offset = m_arena.size();
            const std::size_t length = collator.appendKey(lines[line], m_arena);
            const std::uint8_t* key = m_arena.data() + offset;
            m_keyed.push_back({bigEndianWord(key, 0, length), bigEndianWord(key, 8, length), offset, line});
        }
    }

    // Negative, zero or positive as a's key sorts before, with or after b's.
    int compareKeys(const KeyedLine& a, const KeyedLine& b) const {
        if (a.keyHead != b.keyHead) {
            return a.keyHead < b.keyHead ? -1 : 1;
        }
        if (a.keyNext != b.keyNext) {
            return a.keyNext < b.keyNext ? -1 : 1;
        }
        if ((a.keyNext & 0xFF) == 0) {
            return 0; // both keys ended inside the inline bytes
        }
        // strcmp compares as unsigned bytes and stops at the key's 0 byte.
        return std::strcmp(reinterpret_cast<const char*>(m_arena.data() + a.keyOffset + kInlineKeyBytes),
                           reinterpret_cast<const char*>(m_arena.data() + b.keyOffset + kInlineKeyBytes));
    }

    void sort() {
        std::sort(m_keyed.begin(), m_keyed.end(), [this](const KeyedLine& a, const KeyedLine& b) {
            const int order = compareKeys(a, b);
            return order != 0 ? order < 0 : a.line < b.line;
        });
    }

    const std::vector<KeyedLine>& keyed() const { return m_keyed; }

private:
    std::vector<std::uint8_t> m_arena;
    std::vector<KeyedLine> m_keyed;
};

// Lines of one run of equal keys (in index order): keeps the first line of every distinct tie
// text, ordered by tie text. (Repeats are gone before keys are taken; the check stays so that
// this step alone never keeps two lines that differ only in letter case.)
void keepDistinctOfRun(const std::vector<std::string_view>& lines, const CaselessCollator& collator,
                       const KeyedLine* begin, const KeyedLine* end, std::vector<std::uint32_t>& kept) {
    std::vector<std::pair<std::u16string, std::uint32_t>> ties;
    for (const KeyedLine* it = begin; it != end; ++it) {
        ties.emplace_back(collator.tieText(lines[it->line]), it->line);
    }
    std::sort(ties.begin(), ties.end());
    for (std::size_t i = 0; i < ties.size(); ++i) {
        if (i == 0 || ties[i].first != ties[i - 1].first) {
            kept.push_back(ties[i].second);
        }
    }
}

} // namespace

std::vector<std::uint32_t> distinctLinesInOrder(const std::vector<std::string_view>& lines,
                                                CaselessCollator& collator) {
    if (lines.size() > std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("too many lines to merge");
    }
    KeyTable table(lines, firstCaselessOccurrences(lines, collator), collator);
    table.sort();
    const std::vector<KeyedLine>& keyed = table.keyed();
    std::vector<std::uint32_t> kept;
    std::size_t runStart = 0;
    while (runStart < keyed.size()) {
        std::size_t runEnd = runStart + 1;
        while (runEnd < keyed.size() && table.compareKeys(keyed[runStart], keyed[runEnd]) == 0) {
            ++runEnd;
        }
        if (runEnd - runStart == 1) {
            kept.push_back(keyed[runStart].line);
        } else {
            keepDistinctOfRun(lines, collator, keyed.data() + runStart, keyed.data() + runEnd, kept);
        }
        runStart = runEnd;
    }
    return kept;
}

} // namespace tarnwick::tools
