#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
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
// linear scan of the list comparing items byte for byte. Every appended item is indexed, also
// while the filter is off, since switching it on later compares with everything listed.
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
    // One place of the index: an item's position in m_items plus one (0: empty place) and the low
    // bits of its hash, so most places of other items are passed over without a text comparison.
    struct IndexSlot {
        std::uint32_t hashBits = 0;
        std::uint32_t itemPlusOne = 0;
    };

    bool isListed(std::string_view item, std::size_t hash) const;
    void addToIndex(std::size_t itemPosition, std::size_t hash);
    void placeInIndex(std::size_t itemPosition, std::size_t hash);
    void rebuildIndex();

    std::vector<std::string> m_items;
    // Open addressing with linear probing over a power-of-two number of places, at most half full.
    std::vector<IndexSlot> m_index;
    std::int32_t m_counter = 0;
    ResultListObserver* m_observer = nullptr;
};

} // namespace tarnwick::extract
