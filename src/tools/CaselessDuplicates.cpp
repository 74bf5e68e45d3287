#include "tools/CaselessDuplicates.h"

#include <bit>
#include <functional>
#include <string>

#include "tools/CaselessCollator.h"
#include "tools/Parallel.h"

namespace tarnwick::tools {

namespace {

// The hash of every line's tie text, taken in parts on several threads.
std::vector<std::uint64_t> tieTextHashes(const std::vector<std::string_view>& lines, const CaselessCollator& collator,
                                         unsigned workers) {
    std::vector<std::uint64_t> hashes(lines.size());
    inParallel(workers, [&](unsigned part) {
        std::u16string text;
        const std::size_t end = partStart(lines.size(), part + 1, workers);
        for (std::size_t line = partStart(lines.size(), part, workers); line < end; ++line) {
            collator.tieText(lines[line], text);
            hashes[line] = std::hash<std::u16string_view>{}(text);
        }
    });
    return hashes;
}

// Open addressing over line indices: eight bytes a slot, half the slots free at most.
class TieTextTable {
public:
    TieTextTable(const std::vector<std::string_view>& lines, const CaselessCollator& collator)
        : m_lines(lines), m_collator(collator), m_slots(std::bit_ceil(lines.size() * 2 + 2)) {}

    // True when no earlier line added has the same tie text; the line is then added. hash: the
    // hash of the line's tie text.
    bool addIfNew(std::uint32_t line, std::uint64_t hash) {
        const auto fingerprint = static_cast<std::uint32_t>(hash >> 32);
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
            Slot& slot = m_slots[at];
            if (slot.linePlusOne == 0) {
                slot = {fingerprint, line + 1};
                return true;
            }
            if (slot.fingerprint == fingerprint && sameTieText(slot.linePlusOne - 1, line)) {
                return false;
            }
        }
    }

private:
    struct Slot {
        std::uint32_t fingerprint = 0;
        std::uint32_t linePlusOne = 0; // 0: free
    };

    bool sameTieText(std::uint32_t a, std::uint32_t b) {
        m_collator.tieText(m_lines[a], m_text);
        m_collator.tieText(m_lines[b], m_otherText);
        return m_otherText == m_text;
    }

    const std::vector<std::string_view>& m_lines;
    const CaselessCollator& m_collator;
    std::vector<Slot> m_slots;
    std::u16string m_text;
    std::u16string m_otherText;
};

} // namespace

std::vector<std::uint32_t> firstCaselessOccurrences(const std::vector<std::string_view>& lines,
                                                    const CaselessCollator& collator, unsigned workers) {
    const std::vector<std::uint64_t> hashes = tieTextHashes(lines, collator, workers);
    TieTextTable table(lines, collator);
    std::vector<std::uint32_t> firsts;
    for (std::uint32_t line = 0; line < lines.size(); ++line) {
        if (table.addIfNew(line, hashes[line])) {
            firsts.push_back(line);
        }
    }
    return firsts;
}

} // namespace tarnwick::tools
