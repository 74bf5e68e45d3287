#include <gtest/gtest.h>

#include "store/RunRecorder.h"
#include "store/StoreFile.h"
#include "support/FileSizeLimit.h"
#include "support/StorePages.h"
#include "support/TempDir.h"

namespace tarnwick::store {
namespace {

class RunRecorderTest : public ::testing::Test {
protected:
    testing::TempDir m_folder;
    std::vector<StoreProblem> m_problems;
    RunRecorder m_recorder{m_folder.path(), [this](const StoreProblem& problem) { m_problems.push_back(problem); }};
};

std::vector<std::string> manyValues(int count) {
    std::vector<std::string> values;
    for (int i = 0; i < count; ++i) {
        values.push_back("someone" + std::to_string(i) + "@a-rather-long-mail-domain.example.net");
    }
    return values;
}

// A run records its pages; with new-only asked for, the list gets only what no earlier run found.
TEST_F(RunRecorderTest, RecordsEachRunAndSaysWhatIsNew) {
    bool newOnly = false;
    m_recorder.setNewOnly([&newOnly] { return newOnly; });
    m_recorder.beginRun(testing::harvestRunDescription());
    EXPECT_EQ(m_recorder.keepPage(testing::storePage({"a@x.ef"}).records()), std::vector<bool>{true});
    m_recorder.endRun(testing::testTime(5), "completed");
    const auto first = m_recorder.run();
    m_recorder.beginRun(testing::harvestRunDescription(10));
    newOnly = true;
    EXPECT_EQ(m_recorder.keepPage(testing::storePage({"a@x.ef", "b@x.ef"}).records()),
              (std::vector<bool>{false, true}));
    ASSERT_TRUE(m_recorder.store());
    const auto runs = m_recorder.store()->runs();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].id, first);
    EXPECT_EQ(runs[0].ending, "completed");
    EXPECT_EQ(runs[1].items, 2);
    EXPECT_TRUE(m_problems.empty());
}

// Pages that come when no run is being recorded (before the first, after the end) are listed and
// stored nowhere.
TEST_F(RunRecorderTest, PagesOutsideARunAreListedAndNotStored) {
    EXPECT_EQ(m_recorder.keepPage(testing::storePage({"a@x.ef"}).records()), std::vector<bool>{true});
    m_recorder.beginRun(testing::harvestRunDescription());
    m_recorder.endRun(testing::testTime(1), "completed");
    EXPECT_EQ(m_recorder.keepPage(testing::storePage({"b@x.ef"}).records()), std::vector<bool>{true});
    EXPECT_TRUE(testing::exportedItems(*m_recorder.store()).empty());
}

// A full disk: told once, every item of that page and the later ones still listed; the next run
// finds the store again once there is room.
TEST_F(RunRecorderTest, AFullDiskIsToldOnceAndTheRunGoesOnListingEverything) {
    m_recorder.setNewOnly([] { return true; });
    m_recorder.beginRun(testing::harvestRunDescription());
    m_recorder.keepPage(testing::storePage({"a@x.ef"}).records());
    {
        const testing::FileSizeLimit full(::off_t{64} * 1024);
        const testing::StorePage big = testing::storePage(manyValues(4000), 1);
        EXPECT_EQ(m_recorder.keepPage(big.records()), std::vector<bool>(4000, true));
        EXPECT_EQ(m_recorder.keepPage(testing::storePage({"a@x.ef"}, 2).records()), std::vector<bool>{true})
            << "without the store nothing is known to be old";
        m_recorder.endRun(testing::testTime(3), "completed");
    }
    ASSERT_EQ(m_problems.size(), 1u);
    EXPECT_EQ(m_problems[0].kind, StoreProblem::Kind::CannotWrite);
    EXPECT_EQ(m_problems[0].file, storePathIn(m_folder.path()));
    EXPECT_FALSE(m_problems[0].reason.empty());

    m_recorder.beginRun(testing::harvestRunDescription(10));
    EXPECT_EQ(m_recorder.keepPage(testing::storePage({"a@x.ef"}).records()), std::vector<bool>{false});
    ASSERT_TRUE(m_recorder.store());
    EXPECT_EQ(testing::exportedItems(*m_recorder.store()), (std::vector<std::string>{"email a@x.ef", "email a@x.ef"}))
        << "the failed page was rolled back whole";
    EXPECT_EQ(m_problems.size(), 1u);
}

// Opening for a run takes the runs a killed program left unended as interrupted.
TEST_F(RunRecorderTest, OpeningEndsTheRunsOfAKilledProgram) {
    {
        OpenedStore opened = ResultStore::openForRun(m_folder.path());
        opened.store->beginRun(testing::harvestRunDescription());
    }
    ASSERT_TRUE(m_recorder.open());
    EXPECT_EQ(m_recorder.store()->runs().front().ending, kInterrupted);
}

} // namespace
} // namespace tarnwick::store
