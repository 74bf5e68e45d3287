#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include <boost/unordered/unordered_flat_set.hpp>

#include "extract/ResultRecord.h"

namespace tarnwick::extract {

// What the window needs to mirror the result list: appended items and the counter text.
class ResultListObserver {
public:
    virtual ~ResultListObserver() = default;
    // One item was appended, with where it came from; counter is the new result count.
    virtual void resultAppended(const ResultRecord& record, std::int32_t counter) = 0;
    // The list was emptied; counter is the new result count.
    virtual void resultsCleared(std::int32_t counter) = 0;
};

// Where a page's items go before the list shows them (the results store): it keeps them all and
// says which ones the list takes.
class PageKeeper {
public:
    virtual ~PageKeeper() = default;
    // items: one page's items in the order found. Returns, for each, whether the list shows it.
    virtual std::vector<bool> keepPage(std::span<const ResultRecord> items) = 0;
};

// The harvested items in the order found, with the result counter and the duplicate filter.
// A hash index beside the list answers the duplicate test in O(1); its answer is the same as a
// linear scan of the list comparing items byte for byte. Every appended item is indexed, also
// while the filter is off, since switching it on later compares with everything listed.
//
// Beside each item the list keeps where it was found: the run tells it the source of a page
// before the page's items come (one source per page and kind, shared by its items). A source also
// names the duplicate filter its items go through: items are compared with the items of the same
// filter only, so a run of several kinds gives each kind a filter of its own, while a run of one
// kind compares with everything listed, as it always has.
//
// While a page is held, its items wait beside the list (compared by the duplicate filter with the
// list, with each other and with the items the keeper kept out) until the page is released: the
// keeper gets them all at once, and only then does the list take those it lets through and tell
// its observer. So nothing is shown or written that is not kept first.
class ResultList {
public:
    void setObserver(ResultListObserver* observer) { m_observer = observer; }
    void setKeeper(PageKeeper* keeper) { m_keeper = keeper; }

    // A page's items wait from now on until releasePage. A page still held (its handling failed
    // half way) is released first.
    void holdPage();
    // Hands the held items to the keeper and lists those it lets through (all, without a keeper).
    // Returns how many were listed.
    std::size_t releasePage();

    // The source of the items appended from now on, and their duplicate filter.
    void setSource(ResultSource source, std::uint8_t filter = 0);

    // Appends item unless dedupe is on and an equal item is listed already.
    void addResult(std::string_view item, bool dedupe);

    // Appends item unconditionally and counts it.
    void appendResult(std::string_view item);

    // Empties the list (the counter is reset separately, as a run's start does both).
    void clear();
    void resetCounter();

    const std::vector<std::string>& items() const { return m_items; }
    // Item index with its source; index < items().size().
    ResultRecord record(std::size_t index) const;
    std::int32_t counter() const { return m_counter; }

private:
    // What the index is asked for: an item and its duplicate filter, with the list whose items it
    // is compared with. The index itself keeps no pointer to the list, so a list copies and moves.
    struct Probe {
        const ResultList* list;
        std::string_view item;
        std::uint8_t filter = 0;
    };
    // A listed item in the index: its position and its hash, kept so that growing the index
    // reads no item again (without it the same benchmark took up to 1.6 times as long).
    struct Indexed {
        std::size_t hash;
        std::uint32_t position;
    };
    struct IndexHash {
        using is_transparent = void;
        using is_avalanching = void;
        std::size_t operator()(const Probe& probe) const;
        std::size_t operator()(const Indexed& indexed) const { return indexed.hash; }
    };
    struct IndexEqual {
        using is_transparent = void;
        bool operator()(const Probe& probe, const Indexed& indexed) const;
        bool operator()(const Indexed& indexed, const Probe& probe) const { return (*this)(probe, indexed); }
        bool operator()(const Indexed& a, const Indexed& b) const { return a.position == b.position; }
    };

    struct Source {
        ResultSource source;
        std::uint8_t filter = 0;
    };

    struct HeldItem {
        std::string item;
        std::uint32_t source = 0;
    };

    bool isDuplicate(std::string_view item) const;
    // The filter's byte and the item: the key of the held and kept-out items.
    static std::string filterKey(std::uint8_t filter, std::string_view item);
    // Appends item with the source at place source: listed, counted and told to the observer.
    void list(std::string_view item, std::uint32_t source);
    void resetSources();
    const Source& sourceOfItem(std::size_t itemPosition) const { return m_sources[m_itemSources[itemPosition]]; }

    std::vector<std::string> m_items;
    std::vector<std::uint32_t> m_itemSources; // beside m_items: the place of each item's source
    std::vector<Source> m_sources{Source{}};  // the first: items appended before any source was told
    // Boost's flat set, not a hand-written table: an open-addressing table of our own was no faster
    // on bench_result_list (CPU time, medians of five, loaded machine: a million distinct items
    // 281 to 288 ms against 249 to 276 ms here, half of them repeats 244 to 282 ms against 208 to
    // 211 ms).
    boost::unordered_flat_set<Indexed, IndexHash, IndexEqual> m_index;
    std::int32_t m_counter = 0;
    ResultListObserver* m_observer = nullptr;

    PageKeeper* m_keeper = nullptr;
    bool m_holding = false;
    std::vector<HeldItem> m_held;
    std::unordered_set<std::string> m_heldKeys;
    // Items the keeper kept out of the list (an earlier run found them): found in this run all the
    // same, so the duplicate filter drops them when they come again.
    std::unordered_set<std::string> m_keptOut;
};

} // namespace tarnwick::extract
