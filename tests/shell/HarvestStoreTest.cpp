#include <QTest>
#include <csignal>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "HarvestFixture.h"
#include "HarvestRunner.h"
#include "SkipUnlessItCanRun.h"
#include "store/ResultStore.h"
#include "support/StorePages.h"
#include "support/TempDir.h"

// "tarnwick-cli harvest" and its results store end to end: the real browser against the fixture
// engine server on loopback.
namespace tarnwick::shell {
namespace {

using testing::HarvestRunner;
using Lines = std::vector<std::string>;

class HarvestStoreTest : public testing::HarvestFixture {
protected:
    // Baidu, e-mail addresses as JSON Lines into output, pace 1.
    QStringList options(const std::string& keywords, const char* output) {
        m_dir.write("keywords.txt", keywords);
        return {QStringLiteral("--keywords"),  QString::fromStdString(m_dir.file("keywords.txt")),
                QStringLiteral("--engine"),    QStringLiteral("baidu"),
                QStringLiteral("--kind"),      QStringLiteral("email"),
                QStringLiteral("--pace"),      QStringLiteral("1"),
                QStringLiteral("--format"),    QStringLiteral("jsonl"),
                QStringLiteral("-o"),          QString::fromStdString(m_dir.file(output)),
                QStringLiteral("--state-dir"), QString::fromStdString(m_stateDir)};
    }

    void runToEnd(const QStringList& arguments) {
        HarvestRunner harvest = runner();
        HarvestFixture::runToEnd(harvest, arguments);
    }

    // The values of a JSON Lines output, in order.
    Lines outputValues(const char* output) const {
        Lines values;
        std::istringstream lines(testing::readFile(m_dir.file(output)));
        for (std::string line; std::getline(lines, line);) {
            values.push_back(nlohmann::json::parse(line).at("value").get<std::string>());
        }
        return values;
    }

    std::unique_ptr<store::ResultStore> openStore() const {
        store::OpenedStore opened = store::ResultStore::openExisting(m_stateDir);
        EXPECT_TRUE(opened.store) << (opened.problem ? store::describeInEnglish(*opened.problem) : "");
        return std::move(opened.store);
    }
};

// kill -9 while the third page loads: the items of the two pages before it are in the store. The
// resumed run searches the line again from its first page and stores none of them a second time.
TEST_F(HarvestStoreTest, AKilledRunLosesNoStoredPageAndAResumeStoresNoneTwice) {
    HarvestRunner killed = runner();
    TARNWICK_SKIP_UNLESS_IT_CAN_RUN(killed);
    const QStringList arguments = options("k1 n5 slow3\nk2\n", "results.jsonl");
    killed.start(QStringList(arguments) << QStringLiteral("--start") << QStringLiteral("0"));
    // The third page asked for (it comes 13 s late), the second one's items written after the store
    // took them.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return m_server.requests(QStringLiteral("/baidu")).size() == 3 &&
                   testing::readFile(m_dir.file("results.jsonl")).find("k1v10") != std::string::npos;
        },
        60000));
    killed.signal(SIGKILL);
    killed.process().waitForFinished();
    const Lines beforeKill{"email k1v0@mail.example.com", "email k1v10@mail.example.com"};
    EXPECT_EQ(testing::exportedItems(*openStore()), beforeKill);

    runToEnd(arguments);
    const auto resultStore = openStore();
    EXPECT_EQ(testing::exportedItems(*resultStore),
              (Lines{"email k1v0@mail.example.com", "email k1v10@mail.example.com", "email k2v0@mail.example.com"}));
    const std::vector<store::RunSummary> runs = resultStore->runs();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].ending, "interrupted");
    EXPECT_EQ(runs[1].ending, "completed");
    EXPECT_EQ(outputValues("results.jsonl"),
              (Lines{"k1v0@mail.example.com", "k1v10@mail.example.com", "k1v0@mail.example.com",
                     "k1v10@mail.example.com", "k2v0@mail.example.com"}))
        << "the output, appended to, has every item of the resumed run";
}

// Two runs whose keyword lists overlap: with --new-only the second writes only what the first did
// not find, and the store records all it found. --no-store leaves the store out.
TEST_F(HarvestStoreTest, NewOnlyWritesOnlyWhatNoEarlierRunFound) {
    TARNWICK_SKIP_UNLESS_IT_CAN_RUN(runner());
    runToEnd(options("k1 n2\nk2\n", "first.jsonl") << QStringLiteral("--start") << QStringLiteral("0"));
    runToEnd(options("k2\nk3\n", "second.jsonl")
             << QStringLiteral("--start") << QStringLiteral("0") << QStringLiteral("--new-only"));
    EXPECT_EQ(outputValues("second.jsonl"), Lines{"k3v0@mail.example.com"});
    runToEnd(options("k4\n", "third.jsonl")
             << QStringLiteral("--start") << QStringLiteral("0") << QStringLiteral("--no-store"));
    EXPECT_EQ(outputValues("third.jsonl"), Lines{"k4v0@mail.example.com"});

    const auto resultStore = openStore();
    ASSERT_EQ(resultStore->runs().size(), 2u);
    EXPECT_EQ(testing::itemsOfRun(*resultStore, 2),
              (Lines{"email k2v0@mail.example.com", "email k3v0@mail.example.com"}));
}

} // namespace
} // namespace tarnwick::shell
