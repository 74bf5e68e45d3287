#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "extract/ResultList.h"
#include "support/CaseName.h"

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
    list.addResult("a@mailhost.ef", true);
    list.addResult("a@mailhost.ef", true);
    list.addResult("A@mailhost.ef", true);
    list.addResult(std::string_view("a@mailhost.ef\0x", 15), true);
    EXPECT_EQ(list.items(),
              (std::vector<std::string>{"a@mailhost.ef", "A@mailhost.ef", std::string("a@mailhost.ef\0x", 15)}));
    EXPECT_EQ(list.counter(), 3);
}

TEST(ResultList, WithoutDedupeEveryItemIsListedAndCounted) {
    ResultList list;
    list.addResult("13902467092", false);
    list.addResult("13902467092", false);
    EXPECT_EQ(list.items().size(), 2u);
    EXPECT_EQ(list.counter(), 2);
}

TEST(ResultList, DedupeSwitchedOnLaterFiltersOnlyLaterItems) {
    ResultList list;
    list.addResult("12345", false);
    list.addResult("12345", false);
    list.addResult("12345", true);
    list.addResult("23456", true);
    EXPECT_EQ(list.items(), (std::vector<std::string>{"12345", "12345", "23456"}));
}

TEST(ResultList, AppendResultBypassesTheFilter) {
    ResultList list;
    list.addResult("http://www.site.ef/", true);
    list.appendResult("http://www.site.ef/");
    EXPECT_EQ(list.counter(), 2);
}

TEST(ResultList, ClearedItemsTakeNoPartInTheFilter) {
    ResultList list;
    list.addResult("12345", true);
    list.clear();
    list.resetCounter();
    list.addResult("12345", true);
    EXPECT_EQ(list.items(), std::vector<std::string>{"12345"});
    EXPECT_EQ(list.counter(), 1);
}

TEST(ResultList, ObserverSeesEveryAppendWithTheNewCount) {
    ResultList list;
    RecordingObserver observer;
    list.setObserver(&observer);
    list.addResult("x", true);
    list.addResult("x", true);
    list.appendResult("y");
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
    list.addResult("before", true);
    list.setSource(pageOf(ContactKind::QQ, "https://p1.example/"));
    list.addResult("12345", true);
    list.addResult("23456", true);
    list.setSource(pageOf(ContactKind::QQ, "https://p2.example/"));
    list.appendResult("34567");
    ASSERT_EQ(list.items().size(), 4u);
    EXPECT_EQ(list.record(0).source.url, "");
    EXPECT_EQ(list.record(1).source.url, "https://p1.example/");
    EXPECT_EQ(list.record(2).source.url, "https://p1.example/");
    EXPECT_EQ(list.record(3).source.url, "https://p2.example/");
    EXPECT_EQ(list.record(3).value, "34567");
    EXPECT_EQ(observer.events.back(), "append 34567 4 from https://p2.example/");
    list.clear();
    list.addResult("12345", true);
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
        list.addResult("n" + std::to_string(i), true);
    }
    list.addResult("013812345678", true);
    list.setSource(pageOf(ContactKind::Mobile, "b"), GetParam().secondFilter);
    list.addResult("013812345678", true);
    list.addResult("013812345678", true);
    list.addResult("n7", true);
    const std::vector<std::string> tail(list.items().begin() + 1500, list.items().end());
    EXPECT_EQ(tail, GetParam().listed);
}

INSTANTIATE_TEST_SUITE_P(Filters, ResultListFilterTest,
                         ::testing::Values(FilterCase{"OwnFilter", 2, {"013812345678", "013812345678", "n7"}},
                                           FilterCase{"SameFilter", 1, {"013812345678"}}),
                         tarnwick::testing::CaseName());

// Keeps every page it is given and keeps out of the list the values it is told to; records what the
// list's observer had been told when each page came.
class RecordingKeeper : public PageKeeper {
public:
    explicit RecordingKeeper(const RecordingObserver& observer) : m_observer(observer) {}

    std::vector<bool> keepPage(std::span<const ResultRecord> items) override {
        if (fails) {
            throw std::runtime_error("disk full");
        }
        std::vector<std::string> page;
        std::vector<bool> shown;
        for (const ResultRecord& item : items) {
            page.push_back(item.value + " from " + item.source.url);
            shown.push_back(!keptOut.contains(item.value));
        }
        pages.push_back(page);
        eventsBeforeEachPage.push_back(m_observer.events.size());
        return shown;
    }

