#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "extract/ResultList.h"

namespace tarnwick::extract {
namespace {

// Records what the window would be told.
class RecordingObserver : public ResultListObserver {
public:
    void resultAppended(const std::string& item, std::int32_t counter) override {
        events.push_back(item + "#" + std::to_string(counter));
    }
    void resultsCleared(std::int32_t counter) override { events.push_back("cleared#" + std::to_string(counter)); }

    std::vector<std::string> events;
};

using Items = std::vector<std::string>;

TEST(ResultList, FilterDropsOnlyByteEqualItems) {
    ResultList results;
    for (const char* item : {"a@host.ef.gh", "A@host.ef.gh", "a@host.ef.gh", "a@host.ef.g", "a@host.ef.gh "}) {
        results.AddResult(item, true);
    }
    EXPECT_EQ(results.items(), (Items{"a@host.ef.gh", "A@host.ef.gh", "a@host.ef.g", "a@host.ef.gh "}));
    EXPECT_EQ(results.counter(), 4);
}

TEST(ResultList, WithoutTheFilterEveryItemIsListedAndCounted) {
    ResultList results;
    results.AddResult("13712345678", false);
    results.AddResult("13712345678", false);
    results.AppendResult("13712345678");
    EXPECT_EQ(results.items(), (Items(3, "13712345678")));
    EXPECT_EQ(results.counter(), 3);
}

// Switching the filter on mid-run compares later candidates with everything listed, also items
// appended while it was off; the duplicates already listed stay.
TEST(ResultList, FilterSwitchedOnLaterSeesItemsAppendedWhileOff) {
    ResultList results;
    results.AddResult("12345", false);
    results.AddResult("12345", false);
    results.AddResult("12345", true);
    results.AddResult("54321", true);
    EXPECT_EQ(results.items(), (Items{"12345", "12345", "54321"}));
}

TEST(ResultList, ClearForgetsThePreviousRunsItems) {
    RecordingObserver observer;
    ResultList results;
    results.setObserver(&observer);
    results.AddResult("x@host.ef.gh", true);
    results.clear();
    results.resetCounter();
    results.AddResult("x@host.ef.gh", true);
    EXPECT_EQ(results.items(), (Items{"x@host.ef.gh"}));
    EXPECT_EQ(observer.events, (Items{"x@host.ef.gh#1", "cleared#1", "cleared#0", "x@host.ef.gh#1"}));
}

// Enough items to make the index grow several times: every item stays findable.
TEST(ResultList, ManyItemsStayFindableAsTheIndexGrows) {
    ResultList results;
    constexpr int kCount = 20000;
    for (int i = 0; i < kCount; ++i) {
        results.AddResult(std::to_string(i), true);
    }
    for (int i = 0; i < kCount; ++i) {
        results.AddResult(std::to_string(i), true);
    }
    EXPECT_EQ(results.counter(), kCount);
    results.AddResult(std::to_string(kCount), true);
    EXPECT_EQ(results.items().back(), std::to_string(kCount));
    EXPECT_EQ(results.counter(), kCount + 1);
}

} // namespace
} // namespace tarnwick::extract
