/*
 * Tests ResultStore through a fixture that opens a fresh store for a run in its own temporary
 * folder, so every test starts from an empty store. Each test begins runs, stores pages of found
 * items through the fixture's helper and checks what comes back: which items are listed as new,
 * what exports select, how run summaries read, which list the window gets back, and what
 * forgetting a run removes. The parameterised suites build the same runs for each case and vary
 * only the earlier finds or the export query.
 */
#include <gtest/gtest.h>

#include <optional>

#include "store/ResultStore.h"
#include "store/Sqlite.h"
#include "store/StoreFile.h"
#include "support/CaseName.h"
#include "support/StorePages.h"
#include "support/TempDir.h"
#include "text/Gbk.h"

namespace tarnwick::store {
namespace {

using extract::ContactKind;
using testing::exportedItems;
using testing::harvestRunDescription;
using testing::itemsOfRun;
using testing::storePage;

class ResultStoreTest : public ::testing::Test {
protected:
    // m_folder is declared before m_store, so it exists before the store opens and is destroyed
    // after it, which closes the store before the folder goes.
    ResultStoreTest() {
        OpenedStore opened = ResultStore::openForRun(m_folder.path());
        EXPECT_FALSE(opened.problem);
        m_store = std::move(opened.store);
    }

    // Returns one flag per record on the page, telling whether that item is listed; by default
    // newOnly is off, so every item is listed.
    std::vector<bool> store(std::int64_t run, const testing::StorePage& page, bool newOnly = false) {
        return m_store->storePage(run, page.records(), newOnly);
    }

