#include <gtest/gtest.h>

#include "extract/ResultList.h"

namespace tarnwick::extract {
namespace {

class RecordingObserver : public ResultListObserver {
public:
    void resultAppended(const ResultRecord& record, std::int32_t counter) override {
        events.push_back("append " + record.value + " " + std::to_string(counter) + " from " + record.source.url);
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
    EXPECT_EQ(observer.events,
              (std::vector<std::string>{"append x 1 from ", "append y 2 from ", "clear 2", "clear 0"}));
}

ResultSource pageOf(ContactKind kind, const std::string& url) {
    ResultSource source;
    source.kind = kind;
    source.url = url;
    return source;
}

// Each item keeps the source told before it; the observer gets the whole record.
TEST(ResultList, ItemsKeepTheSourceOfTheirPage) {
    ResultList list;
    RecordingObserver observer;
    list.setObserver(&observer);
    list.AddResult("before", true);
    list.setSource(pageOf(ContactKind::QQ, "https://p1.example/"));
    list.AddResult("12345", true);
    list.AddResult("23456", true);
    list.setSource(pageOf(ContactKind::QQ, "https://p2.example/"));
    list.AppendResult("34567");
    ASSERT_EQ(list.items().size(), 4u);
    EXPECT_EQ(list.record(0).source.url, "");
    EXPECT_EQ(list.record(1).source.url, "https://p1.example/");
    EXPECT_EQ(list.record(2).source.url, "https://p1.example/");
    EXPECT_EQ(list.record(3).source.url, "https://p2.example/");
    EXPECT_EQ(list.record(3).value, "34567");
    EXPECT_EQ(observer.events.back(), "append 34567 4 from https://p2.example/");
    list.clear();
    list.AddResult("12345", true);
    EXPECT_EQ(list.record(0).source.url, "") << "a cleared list forgets the sources";
}

struct FilterCase {
    std::string name;
    std::uint8_t secondFilter;
    std::vector<std::string> listed;
};

class ResultListFilterTest : public ::testing::TestWithParam<FilterCase> {};

// The same value found under two filters is listed under each once; under one filter (a run of
// one kind, even when the kind changed during the run) only the first time. The index is rebuilt
// on the way (more items than its first size), which must keep the filters apart.
TEST_P(ResultListFilterTest, ItemsAreComparedWithinTheirFilter) {
    ResultList list;
    list.setSource(pageOf(ContactKind::Fax, "a"), 1);
    for (int i = 0; i < 1500; ++i) {
        list.AddResult("n" + std::to_string(i), true);
    }
    list.AddResult("013812345678", true);
    list.setSource(pageOf(ContactKind::Mobile, "b"), GetParam().secondFilter);
    list.AddResult("013812345678", true);
    list.AddResult("013812345678", true);
    list.AddResult("n7", true);
    const std::vector<std::string> tail(list.items().begin() + 1500, list.items().end());
    EXPECT_EQ(tail, GetParam().listed);
}

INSTANTIATE_TEST_SUITE_P(Filters, ResultListFilterTest,
                         ::testing::Values(FilterCase{"OwnFilter", 2, {"013812345678", "013812345678", "n7"}},
                                           FilterCase{"SameFilter", 1, {"013812345678"}}),
                         [](const ::testing::TestParamInfo<FilterCase>& info) { return info.param.name; });

} // namespace
} // namespace tarnwick::extract
