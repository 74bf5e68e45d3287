// The headless run's events as progress and messages, without a run.
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shell/cli/RunReporter.h"
#include "support/CaseName.h"
#include "support/RunFakes.h"
#include "text/Gbk.h"

namespace tarnwick::shell::cli {
namespace {

using harvest::RunEnd;
using harvest::RunNotice;
using harvest::RunStatus;
using tarnwick::cli::MessageLevel;
using tarnwick::testing::pageOfRow;

// Every report as a line: "line L/N page P results R requested Q", or the message with its level.
class RecordingReport : public tarnwick::cli::ProgressReport {
public:
    void progress(const tarnwick::cli::RunProgress& progress) override {
        lines.push_back("line " + std::to_string(progress.line) + "/" + std::to_string(progress.lines) + " page " +
                        std::to_string(progress.page) + " results " + std::to_string(progress.results) + " requested " +
                        std::to_string(progress.pagesRequested));
    }
    void message(MessageLevel level, std::string_view text) override {
        const char* prefix = level == MessageLevel::Info      ? "info: "
                             : level == MessageLevel::Warning ? "warning: "
                                                              : "error: ";
        lines.push_back(prefix + std::string(text));
    }
    void close() override { lines.emplace_back("closed"); }

    std::vector<std::string> lines;
};

struct EventsCase {
    const char* name;
    std::function<void(harvest::RunObserver&)> events;
    std::vector<std::string> reported;
};

class RunReporterEventsTest : public ::testing::TestWithParam<EventsCase> {};

TEST_P(RunReporterEventsTest, EventsBecomeProgressAndMessages) {
    RecordingReport report;
    RunReporter reporter(report, [](const RunClosing&) {});
    GetParam().events(reporter);
    EXPECT_EQ(report.lines, GetParam().reported);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, RunReporterEventsTest,
    ::testing::Values(
        // Each page asked for is a progress line; a row like the last one's is the same line's next page.
        EventsCase{"PagesOfTwoLines",
                   [](harvest::RunObserver& run) {
                       run.lineCount(3);
                       run.resultCount(0);
                       run.statusChanged(RunStatus::Cleaning);
                       run.statusChanged(RunStatus::Searching);
                       run.pageRequested(pageOfRow(0));
                       run.resultCount(2);
                       run.pageRequested(pageOfRow(0));
                       run.pageRequested(pageOfRow(1));
                       run.statusChanged(RunStatus::Finished);
                       run.ended(RunEnd::Completed, "");
                   },
                   {"info: 清空IE数据...", "info: 正在搜索...", "line 1/3 page 1 results 0 requested 1",
                    "line 1/3 page 2 results 2 requested 2", "line 2/3 page 1 results 2 requested 3",
                    "info: 搜索已经结束！", "info: results: 2", "closed"}},
        // A second start on the same row counts that row's pages afresh.
        EventsCase{
            "AStartCountsPagesAfresh",
            [](harvest::RunObserver& run) {
                run.lineCount(1);
                run.pageRequested(pageOfRow(0));
                run.statusChanged(RunStatus::Cleaning);
                run.pageRequested(pageOfRow(0));
            },
            {"line 1/1 page 1 results 0 requested 1", "info: 清空IE数据...", "line 1/1 page 1 results 0 requested 2"}},
        EventsCase{"NoticesAreMessages",
                   [](harvest::RunObserver& run) {
                       run.notice(RunNotice::NotOnline, "");
                       run.notice(RunNotice::EngineFileUnused, "/d/engines.json: bad");
                   },
                   {"info: 您还没有连接到网上！", "info: 搜索引擎定义文件有误，未被使用：\n/d/engines.json: bad"}},
        EventsCase{"FailedLoadsEndTheRun",
                   [](harvest::RunObserver& run) {
                       run.loadFailed("net::ERR_NAME_NOT_RESOLVED", 1);
                       run.statusChanged(RunStatus::Stopping);
                       run.ended(RunEnd::LoadsFailed, "net::ERR_NAME_NOT_RESOLVED");
                   },
                   {"warning: the page did not load (net::ERR_NAME_NOT_RESOLVED), attempt 1 of 3", "info: 终止搜索...",
                    "info: results: 0", "error: the engine's pages could not be loaded (net::ERR_NAME_NOT_RESOLVED)",
                    "closed"}},
        EventsCase{"PagesWithoutAddresses",
                   [](harvest::RunObserver& run) {
                       run.resultRulesFailed("Bing China", "bad selector");
                       run.redirectsUnanswered("Sogou", 2, "timeout");
                   },
                   {"warning: Bing China's result rules could not be applied to the page (bad selector); it gave no "
                    "web addresses",
                    "warning: 2 of the page's results named their site only in Sogou's redirects, which gave none "
                    "(timeout)"}}),
    testing::CaseName());

TEST(RunReporterHandOnTest, ABlockPageIsHandedOnWithItsAddress) {
    RecordingReport report;
    RunReporter reporter(report, [](const RunClosing&) {});
    std::vector<std::string> blocks;
    reporter.onBlockPage([&blocks](const std::string& engine, const std::string& address, int inARow) {
        blocks.push_back(engine + " " + address + " " + std::to_string(inARow));
    });
    reporter.blocked("Baidu", "https://wappass.baidu.com/", 2);
    EXPECT_EQ(blocks, std::vector<std::string>{"Baidu https://wappass.baidu.com/ 2"});
    EXPECT_TRUE(report.lines.empty());
}

TEST(RunReporterHandOnTest, TheStartRowGivenAnswersTheQuestionElseTheProposal) {
    StartRowAnswer answer;
    EXPECT_EQ(answer.startRow("4"), "4");
    answer.setRow("7");
    EXPECT_EQ(answer.startRow("4"), "7");
}

class RunReporterTest : public ::testing::Test {
protected:
    std::ostringstream m_err;
    std::unique_ptr<tarnwick::cli::ProgressReport> m_report =
        tarnwick::cli::makeProgressReport(tarnwick::cli::ProgressMode::Plain, m_err, false);
    std::vector<RunClosing> m_closings;
    RunReporter m_reporter{*m_report, [this](const RunClosing& closing) { m_closings.push_back(closing); }};
};

// A failed checkpoint write halts the run; the run's place is then written once more and fails the
// same way: one message, with the system's reason, and one closing.
TEST_F(RunReporterTest, AnErrorIsPrintedWithItsReasonAndOnceWhenTheSameComesAgain) {
    m_reporter.failed("Cannot create file /s/tarnwick.ini", "No space left on device");
    m_reporter.failed("Cannot create file /s/tarnwick.ini", "No space left on device");
    EXPECT_EQ(m_err.str(), "error: Cannot create file /s/tarnwick.ini: No space left on device\n");
    ASSERT_EQ(m_closings.size(), 1u);
    EXPECT_EQ(m_closings[0].end, std::nullopt);

    // Another error after it is still told; one without a reason as the window shows it.
    m_reporter.failed("'x' is not a valid integer value", "");
    EXPECT_EQ(m_err.str(), "error: Cannot create file /s/tarnwick.ini: No space left on device\n"
                           "error: 'x' is not a valid integer value.\n");
    EXPECT_EQ(m_closings.size(), 1u);
}

} // namespace
} // namespace tarnwick::shell::cli