    testing::TempDir m_folder;
    std::unique_ptr<ResultStore> m_store;
};

struct Find {
    ContactKind kind;
    std::string value;
};

// listed holds the expected flag for each item of page, in the same order.
struct NewOnlyCase {
    std::string name;
    std::vector<Find> earlierRun;   // found by a run before
    bool forgetEarlierRun = false;  // ... which is then forgotten
    std::vector<Find> earlierInRun; // found on an earlier page of the same run
    bool newOnly = true;
    std::vector<Find> page;
    std::vector<bool> listed;
};

class NewOnlyTest : public ResultStoreTest, public ::testing::WithParamInterface<NewOnlyCase> {
protected:
    // Each find becomes a page of its own; the callers give earlier runs row 0, earlier pages of
    // this run row 1 and the page under test row 2, so no two of these are the same page.
    void storeFinds(std::int64_t run, const std::vector<Find>& finds, std::int32_t row) {
        for (const Find& find : finds) {
            store(run, storePage({find.value}, row, 0, find.kind));
        }
    }
};

// An item is new when no earlier run found its kind and value; every item is stored all the same.
TEST_P(NewOnlyTest, ListsOnlyWhatNoEarlierRunFound) {
    const NewOnlyCase& tested = GetParam();
    const std::int64_t earlier = m_store->beginRun(harvestRunDescription());
    storeFinds(earlier, tested.earlierRun, 0);
    if (tested.forgetEarlierRun) {
        ASSERT_TRUE(m_store->forget(earlier));
    }
    const std::int64_t run = m_store->beginRun(harvestRunDescription(1));
    storeFinds(run, tested.earlierInRun, 1);
    std::vector<bool> listed;
    // The expected contents start with what this run already holds, then each tested item is
    // appended in the "kind value" form itemsOfRun uses.
    std::vector<std::string> stored = itemsOfRun(*m_store, run);
    for (const Find& find : tested.page) {
        // Every tested page holds one value, so front() is that value's only flag.
        listed.push_back(store(run, storePage({find.value}, 2, 0, find.kind), tested.newOnly).front());
        stored.push_back(std::string(extract::commandLineName(find.kind)) + " " + find.value);
    }
    EXPECT_EQ(listed, tested.listed);
    EXPECT_EQ(itemsOfRun(*m_store, run), stored) << "the store records every item";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NewOnlyTest,
    ::testing::Values(NewOnlyCase{"NothingFoundBefore", {}, false, {}, true, {{ContactKind::Email, "a@x.ef"}}, {true}},
                      NewOnlyCase{"FoundByAnEarlierRun",
                                  {{ContactKind::Email, "a@x.ef"}},
                                  false,
                                  {},
                                  true,
                                  {{ContactKind::Email, "a@x.ef"}, {ContactKind::Email, "b@x.ef"}},
                                  {false, true}},
                      NewOnlyCase{"SameValueOfAnotherKind",
                                  {{ContactKind::QQ, "13912345678"}},
                                  false,
                                  {},
                                  true,
                                  {{ContactKind::Mobile, "13912345678"}},
                                  {true}},
                      NewOnlyCase{"FoundEarlierInThisRun",
                                  {},
                                  false,
                                  {{ContactKind::Email, "a@x.ef"}},
                                  true,
                                  {{ContactKind::Email, "a@x.ef"}},
                                  {true}},
                      NewOnlyCase{"NotAskedFor",
                                  {{ContactKind::Email, "a@x.ef"}},
                                  false,
                                  {},
                                  false,
                                  {{ContactKind::Email, "a@x.ef"}},
                                  {true}},
                      NewOnlyCase{"FoundByAForgottenRun",
                                  {{ContactKind::Email, "a@x.ef"}},
                                  true,
                                  {},
                                  true,
                                  {{ContactKind::Email, "a@x.ef"}},
                                  {true}}),
    testing::CaseName());

// A run that resumes another (after a kill) searches the pages of its line in progress again: what
// its predecessors stored from the same page is not stored twice, what is new on it is.
TEST_F(ResultStoreTest, AResumedRunStoresEachPageOfItsPredecessorsOnce) {
    const std::int64_t killed = m_store->beginRun(harvestRunDescription());
    store(killed, storePage({"a@x.ef", "b@x.ef", "a@x.ef"}, 5, 0));
    store(killed, storePage({"c@x.ef"}, 5, 10));
    RunDescription resume = harvestRunDescription(100);
    resume.resumes = killed;
    const std::int64_t resumed = m_store->beginRun(resume);
    EXPECT_EQ(store(resumed, storePage({"a@x.ef", "b@x.ef", "a@x.ef"}, 5, 0)), std::vector<bool>(3, true));
    store(resumed, storePage({"c@x.ef", "d@x.ef"}, 5, 10));
    store(resumed, storePage({"a@x.ef"}, 6, 0)); // another page: found again there
    RunDescription again = harvestRunDescription(200);
    again.resumes = resumed;
    const std::int64_t third = m_store->beginRun(again);
    store(third, storePage({"c@x.ef", "e@x.ef"}, 5, 10));
    EXPECT_EQ(exportedItems(*m_store),
              (std::vector<std::string>{"email a@x.ef", "email b@x.ef", "email a@x.ef", "email c@x.ef", "email d@x.ef",
                                        "email a@x.ef", "email e@x.ef"}));
}

TEST_F(ResultStoreTest, RunsSayWhenAndHowTheyEndedAndHowManyItemsTheyFound) {
    RunDescription first = harvestRunDescription();
    first.engines = {"https://www.baidu.com", "https://cn.bing.com"};
    first.kinds = {ContactKind::Email, ContactKind::QQ};
    const std::int64_t stopped = m_store->beginRun(first);
    // The last argument of storePage sets when the items were found, counted in seconds from
    // 09:00:00, as the expected times below show.
    store(stopped, storePage({"a@x.ef", "b@x.ef"}, 0, 0, ContactKind::Email, 5));
    m_store->endRun(stopped, testing::testTime(9), "stopped");
    const std::int64_t killed = m_store->beginRun(harvestRunDescription(20));
    store(killed, storePage({"c@x.ef"}, 0, 0, ContactKind::Email, 30));
    const std::int64_t killedEarly = m_store->beginRun(harvestRunDescription(40));
    // Neither the killed run nor killedEarly was ended, so this call closes both as interrupted.
    m_store->closeAbandonedRuns();

    const std::vector<RunSummary> runs = m_store->runs();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].id, stopped);
    EXPECT_EQ(runs[0].started, "2026-12-13T09:00:00Z");
    EXPECT_EQ(runs[0].ended, "2026-12-13T09:00:09Z");
    EXPECT_EQ(runs[0].ending, "stopped");
    // Engines are joined with commas in the order given, and kinds are written by their
    // command-line names.
    EXPECT_EQ(runs[0].engines, "https://www.baidu.com,https://cn.bing.com");
    EXPECT_EQ(runs[0].kinds, "email,qq");
    EXPECT_EQ(runs[0].items, 2);
    EXPECT_EQ(runs[1].ended, "2026-12-13T09:00:30Z") << "a killed run ended with its last item";
    EXPECT_EQ(runs[1].ending, "interrupted");
    EXPECT_EQ(runs[2].id, killedEarly);
    EXPECT_EQ(runs[2].ended, "2026-12-13T09:00:40Z") << "or, having found nothing, when it began";
    // The newest run counts as the latest even though it found nothing.
    EXPECT_EQ(m_store->latestRun(), killedEarly);
}

