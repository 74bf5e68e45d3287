#include "extract/ResultList.h"

namespace tarnwick::extract {

void ResultList::AddResult(std::string_view item, bool dedupe) {
    if (dedupe && m_index.find(item) != m_index.end()) {
        return;
    }
    AppendResult(item);
}

void ResultList::AppendResult(std::string_view item) {
    m_items.emplace_back(item);
    m_index.emplace(item);
    ++m_counter;
    if (m_observer != nullptr) {
        m_observer->resultAppended(m_items.back(), m_counter);
    }
}

void ResultList::clear() {
    m_items.clear();
    m_index.clear();
    if (m_observer != nullptr) {
        m_observer->resultsCleared(m_counter);
    }
}

void ResultList::resetCounter() {
    m_counter = 0;
    if (m_observer != nullptr) {
        m_observer->resultsCleared(m_counter);
    }
}

} // namespace tarnwick::extract
