// How a run ends and where the next one begins: the start row proposed after each kind of end,
// and a run finished at once because the program ends.
#include <gtest/gtest.h>

#include "harvest/RunFixture.h"
#include "support/CaseName.h"
#include "text/Error.h"
#include "text/TextFile.h"

namespace tarnwick::testing {
namespace {

using harvest::EngineId;
using harvest::RunEnd;

const std::string kBaiduBlockPage = "https://wappass.baidu.com/static/captcha/tuxing.html?ak=1&backurl=x";

// How the run on the second of its rows ends.
enum class Ending { Stop, FailedLoads, StopAtBlockPage };

class RunEndTest : public RunFixture {
protected:
    void serveBlockPage() {
        m_fakes.browser.address = kBaiduBlockPage;
        servePage(gbk("百度安全验证"));
    }
    void end(Ending ending) {
        switch (ending) {
        case Ending::Stop:
            m_run->stop();
            servePage("no pager");
            break;
        case Ending::FailedLoads:
            for (int failure = 1; failure <= harvest::kMaxFailedLoads; ++failure) {
                m_fakes.browser.failLoad("net::ERR_CONNECTION_REFUSED");
                m_run->documentComplete();
                tick();
            }
            break;
        case Ending::StopAtBlockPage:
            serveBlockPage();
            m_run->stop();
            break;
        }
    }
    // The text the next start-row prompt proposes (the prompt is cancelled).
    std::string nextProposal() {
        m_fakes.questions.promptAnswers.push_back(std::nullopt);
        m_run->start();
        return m_fakes.questions.promptInitialTexts.back();
    }
    std::string checkpoint() const { return readFile(m_folder.file("tarnwick.ini")); }
};

struct ProposalCase {
    std::string name;
    Ending ending;
    RunEnd end;
    std::string proposal; // what the next start proposes, in the same session
};

class ProposalTest : public RunEndTest, public ::testing::WithParamInterface<ProposalCase> {};

// The run searches row 1 of four whole, then ends on row 2. The checkpoint names row 2 in every
// case; the next start in the same session proposes row 2 again only when it was not searched.
TEST_P(ProposalTest, NextStartProposesTheRowTheRunLeftUnsearched) {
    const ProposalCase& c = GetParam();
    startWith({"a", "b", "c", "d"}, "1");
    servePage("no pager");
    ASSERT_NE(lastUrl().find("word=c&"), std::string::npos);
    end(c.ending);
    ASSERT_TRUE(finished());
    ASSERT_EQ(m_fakes.events.ends.back().first, c.end);
    EXPECT_EQ(checkpoint(), engineBaseUrl(EngineId::Baidu) + "\r\n2\r\nqcno\r\n5\r\neml\r\n");

    EXPECT_EQ(nextProposal(), c.proposal);
    EXPECT_EQ(nextProposal(), c.proposal) << "a cancelled prompt proposes the same row again";
    startWith({"a", "b", "c", "d"}, c.proposal);
    m_run->stop();
    servePage("no pager");
    EXPECT_EQ(nextProposal(), std::to_string(std::stoi(c.proposal) + 1)) << "once started, the cursor proposes";
}

INSTANTIATE_TEST_SUITE_P(Ends, ProposalTest,
                         ::testing::Values(ProposalCase{"StopProposesTheRowAfter", Ending::Stop, RunEnd::Stopped, "3"},
                                           ProposalCase{"FailedLoadsProposeTheRowInProgress", Ending::FailedLoads,
                                                        RunEnd::LoadsFailed, "2"},
                                           ProposalCase{"StopAtABlockPageProposesTheRowInProgress",
                                                        Ending::StopAtBlockPage, RunEnd::Blocked, "2"}),
                         CaseName());

TEST_F(RunEndTest, CompletedListProposesThePlaceAfterItsEnd) {
    startWith({"a", "b"}, "1");
    servePage("no pager");
    ASSERT_TRUE(finished());
    EXPECT_EQ(nextProposal(), "2");
}

TEST_F(RunEndTest, EachPageRequestNamesTheRowInProgress) {
    startWith({"a", "b", "c"}, "1");
    servePage(universalPager());
    servePage("no pager");
    EXPECT_EQ(m_fakes.events.requestedRows(), (std::vector<std::int32_t>{1, 1, 2}));
}

// The program ends while a page loads: the run does not wait for it.
TEST_F(RunEndTest, FinishNowEndsARunningRunOnTheLineInProgress) {
    startWith({"a", "b", "c"}, "1");
    m_run->finishNow();
    EXPECT_TRUE(finished());
    EXPECT_EQ(m_fakes.events.status(), harvest::RunStatus::Finished);
    EXPECT_EQ(m_fakes.events.ends.back().first, RunEnd::Stopped);
    EXPECT_EQ(checkpoint(), engineBaseUrl(EngineId::Baidu) + "\r\n1\r\nqcno\r\n5\r\neml\r\n");
    EXPECT_EQ(m_fakes.browser.pageReads(), 0);
}

TEST_F(RunEndTest, FinishNowEndsAHaltedOrBlockedRunAndLeavesNoRunAlone) {
    m_run->finishNow();
    EXPECT_FALSE(textfile::exists(m_folder.file("tarnwick.ini"))) << "no run: no checkpoint";
    EXPECT_TRUE(m_fakes.events.ends.empty());

    startWith({"a", "b"}, "1");
    serveBlockPage();
    m_run->finishNow();
    EXPECT_TRUE(finished());
    EXPECT_EQ(m_fakes.events.ends, (std::vector<std::pair<RunEnd, std::string>>{{RunEnd::Blocked, ""}}));

    // Halted: the page handler failed, the pacing timer off, the autosave timer on.
    RunFakes fakes;
    harvest::ExtractorSet failing = m_extractors.set();
    failing.emails = [](const std::vector<std::string>&, const extract::ResultFn&) { throw Error("broken"); };
    harvest::HarvestRun run(fakes.ports(), m_folder.path(), failing);
    fakes.settings.keywords = "a\r\nb";
    run.start();
    fakes.browser.loadPage("+x");
    run.documentComplete();
    run.pacingTick();
    ASSERT_EQ(fakes.events.errors, std::vector<std::string>{"broken"});
    ASSERT_FALSE(fakes.pacingTimer.isEnabled());
    ASSERT_TRUE(fakes.autosaveTimer.isEnabled());
    run.finishNow();
    EXPECT_FALSE(fakes.autosaveTimer.isEnabled());
    EXPECT_EQ(fakes.events.ends, (std::vector<std::pair<RunEnd, std::string>>{{RunEnd::Stopped, ""}}));
    EXPECT_EQ(checkpoint(), engineBaseUrl(EngineId::Baidu) + "\r\n0\r\nqcno\r\n5\r\neml\r\n");
}

// A signal that comes while the start-row prompt waits ends the program after the prompt.
TEST_F(RunEndTest, FinishNowDuringAStepWaitsForTheStep) {
    startWith({"a", "b"}, "0");
    m_fakes.questions.whilePrompting = [this] {
        m_run->finishNow();
        EXPECT_EQ(m_fakes.events.ends.size(), 0u) << "finished inside the prompt";
    };
    startWith({"a", "b"}, "1");
    EXPECT_TRUE(finished());
    EXPECT_EQ(m_fakes.events.ends.back().first, RunEnd::Stopped);
    EXPECT_EQ(checkpoint(), engineBaseUrl(EngineId::Baidu) + "\r\n1\r\nqcno\r\n5\r\neml\r\n");
}

} // namespace
} // namespace tarnwick::testing
