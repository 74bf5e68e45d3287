#include "tools/CaselessDuplicates.h"

#include <bit>
#include <functional>
#include <string>

#include "tools/CaselessCollator.h"

namespace tarnwick::tools {

namespace {

// Open addressing over line indices: eight bytes a slot, half the slots free at most.
class TieTextTable {
public:
    TieTextTable(const std::vector<std::string_view>& lines, const CaselessCollator& collator)
        : m_lines(lines), m_collator(collator), m_slots(std::bit_ceil(lines.size() * 2 + 2)) {}

    // True when no earlier line added has the same tie text; the line is then added.
    bool addIfNew(std::uint32_t line) {
        m_collator.tieText(m_lines[line], m_text);
        const std::uint64_t hash = std::hash<std::u16string_view>{}(m_text);
        const auto fingerprint = static_cast<std::uint32_t>(hash >> 32);
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
            Slot& slot = m_slots[at];
            if (slot.linePlusOne == 0) {
                slot = {fingerprint, line + 1};
                return true;
            }
            if (slot.fingerprint == fingerprint && sameTieText(slot.linePlusOne - 1)) {
                return false;
            }
        }
    }

private:
    struct Slot {
        std::uint32_t fingerprint = 0;
        std::uint32_t linePlusOne = 0; // 0: free
    };

    bool sameTieText(std::uint32_t other) {
        m_collator.tieText(m_lines[other], m_otherText);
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
                                                    const CaselessCollator& collator) {
    TieTextTable table(lines, collator);
    std::vector<std::uint32_t> firsts;
    for (std::uint32_t line = 0; line < lines.size(); ++line) {
        if (table.addIfNew(line)) {
            firsts.push_back(line);
        }
    }
    return firsts;
}

} // namespace tarnwick::tools
