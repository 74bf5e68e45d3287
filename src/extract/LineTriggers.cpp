#include "extract/LineTriggers.h"

#include <algorithm>
#include <stdexcept>

namespace tarnwick::extract {

bool holdsTrigger(LineTriggers triggers, std::string_view line) {
    return std::any_of(triggers.begin(), triggers.end(),
                       [line](TriggerSearch search) { return search(line, 0) < line.size(); });
}

TriggerScanner::TriggerScanner(LineTriggers triggers, std::string_view text) : m_triggers(triggers), m_text(text) {
    if (triggers.size() > kMaxTriggers) {
        throw std::logic_error("TriggerScanner: too many triggers");
    }
    m_finds.fill(kNotSearched);
}

std::size_t TriggerScanner::next(std::size_t from) {
    std::size_t first = m_text.size();
    for (std::size_t i = 0; i < m_triggers.size(); ++i) {
        if (m_finds[i] == kNotSearched || (m_finds[i] < from && m_finds[i] < m_text.size())) {
            m_finds[i] = from < m_text.size() ? m_triggers[i](m_text, from) : m_text.size();
        }
        first = std::min(first, m_finds[i]);
    }
    return first;
}

} // namespace tarnwick::extract
