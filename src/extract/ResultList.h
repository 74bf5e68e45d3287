#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace tarnwick::extract {

// What the window needs to mirror the result list: appended items and the counter text.
class ResultListObserver {
public:
    virtual ~ResultListObserver() = default;
    // One item was appended; counter is the new result count.
    virtual void resultAppended(const std::string& item, std::int32_t counter) = 0;
    // The list was emptied; counter is the new result count.
    virtual void resultsCleared(std::int32_t counter) = 0;
};

// The harvested items in the order found, with the result counter and the duplicate filter.
// A hash index beside the list answers the duplicate test in O(1); its answer is the same as a
// linear scan of the list comparing items byte for byte.
class ResultList {
public:
    void setObserver(ResultListObserver* observer) { m_observer = observer; }

    // AddResult: appends item unless dedupe is on and an equal item is listed already.
    void AddResult(std::string_view item, bool dedupe);

    // AppendResult: appends item unconditionally and counts it.
    void AppendResult(std::string_view item);

    // Empties the list (the counter is reset separately, as a run's start does both).
    void clear();
    void resetCounter();

    const std::vector<std::string>& items() const { return m_items; }
    std::int32_t counter() const { return m_counter; }

private:
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    std::vector<std::string> m_items;
    std::unordered_set<std::string, TextHash, std::equal_to<>> m_index;
    std::int32_t m_counter = 0;
    ResultListObserver* m_observer = nullptr;
};

} // namespace tarnwick::extract