struct ExportCase {
    std::string name;
    ExportQuery query;
    std::vector<std::string> items;
};

class ExportTest : public ResultStoreTest, public ::testing::WithParamInterface<ExportCase> {};

// Two runs: the first finds a@x.ef and a QQ number, the second a@x.ef again and b@x.ef.
TEST_P(ExportTest, SelectsByRunKindTimeAndNewness) {
    const std::int64_t first = m_store->beginRun(harvestRunDescription());
    store(first, storePage({"a@x.ef"}, 0, 0, ContactKind::Email, 10));
    store(first, storePage({"12345"}, 0, 10, ContactKind::QQ, 20));
    const std::int64_t second = m_store->beginRun(harvestRunDescription(30));
    // The queries name runs by their numbers (.run = 2 is the second run), so the two ids must
    // follow one another.
    ASSERT_EQ(second, first + 1);
    store(second, storePage({"a@x.ef", "b@x.ef"}, 0, 0, ContactKind::Email, 40));
    EXPECT_EQ(exportedItems(*m_store, GetParam().query), GetParam().items);
}

INSTANTIATE_TEST_SUITE_P(
    Queries, ExportTest,
    ::testing::Values(ExportCase{"Everything", {}, {"email a@x.ef", "qq 12345", "email a@x.ef", "email b@x.ef"}},
                      ExportCase{"OneRun", {.run = 2}, {"email a@x.ef", "email b@x.ef"}},
                      ExportCase{"NoSuchRun", {.run = 3}, {}},
                      ExportCase{"SomeKinds", {.kinds = {ContactKind::QQ, ContactKind::Fax}}, {"qq 12345"}},
                      ExportCase{
                          "Since", {.since = "2026-12-13T09:00:20Z"}, {"qq 12345", "email a@x.ef", "email b@x.ef"}},
                      ExportCase{"NewOnly", {.newOnly = true}, {"email a@x.ef", "qq 12345", "email b@x.ef"}},
                      ExportCase{"NewInOneRun", {.run = 2, .newOnly = true}, {"email b@x.ef"}},
                      ExportCase{"AllTogether",
                                 {.run = 1, .kinds = {ContactKind::Email}, .since = "2026-12-13", .newOnly = true},
                                 {"email a@x.ef"}}),
    testing::CaseName());

// The window's list comes back as it was shown: only listed items, in order, with their sources
// as the run had them (GBK).
TEST_F(ResultStoreTest, AListComesBackWithWhereEachItemWasFound) {
    const std::int64_t earlier = m_store->beginRun(harvestRunDescription());
    store(earlier, storePage({"old@x.ef"}));
    RunDescription window = harvestRunDescription(10);
    window.frontEnd = kWindowRun;
    const std::int64_t run = m_store->beginRun(window);
    const testing::StorePage first = storePage({"old@x.ef", "new@x.ef"}, 3, 20, ContactKind::Email, 15);
    const testing::StorePage second = storePage({"13912345678"}, 4, 0, ContactKind::Mobile, 16);
    store(run, first, true);
    store(run, second, true);

    std::vector<std::string> restored;
    // A missing page reads back as -1, which cannot match the expected text, since expected always
    // dereferences the page it was given.
    m_store->readListedItems(run, [&restored](const extract::ResultRecord& record) {
        restored.push_back(record.value + "|" + record.source.keyword + "|" + std::to_string(record.source.row) + "|" +
                           record.source.engine + "|" + std::to_string(record.source.page.value_or(-1)) + "|" +
                           record.source.url + "|" + std::to_string(record.source.foundAt.time_since_epoch().count()) +
                           "|" + std::string(extract::commandLineName(record.source.kind)));
    });
    const auto expected = [](const std::string& value, const extract::ResultSource& source) {
        return value + "|" + source.keyword + "|" + std::to_string(source.row) + "|" + source.engine + "|" +
               std::to_string(*source.page) + "|" + source.url + "|" +
               std::to_string(source.foundAt.time_since_epoch().count()) + "|" +
               std::string(extract::commandLineName(source.kind));
    };
    EXPECT_EQ(restored,
              (std::vector<std::string>{expected("new@x.ef", first.source), expected("13912345678", second.source)}));
}

