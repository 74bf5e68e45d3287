#include <gtest/gtest.h>

#include "extract/ResultList.h"

namespace tarnwick::extract {
namespace {

class RecordingObserver : public ResultListObserver {
public:
    void resultAppended(const std::string& item, std::int32_t counter) override {
        events.push_back("append " + item + " " + std::to_string(counter));
    }
    void resultsCleared(std::int32_t counter) override { events.push_back("clear " + std::to_string(counter)); }

    std::vector<std::string> events;
};

TEST(ResultList, DedupeDropsOnlyByteEqualItems) {
    ResultList list;
    list.AddResult("a@mailhost.ef", true);
    list.AddResult("a@mailhost.ef", true);
    list.AddResult("A@mailhost.ef", true);
    list.AddResult(std::string_view("a@mailhost.ef\0x", 15), true);
    EXPECT_EQ(list.items(),
              (std::vector<std::string>{"a@mailhost.ef", "A@mailhost.ef", std::string("a@mailhost.ef\0x", 15)}));
    EXPECT_EQ(list.counter(), 3);
}

TEST(ResultList, WithoutDedupeEveryItemIsListedAndCounted) {
    ResultList list;
    list.AddResult("13902467092", false);
    list.AddResult("13902467092", false);
    EXPECT_EQ(list.items().size(), 2u);
    EXPECT_EQ(list.counter(), 2);
}

TEST(ResultList, DedupeSwitchedOnLaterFiltersOnlyLaterItems) {
    ResultList list;
    list.AddResult("12345", false);
    list.AddResult("12345", false);
    list.AddResult("12345", true);
    list.AddResult("23456", true);
    EXPECT_EQ(list.items(), (std::vector<std::string>{"12345", "12345", "23456"}));
}

TEST(ResultList, AppendResultBypassesTheFilter) {
    ResultList list;
    list.AddResult("http://www.site.ef/", true);
    list.AppendResult("http://www.site.ef/");
    EXPECT_EQ(list.counter(), 2);
}

TEST(ResultList, ClearedItemsTakeNoPartInTheFilter) {
    ResultList list;
    list.AddResult("12345", true);
    list.clear();
    list.resetCounter();
    list.AddResult("12345", true);
    EXPECT_EQ(list.items(), std::vector<std::string>{"12345"});
    EXPECT_EQ(list.counter(), 1);
}

TEST(ResultList, ObserverSeesEveryAppendWithTheNewCount) {
    ResultList list;
    RecordingObserver observer;
    list.setObserver(&observer);
    list.AddResult("x", true);
    list.AddResult("x", true);
    list.AppendResult("y");
    list.clear();
    list.resetCounter();
    EXPECT_EQ(observer.events, (std::vector<std::string>{"append x 1", "append y 2", "clear 2", "clear 0"}));
}

} // namespace
} // namespace tarnwick::extract
