#include "extract/ResultList.h"

#include <exception>
#include <utility>

namespace tarnwick::extract {

namespace {

std::size_t hashOf(std::string_view item, std::uint8_t filter) {
    // Filter 0, a run of one kind, keeps the item's own hash.
    return std::hash<std::string_view>{}(item) ^ (std::size_t{filter} * 0x9E3779B97F4A7C15ull);
}

} // namespace

void ResultList::setSource(ResultSource source, std::uint8_t filter) {
    m_sources.push_back({std::move(source), filter});
}

ResultRecord ResultList::record(std::size_t index) const {
    return {m_items[index], sourceOfItem(index).source};
}

void ResultList::addResult(std::string_view item, bool dedupe) {
    if (dedupe && isDuplicate(item)) {
        return;
    }
    appendResult(item);
}

void ResultList::appendResult(std::string_view item) {
    const auto source = static_cast<std::uint32_t>(m_sources.size() - 1);
    if (m_holding) {
        m_held.push_back({std::string(item), source});
        m_heldKeys.insert(filterKey(m_sources[source].filter, item));
        return;
    }
    list(item, source);
}

void ResultList::list(std::string_view item, std::uint32_t source) {
    m_items.emplace_back(item);
    m_itemSources.push_back(source);
    m_index.insert({hashOf(item, m_sources[source].filter), static_cast<std::uint32_t>(m_items.size() - 1)});
    ++m_counter;
    if (m_observer != nullptr) {
        m_observer->resultAppended(record(m_items.size() - 1), m_counter);
    }
}

void ResultList::holdPage() {
    releasePage();
    m_holding = true;
}

std::size_t ResultList::releasePage() {
    if (!m_holding) {
        return 0;
    }
    m_holding = false;
    const std::vector<HeldItem> held = std::exchange(m_held, {});
    m_heldKeys.clear();
    std::vector<bool> shown(held.size(), true);
    std::exception_ptr keeperFailure;
    if (m_keeper != nullptr && !held.empty()) {
        std::vector<ResultRecord> records;
        records.reserve(held.size());
        for (const HeldItem& item : held) {
            records.push_back({item.item, m_sources[item.source].source});
        }
        try {
            shown = m_keeper->keepPage(records);
        } catch (...) {
            // Items the keeper could not take are listed all the same: nothing found is lost.
            keeperFailure = std::current_exception();
        }
    }
    std::size_t listed = 0;
    for (std::size_t i = 0; i < held.size(); ++i) {
        if (i >= shown.size() || shown[i]) {
            list(held[i].item, held[i].source);
            ++listed;
        } else {
            m_keptOut.insert(filterKey(m_sources[held[i].source].filter, held[i].item));
        }
    }
    if (keeperFailure) {
        std::rethrow_exception(keeperFailure);
    }
    return listed;
}

bool ResultList::isDuplicate(std::string_view item) const {
    if (m_index.contains(Probe{this, item, m_sources.back().filter})) {
        return true;
    }
    if (m_heldKeys.empty() && m_keptOut.empty()) {
        return false;
    }
    const std::string key = filterKey(m_sources.back().filter, item);
    return m_heldKeys.contains(key) || m_keptOut.contains(key);
}

std::string ResultList::filterKey(std::uint8_t filter, std::string_view item) {
    std::string key(1, static_cast<char>(filter));
    key += item;
    return key;
}

void ResultList::resetSources() {
    m_sources.assign(1, Source{});
}

void ResultList::clear() {
    m_holding = false;
    m_held.clear();
    m_heldKeys.clear();
    m_keptOut.clear();
    m_items.clear();
    m_itemSources.clear();
    resetSources();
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

std::size_t ResultList::IndexHash::operator()(const Probe& probe) const {
    return hashOf(probe.item, probe.filter);
}

bool ResultList::IndexEqual::operator()(const Probe& probe, const Indexed& indexed) const {
    return probe.list->m_items[indexed.position] == probe.item &&
           probe.list->sourceOfItem(indexed.position).filter == probe.filter;
}

} // namespace tarnwick::extract