// The window offers its latest run's list back while it holds more than was saved, until declined.
TEST_F(ResultStoreTest, TheWindowsLatestUnsavedListIsOfferedUntilSavedOrDeclined) {
    RunDescription window = harvestRunDescription();
    window.frontEnd = kWindowRun;
    // The store offers nothing before any run, and nothing for a window run that has no items yet.
    EXPECT_FALSE(m_store->unsavedWindowList());
    const std::int64_t run = m_store->beginRun(window);
    EXPECT_FALSE(m_store->unsavedWindowList()) << "an empty list loses nothing";
    store(run, storePage({"a@x.ef", "b@x.ef"}));
    // Items of a run that is not a window run never count toward the offered list.
    const std::int64_t headless = m_store->beginRun(harvestRunDescription(5));
    store(headless, storePage({"c@x.ef"}));
    ASSERT_TRUE(m_store->unsavedWindowList());
    EXPECT_EQ(m_store->unsavedWindowList()->run, run) << "a headless run writes its own output";
    EXPECT_EQ(m_store->unsavedWindowList()->items, 2);
    // Once two items are saved, all of the list is saved, so nothing is offered.
    m_store->markSaved(run, 2);
    EXPECT_FALSE(m_store->unsavedWindowList());
    store(run, storePage({"d@x.ef"}, 1));
    ASSERT_TRUE(m_store->unsavedWindowList()) << "found after the list was saved";
    // The count is the whole list (three items), not only the one found after the save.
    EXPECT_EQ(m_store->unsavedWindowList()->items, 3);
    // After it is declined, the list is not offered even though it holds more than was saved.
    m_store->declineRestore(run);
    EXPECT_FALSE(m_store->unsavedWindowList());
    const std::int64_t next = m_store->beginRun(window);
    store(next, storePage({"e@x.ef"}));
    ASSERT_TRUE(m_store->unsavedWindowList());
    EXPECT_EQ(m_store->unsavedWindowList()->run, next);
}

// An export reads while a run holds a write open in another process (the write-ahead log): it sees
// what was committed and does not wait for the writer.
TEST_F(ResultStoreTest, AnExportReadsWhileARunWrites) {
    const std::int64_t run = m_store->beginRun(harvestRunDescription());
    store(run, storePage({"a@x.ef"}));
    // A second connection to the same file, whose BEGIN IMMEDIATE takes the write lock and inserts
    // a run without committing it.
    Database writer(storePathIn(m_folder.path()), false);
    writer.execute("BEGIN IMMEDIATE; INSERT INTO runs (started, front_end, engines, kinds, keywords, rows) "
                   "VALUES ('2026-12-13T10:00:00Z', 'harvest', '', 'email', '', 'all')");
    OpenedStore reader = ResultStore::openExisting(m_folder.path());
    ASSERT_TRUE(reader.store);
    // The reader sees only what was committed: the one item and the one run, not the pending
    // insert.
    EXPECT_EQ(exportedItems(*reader.store), std::vector<std::string>{"email a@x.ef"});
    EXPECT_EQ(reader.store->runs().size(), 1u);
    writer.execute("COMMIT");
    // Once the writer commits, the same reader sees the new run without being reopened.
    EXPECT_EQ(reader.store->runs().size(), 2u);
}

TEST_F(ResultStoreTest, ForgettingARunRemovesItsItemsAndOnlyThem) {
    const std::int64_t first = m_store->beginRun(harvestRunDescription());
    store(first, storePage({"a@x.ef"}));
    const std::int64_t second = m_store->beginRun(harvestRunDescription(1));
    store(second, storePage({"b@x.ef"}));
    EXPECT_TRUE(m_store->forget(first));
    // Forgetting a run that is already gone reports false instead of succeeding twice.
    EXPECT_FALSE(m_store->forget(first));
    EXPECT_FALSE(m_store->hasRun(first));
    EXPECT_EQ(exportedItems(*m_store), std::vector<std::string>{"email b@x.ef"});
    ASSERT_EQ(m_store->runs().size(), 1u);
    EXPECT_EQ(m_store->runs().front().id, second);
}

} // namespace
} // namespace tarnwick::store