    std::set<std::string> keptOut;
    bool fails = false;
    std::vector<std::vector<std::string>> pages;
    std::vector<std::size_t> eventsBeforeEachPage;

private:
    const RecordingObserver& m_observer;
};

class HeldPageTest : public ::testing::Test {
protected:
    HeldPageTest() {
        list.setObserver(&observer);
        list.setKeeper(&keeper);
    }

    ResultList list;
    RecordingObserver observer;
    RecordingKeeper keeper{observer};
};

// A held page's items are given to the keeper all at once, and only then listed and told.
TEST_F(HeldPageTest, TheKeeperGetsThePageBeforeAnyItemIsListed) {
    list.holdPage();
    list.setSource(pageOf(ContactKind::Email, "p1"));
    list.addResult("a@x.ef", true);
    list.addResult("a@x.ef", true);
    list.appendResult("b@x.ef");
    EXPECT_TRUE(list.items().empty());
    EXPECT_EQ(list.counter(), 0);
    EXPECT_TRUE(observer.events.empty());

    EXPECT_EQ(list.releasePage(), 2u);
    EXPECT_EQ(keeper.pages, (std::vector<std::vector<std::string>>{{"a@x.ef from p1", "b@x.ef from p1"}}));
    EXPECT_EQ(keeper.eventsBeforeEachPage, std::vector<std::size_t>{0});
    EXPECT_EQ(observer.events, (std::vector<std::string>{"append a@x.ef 1 from p1", "append b@x.ef 2 from p1"}));
    EXPECT_EQ(list.releasePage(), 0u) << "nothing is held any more";
}

// Items the keeper keeps out are not listed, yet count as found for the duplicate filter: a second
// find is dropped with the filter on and handed over again with it off.
TEST_F(HeldPageTest, ItemsKeptOutAreNotListedButStayDuplicates) {
    keeper.keptOut = {"old"};
    list.holdPage();
    list.addResult("old", true);
    list.addResult("new", true);
    EXPECT_EQ(list.releasePage(), 1u);
    list.holdPage();
    list.addResult("old", true);
    list.addResult("new", true);
    list.addResult("old", false);
    list.releasePage();
    EXPECT_EQ(list.items(), std::vector<std::string>{"new"});
    EXPECT_EQ(list.counter(), 1);
    EXPECT_EQ(keeper.pages, (std::vector<std::vector<std::string>>{{"old from ", "new from "}, {"old from "}}));
    list.clear();
    list.holdPage();
    list.addResult("old", true);
    list.releasePage();
    EXPECT_EQ(keeper.pages.back(), std::vector<std::string>{"old from "}) << "a cleared list forgets them";
}

// Held items are compared within their filter, as listed ones are.
TEST_F(HeldPageTest, HeldItemsAreComparedWithinTheirFilter) {
    list.holdPage();
    list.setSource(pageOf(ContactKind::QQ, "q"), 1);
    list.addResult("12345", true);
    list.setSource(pageOf(ContactKind::Mobile, "m"), 2);
    list.addResult("12345", true);
    list.addResult("12345", true);
    list.releasePage();
    EXPECT_EQ(keeper.pages, (std::vector<std::vector<std::string>>{{"12345 from q", "12345 from m"}}));
}

// A keeper that fails does not lose the page: it is listed and the failure passes on.
TEST_F(HeldPageTest, APageTheKeeperFailsOnIsListedAllTheSame) {
    keeper.fails = true;
    list.holdPage();
    list.addResult("a", true);
    EXPECT_THROW(list.releasePage(), std::runtime_error);
    EXPECT_EQ(list.items(), std::vector<std::string>{"a"});
}

// A page left held (its handling failed half way) is released when the next one is held.
TEST_F(HeldPageTest, APageLeftHeldIsReleasedByTheNext) {
    list.holdPage();
    list.addResult("a", true);
    list.holdPage();
    list.addResult("b", true);
    list.releasePage();
    EXPECT_EQ(keeper.pages, (std::vector<std::vector<std::string>>{{"a from "}, {"b from "}}));
    EXPECT_EQ(list.items(), (std::vector<std::string>{"a", "b"}));
}

} // namespace
} // namespace tarnwick::extract
