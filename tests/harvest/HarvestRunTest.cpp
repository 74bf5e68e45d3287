#include <filesystem>

#include <gtest/gtest.h>

#include "harvest/RunFixture.h"
#include "support/CaseName.h"
#include "support/TempDir.h"

namespace tarnwick::testing {
namespace {

using harvest::EngineId;

const std::string kBaiduHead = "/baidu?lm=0&si=&rn=10&ie=gb2312&ct=0&word=";

const std::string kBaiduBlockPage = "https://wappass.baidu.com/static/captcha/tuxing.html?ak=1&backurl=x";

class HarvestRunTest : public RunFixture {
protected:
    // Serves the requested page as Baidu's verification page.
    void serveBlockPage() {
        m_fakes.browser.address = kBaiduBlockPage;
        servePage(gbk("百度安全验证\r\n网络不给力，请稍后重试"));
    }
};

// Two keyword lines, pagers on the first two result pages of line 1 only.
TEST_F(HarvestRunTest, BaiduRunWalksPagesThenNextLineThenFinishes) {
    const std::string baidu = engineBaseUrl(EngineId::Baidu);
    startWith({gbk("深圳 旅游 mail:"), "shoes fax:"});
    const std::string line1 = baidu + kBaiduHead + "%C9%EE%DB%DA+%C2%C3%D3%CE+mail%3A&pn=";
    ASSERT_EQ(m_fakes.browser.navigated, std::vector<std::string>{line1 + "0&cl=3"});
    EXPECT_EQ(m_run->pageIndex(), 1);
    EXPECT_EQ(m_fakes.events.requestedRows().back(), 0);
    EXPECT_TRUE(m_fakes.pacingTimer.isEnabled());
    EXPECT_TRUE(m_fakes.autosaveTimer.isEnabled());
    EXPECT_EQ(m_fakes.events.status(), harvest::RunStatus::Searching);

    servePage("+a\r\n" + universalPager());
    EXPECT_EQ(m_run->pageIndex(), 2);
    servePage("+b\r\n" + universalPager());
    EXPECT_EQ(m_run->pageIndex(), 3);
    servePage("+c\r\nno pager here");
    EXPECT_EQ(m_fakes.events.requestedRows().back(), 1);
    servePage("+d");

    const std::vector<std::string> expected{line1 + "0&cl=3", line1 + "10&cl=3", line1 + "20&cl=3",
                                            baidu + kBaiduHead + "shoes+fax%3A&pn=0&cl=3"};
    EXPECT_EQ(m_fakes.browser.navigated, expected);
    EXPECT_TRUE(finished());
    EXPECT_EQ(m_fakes.events.status(), harvest::RunStatus::Finished);
    EXPECT_EQ(m_run->results().items(), (std::vector<std::string>{"email:a", "email:b", "email:c", "email:d"}));
    EXPECT_EQ(m_fakes.events.results, 4);
    EXPECT_EQ(m_run->keywordCursor(), 2);
    EXPECT_EQ(readFile(m_folder.file("tarnwick.ini")), baidu + "\r\n1\r\nqcno\r\n5\r\neml\r\n");
    EXPECT_TRUE(m_fakes.events.errors.empty());
}

TEST_F(HarvestRunTest, StartPreparesRunInOrderAndCleansBrowserData) {
    m_fakes.settings.pacing = 7;
    startWith({"a", "b", "c"});
    EXPECT_EQ(m_fakes.events.lines, 3);
    EXPECT_EQ(m_fakes.events.results, 0);
    EXPECT_EQ(m_fakes.environment.pauses, std::vector<int>{500});
    EXPECT_EQ(m_fakes.environment.cleanings, 1);
    EXPECT_EQ(m_fakes.environment.statusDuringCleaning, harvest::RunStatus::Cleaning);
    EXPECT_EQ(m_fakes.events.statuses,
              (std::vector<harvest::RunStatus>{harvest::RunStatus::Cleaning, harvest::RunStatus::Searching}));
    EXPECT_EQ(m_fakes.pacingTimer.intervalMs(), 7000);
    EXPECT_EQ(m_fakes.autosaveTimer.intervalMs(), 600000);
    EXPECT_TRUE(m_run->morePages());
    EXPECT_FALSE(m_run->stopRequested());
}

TEST_F(HarvestRunTest, PacingIntervalIsKeptWithinOneToThousandSeconds) {
    m_fakes.settings.pacing = 0;
    startWith({"a"});
    EXPECT_EQ(m_fakes.pacingTimer.intervalMs(), 1000);
    m_fakes.settings.pacing = 5000;
    m_fakes.browser.document = true;
    tick();
    EXPECT_EQ(m_fakes.pacingTimer.intervalMs(), 1000000);
}

TEST_F(HarvestRunTest, StartEmptiesResultListOfPreviousRun) {
    startWith({"a"});
    servePage("+x");
    ASSERT_EQ(m_run->results().counter(), 1);
    startWith({"a"});
    EXPECT_TRUE(m_run->results().items().empty());
    EXPECT_EQ(m_run->results().counter(), 0);
    EXPECT_EQ(m_fakes.events.results, 0);
}

TEST_F(HarvestRunTest, OfflineLoopbackAddressShowsInformationAndStartsNothing) {
    m_fakes.environment.address = "127.0.0.1";
    startWith({"a"});
    EXPECT_EQ(m_fakes.events.notices, std::vector<harvest::RunNotice>{harvest::RunNotice::NotOnline});
    EXPECT_TRUE(m_fakes.questions.promptInitialTexts.empty());
    EXPECT_TRUE(m_fakes.browser.navigated.empty());
}

TEST_F(HarvestRunTest, FailedAddressLookupCountsAsOnline) {
    m_fakes.environment.address = "";
    startWith({"a"});
    EXPECT_TRUE(m_fakes.events.notices.empty());
    EXPECT_EQ(m_fakes.browser.navigated.size(), 1u);
}

TEST_F(HarvestRunTest, EmptyKeywordListIsAnErrorBeforeThePrompt) {
    startWith({});
    EXPECT_EQ(m_fakes.events.errors, std::vector<std::string>{gbk("请先输入搜索关键字列表")});
    EXPECT_TRUE(m_fakes.questions.promptInitialTexts.empty());
    EXPECT_TRUE(m_fakes.browser.navigated.empty());
    EXPECT_TRUE(m_fakes.events.statuses.empty()); // the run's controls stay as they were
}

struct StartRowCase {
    const char* name;
    std::optional<std::string> answer;
    bool runs;
    std::int32_t cursorAfterStart; // one past the line searched when the run starts
    std::vector<harvest::RunNotice> notices;
    std::vector<std::string> errors;
};

class StartRowPromptTest : public RunFixture, public ::testing::WithParamInterface<StartRowCase> {};

TEST_P(StartRowPromptTest, EnteredRowDecidesTheStartLine) {
    const StartRowCase& row = GetParam();
    std::vector<std::string> lines;
    for (int i = 0; i < 30; ++i) {
        lines.push_back("line" + std::to_string(i));
    }
    m_fakes.settings.keywords.clear();
    for (const std::string& line : lines) {
        m_fakes.settings.keywords += line + "\r\n";
    }
    m_fakes.questions.promptAnswers.push_back(row.answer);
    m_run->start();

    EXPECT_EQ(m_fakes.questions.promptInitialTexts, std::vector<std::string>{"0"});
    EXPECT_EQ(m_fakes.events.notices, row.notices);
    EXPECT_EQ(m_fakes.events.errors, row.errors);
    EXPECT_EQ(m_fakes.browser.navigated.size(), row.runs ? 1u : 0u);
    EXPECT_EQ(m_run->keywordCursor(), row.cursorAfterStart);
    if (row.runs) {
        const std::string line = lines[static_cast<std::size_t>(row.cursorAfterStart - 1)];
        EXPECT_NE(lastUrl().find("word=" + line + "&"), std::string::npos) << lastUrl();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartRowPromptTest,
    ::testing::Values(StartRowCase{"Cancelled", std::nullopt, false, 0, {}, {}},
                      StartRowCase{"FirstRow", "0", true, 1, {}, {}}, StartRowCase{"MiddleRow", "12", true, 13, {}, {}},
                      StartRowCase{"NegativeBecomesZero", "-5", true, 1, {}, {}},
                      StartRowCase{"LastRow", "29", true, 30, {}, {}},
                      StartRowCase{"PastTheEnd", "30", true, 1, {harvest::RunNotice::StartRowPastEnd}, {}},
                      StartRowCase{"NotANumber", "abc", false, 0, {}, {"'abc' is not a valid integer value"}},
                      StartRowCase{"TrailingSpace", "3 ", false, 0, {}, {"'3 ' is not a valid integer value"}},
                      StartRowCase{"Hexadecimal", "$1A", true, 27, {}, {}},
                      StartRowCase{"LeadingSpaces", "  7", true, 8, {}, {}}),
    testing::CaseName());

TEST_F(HarvestRunTest, OneLineListWithRowOneShowsMessageAndSearchesLineZero) {
    startWith({"only"}, "1");
    EXPECT_EQ(m_fakes.events.notices, std::vector<harvest::RunNotice>{harvest::RunNotice::StartRowPastEnd});
    EXPECT_EQ(m_run->keywordCursor(), 1);
    EXPECT_NE(lastUrl().find("word=only&"), std::string::npos);
}

TEST_F(HarvestRunTest, NextStartProposesLineAfterLastOneRead) {
    startWith({"a", "b", "c"}, "1");
    serveUntilFinished("page without pager");
    ASSERT_EQ(m_run->keywordCursor(), 3);
    m_fakes.questions.promptAnswers.push_back(std::nullopt);
    m_run->start();
    EXPECT_EQ(m_fakes.questions.promptInitialTexts.back(), "3");
}

TEST_F(HarvestRunTest, EmptyKeywordLineIsSearchedWithEmptyKeyword) {
    m_fakes.settings.engine = engineBaseUrl(EngineId::GoogleHongKong);
    startWith({"   "});
    EXPECT_EQ(lastUrl(), engineBaseUrl(EngineId::GoogleHongKong) +
                             "/search?q=&hl=zh-CN&lr=lang_zh-CN|lang_zh-TW&newwindow=1&start=0&sa=N");
}

TEST_F(HarvestRunTest, KeywordLinesAreReadAfreshDuringRun) {
    startWith({"a", "b"});
    m_fakes.settings.keywords = "a\r\nchanged";
    servePage("no pager");
    EXPECT_NE(lastUrl().find("word=changed&"), std::string::npos);
}

TEST_F(HarvestRunTest, StopWhileAPageLoadsStillHarvestsItThenFinishes) {
    startWith({"a", "b"});
    m_run->stop();
    EXPECT_TRUE(m_run->stopRequested());
    EXPECT_EQ(m_fakes.events.status(), harvest::RunStatus::Stopping);
    EXPECT_FALSE(m_fakes.autosaveTimer.isEnabled());
    EXPECT_TRUE(m_fakes.pacingTimer.isEnabled());

    servePage("+late\r\n" + universalPager());
    EXPECT_EQ(m_run->results().items(), std::vector<std::string>{"email:late"});
    EXPECT_EQ(m_fakes.browser.navigated.size(), 1u);
    EXPECT_TRUE(finished());
}

TEST_F(HarvestRunTest, StartWhileStoppingBeginsFreshRunThatTakesThePendingTick) {
    startWith({"a", "b"});
    m_run->stop();
    startWith({"a", "b"});
    EXPECT_FALSE(m_run->stopRequested());
    EXPECT_TRUE(m_fakes.autosaveTimer.isEnabled());
    servePage("no pager");
    EXPECT_EQ(m_fakes.browser.navigated.size(), 3u); // line a twice, then line b
    EXPECT_NE(lastUrl().find("word=b&"), std::string::npos);
    EXPECT_FALSE(finished());
}

TEST_F(HarvestRunTest, StopWithoutRunOnlyShowsTextAndTogglesButtons) {
    m_run->stop();
    EXPECT_EQ(m_fakes.events.status(), harvest::RunStatus::Stopping);
    startWith({"a"});
    EXPECT_FALSE(m_run->stopRequested());
    EXPECT_EQ(m_fakes.browser.navigated.size(), 1u);
}

// A read that times out (a renderer kept busy by the page) or a page without any text (an engine
// that will not serve the client) is no page without results: it is asked for again, and the
// keyword line is not given up.
struct LostPageCase {
    const char* name;
    bool unreadable;
    const char* body;
    const char* problem;
};

class LostPageTest : public HarvestRunTest, public ::testing::WithParamInterface<LostPageCase> {};

TEST_P(LostPageTest, IsAFailedLoadAskedForAgain) {
    const LostPageCase& row = GetParam();
    startWith({"a", "b"});
    const std::string firstPage = lastUrl();
    m_fakes.browser.unreadable = row.unreadable;
    servePage(row.body);
    EXPECT_EQ(lastUrl(), firstPage);
    EXPECT_EQ(m_run->failedLoads(), 1);
    m_fakes.browser.unreadable = false;
    servePage("+ok");
    EXPECT_NE(lastUrl().find("word=b&"), std::string::npos);
    EXPECT_EQ(m_run->results().items(), std::vector<std::string>{"email:ok"});
}

TEST_P(LostPageTest, ThreeInARowStopTheRunOnItsLine) {
    const LostPageCase& row = GetParam();
    startWith({"a", "b", "c"}, "1");
    m_fakes.browser.unreadable = row.unreadable;
    for (int attempt = 1; attempt <= 3; ++attempt) {
        servePage(row.body);
    }
    EXPECT_TRUE(finished());
    EXPECT_EQ(m_fakes.events.ends,
              (std::vector<std::pair<harvest::RunEnd, std::string>>{{harvest::RunEnd::LoadsFailed, row.problem}}));
    EXPECT_EQ(readFile(m_folder.file("tarnwick.ini")),
              engineBaseUrl(EngineId::Baidu) + "\r\n1\r\nqcno\r\n5\r\neml\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Pages, LostPageTest,
    ::testing::Values(LostPageCase{"TextNotReadInTime", true, "+lost\r\n1 [2] 3 \xCF\xC2\xD2\xBB\xD2\xB3>",
                                   "no answer in time"},
                      LostPageCase{"NoTextAtAll", false, "", "the page came back empty"},
                      LostPageCase{"OnlyWhiteSpace", false, " \r\n\t\r\n", "the page came back empty"}),
    testing::CaseName());

TEST_F(HarvestRunTest, FailedLoadIsAskedForAgainAndThePageCycleGoesOn) {
    startWith({"a", "b"});
    servePage("+one\r\n" + universalPager());
    const std::string secondPage = lastUrl();
    m_fakes.browser.failLoad("net::ERR_CONNECTION_RESET");
    m_run->documentComplete();
    tick();
    EXPECT_EQ(lastUrl(), secondPage);
    EXPECT_EQ(m_run->failedLoads(), 1);
    EXPECT_EQ(m_run->pageIndex(), 2) << "the page index stays on the page asked for";
    servePage("+two");
    EXPECT_EQ(m_run->failedLoads(), 0);
    EXPECT_EQ(m_run->results().items(), (std::vector<std::string>{"email:one", "email:two"}));
    EXPECT_NE(lastUrl().find("word=b&pn=0"), std::string::npos);
}

TEST_F(HarvestRunTest, ThreeFailedLoadsInARowStopTheRunOnTheLineInProgress) {
    startWith({"a", "b", "c"}, "1");
    for (int failure = 1; failure <= 3; ++failure) {
        m_fakes.browser.failLoad("net::ERR_NAME_NOT_RESOLVED");
        m_run->documentComplete();
        tick();
    }
    EXPECT_EQ(m_fakes.browser.navigated.size(), 3u);
    EXPECT_TRUE(finished());
    EXPECT_EQ(m_fakes.events.statuses.end()[-2], harvest::RunStatus::Stopping);
    EXPECT_EQ(m_fakes.events.ends, (std::vector<std::pair<harvest::RunEnd, std::string>>{
                                       {harvest::RunEnd::LoadsFailed, "net::ERR_NAME_NOT_RESOLVED"}}));
    const std::string baidu = engineBaseUrl(EngineId::Baidu);
    EXPECT_EQ(readFile(m_folder.file("tarnwick.ini")), baidu + "\r\n1\r\nqcno\r\n5\r\neml\r\n");
}

TEST_F(HarvestRunTest, RunEndIsToldAfterFinish) {
    startWith({"a"});
    servePage("no pager");
    startWith({"a", "b"});
    m_run->stop();
    servePage(universalPager());
    EXPECT_EQ(m_fakes.events.ends, (std::vector<std::pair<harvest::RunEnd, std::string>>{
                                       {harvest::RunEnd::Completed, ""}, {harvest::RunEnd::Stopped, ""}}));
}

TEST_F(HarvestRunTest, BlockPagePausesTheRunUntilAPersonHasAnsweredIt) {
    startWith({"a", "b"});
    servePage("+one\r\n" + universalPager());
    const std::string blockedUrl = lastUrl();
    serveBlockPage();
    EXPECT_TRUE(m_run->waitingAtBlockPage());
    EXPECT_FALSE(m_fakes.pacingTimer.isEnabled());
    EXPECT_EQ(m_fakes.events.status(), harvest::RunStatus::Blocked);
    EXPECT_EQ(m_fakes.events.blocks, std::vector<std::string>{"Baidu " + kBaiduBlockPage + " 1"});
    EXPECT_EQ(m_run->results().items(), std::vector<std::string>{"email:one"});

    // The person's first answer leads to another challenge: still waiting.
    m_run->documentComplete();
    EXPECT_EQ(lastUrl(), blockedUrl);
    EXPECT_EQ(m_fakes.browser.navigated.size(), 2u);
    // Then the browser shows an ordinary page: the run asks for the blocked page again.
    m_fakes.browser.address = "https://www.baidu.com/";
    m_fakes.browser.loadPage("home page");
    m_run->documentComplete();
    EXPECT_FALSE(m_run->waitingAtBlockPage());
    EXPECT_EQ(m_fakes.browser.navigated,
              (std::vector<std::string>{m_fakes.browser.navigated[0], blockedUrl, blockedUrl}));
    EXPECT_TRUE(m_fakes.pacingTimer.isEnabled());
    EXPECT_EQ(m_fakes.events.status(), harvest::RunStatus::Searching);
    servePage("+two");
    EXPECT_NE(lastUrl().find("word=b&"), std::string::npos);
    EXPECT_EQ(m_run->results().items(), (std::vector<std::string>{"email:one", "email:two"}));
}

TEST_F(HarvestRunTest, StopAtABlockPageFinishesOnTheLineInProgress) {
    startWith({"a", "b", "c"}, "1");
    serveBlockPage();
    m_run->stop();
    EXPECT_TRUE(finished());
    EXPECT_FALSE(m_run->waitingAtBlockPage());
    EXPECT_EQ(m_fakes.events.ends.back().first, harvest::RunEnd::Blocked);
    EXPECT_EQ(readFile(m_folder.file("tarnwick.ini")),
              engineBaseUrl(EngineId::Baidu) + "\r\n1\r\nqcno\r\n5\r\neml\r\n");
}

// A result whose site only the engine's redirect names: the redirect may answer with the block page
// instead, and then nothing of the page is harvested and the run waits as at any block page.
TEST_F(HarvestRunTest, ARedirectAnsweredWithTheBlockPageMakesTheRunWaitAtIt) {
    m_fakes.settings.kind = extract::ContactKind::WebAddress;
    m_fakes.browser.address = "https://www.baidu.com/s?wd=a";
    m_fakes.browser.resultLinkList = {{"http://www.baidu.com/link?url=1", {"https://one.example.cn/"}},
                                      {"http://www.baidu.com/link?url=2", {""}}};
    harvest::RedirectAnswer blockPage;
    blockPage.outcome = harvest::RedirectAnswer::Outcome::Page;
    blockPage.address = kBaiduBlockPage;
    m_fakes.browser.redirects["http://www.baidu.com/link?url=2"] = blockPage;
    startWith({"a"});
    servePage("results");
    EXPECT_TRUE(m_run->waitingAtBlockPage());
    EXPECT_TRUE(m_run->results().items().empty());
    EXPECT_EQ(m_fakes.events.blocks, std::vector<std::string>{"Baidu " + kBaiduBlockPage + " 1"});

    harvest::RedirectAnswer site;
    site.outcome = harvest::RedirectAnswer::Outcome::Target;
    site.target = "https://two.example.cn/";
    m_fakes.browser.redirects["http://www.baidu.com/link?url=2"] = site;
    m_run->askAgainForBlockedPage();
    servePage("results");
    EXPECT_TRUE(finished());
    EXPECT_EQ(m_run->results().items(),
              (std::vector<std::string>{"https://one.example.cn/", "https://two.example.cn/"}));
}

TEST_F(HarvestRunTest, AskingAgainAtABlockPageCountsTheBlocksInARow) {
    startWith({"a"});
    serveBlockPage();
    m_run->askAgainForBlockedPage();
    EXPECT_EQ(m_fakes.browser.navigated.size(), 2u);
    EXPECT_TRUE(m_fakes.pacingTimer.isEnabled());
    serveBlockPage();
    EXPECT_EQ(m_fakes.events.blocks.back(), "Baidu " + kBaiduBlockPage + " 2");
    m_run->askAgainForBlockedPage();
    m_fakes.browser.address = "https://www.baidu.com/s?wd=a";
    servePage("+found");
    EXPECT_TRUE(finished());
    EXPECT_EQ(m_run->results().items(), std::vector<std::string>{"email:found"});
}

// The prompt and the cleaner wait while the event loop goes on; a tick of the run that is
// stopping must not handle its page inside the new Start, whose list it would fill.
TEST_F(HarvestRunTest, TickDuringStartIsHandledAfterStartAsTheNewRunsTick) {
    startWith({"old"});
    m_fakes.browser.loadPage("+old page");
    m_run->documentComplete();
    m_run->stop();
    int ticksDuringStart = 0;
    m_fakes.environment.whileCleaning = [&] {
        ++ticksDuringStart;
        m_run->pacingTick();
        EXPECT_EQ(m_fakes.browser.pageReads(), 0) << "a page step ran inside Start";
    };
    m_fakes.questions.whilePrompting = [&] { m_run->pacingTick(); };
    startWith({"new"});
    EXPECT_EQ(ticksDuringStart, 1);
    // The deferred tick came after Start: it found the new page not ready and counted a wait.
    EXPECT_EQ(m_fakes.browser.pageReads(), 0);
    EXPECT_EQ(m_run->waitTicks(), 1);
    EXPECT_TRUE(m_run->results().items().empty());
    m_fakes.environment.whileCleaning = nullptr;
    servePage("+new page");
    EXPECT_EQ(m_run->results().items(), std::vector<std::string>{"email:new page"});
}

TEST_F(HarvestRunTest, NavigationErrorsAreIgnored) {
    m_fakes.browser.failNavigate = true;
    startWith({"a", "b"});
    EXPECT_TRUE(m_fakes.pacingTimer.isEnabled());
    servePage("no pager");
    EXPECT_EQ(m_fakes.browser.navigated.size(), 2u);
    EXPECT_TRUE(m_fakes.pacingTimer.isEnabled());
    EXPECT_TRUE(m_fakes.events.errors.empty());
}

TEST_F(HarvestRunTest, SelectorTextNamingNoEngineSendsEncodedKeywordLines) {
    startWith({"first line"});
    ASSERT_EQ(m_run->pageIndex(), 1);
    m_fakes.settings.engine = "https://www.baidu.com/"; // trailing slash: no engine
    m_fakes.settings.keywords = "first line\r\nsecond:line";
    servePage("+x\r\n" + universalPager());
    // The first page went by Baidu; the page handler found no engine: no lines for the
    // extractor, no pager, and the next line's URL is the encoded keyword itself.
    EXPECT_TRUE(m_run->results().items().empty());
    EXPECT_EQ(lastUrl(), "second%3Aline");

    servePage("+y");
    EXPECT_TRUE(finished());

    m_fakes.questions.promptAnswers.push_back("0");
    m_run->start();
    EXPECT_EQ(lastUrl(), "first+line");
    EXPECT_EQ(m_run->pageIndex(), 1); // kept from before (0 after the last line), then advanced
}

TEST_F(HarvestRunTest, ExtractorOfCheckedKindRuns) {
    const std::vector<std::pair<extract::ContactKind, std::string>> kinds{
        {extract::ContactKind::Email, "email:v"},
        {extract::ContactKind::Fax, "fax:v"},
        {extract::ContactKind::Mobile, "mobile:v"},
        {extract::ContactKind::QQ, "qq:v"},
    };
    for (const auto& [kind, expected] : kinds) {
        m_fakes.settings.kind = kind;
        startWith({"a"});
        servePage("+v");
        EXPECT_EQ(m_run->results().items(), std::vector<std::string>{expected});
    }
}

// An engine without result rules (Soso closed before its pages had any): every link of the page
// that is not the engine's is taken.
TEST_F(HarvestRunTest, WebAddressExtractorGetsPageAddressAndLinks) {
    m_fakes.settings.kind = extract::ContactKind::WebAddress;
    m_fakes.settings.engine = engineBaseUrl(EngineId::Soso);
    m_fakes.settings.dedupeOn = true; // web addresses bypass the duplicate filter
    m_fakes.browser.address = "https://www.soso.com/q?w=x";
    m_fakes.browser.linkList = {"http://a.example/", "http://a.example/"};
    startWith({"a"});
    servePage("line one\r\nline two");
    EXPECT_EQ(m_extractors.webPageAddresses, std::vector<std::string>{"https://www.soso.com/q?w=x"});
    EXPECT_EQ(m_run->results().items(), (std::vector<std::string>{"http://a.example/", "http://a.example/"}));
    EXPECT_EQ(m_fakes.events.results, 2);
    EXPECT_TRUE(m_run->pageLines().empty());
}

TEST_F(HarvestRunTest, DedupeOptionIsReadAtEveryAppend) {
    startWith({"a"});
    servePage("+x\r\n+x\r\n" + universalPager());
    EXPECT_EQ(m_run->results().counter(), 2);
    m_fakes.settings.dedupeOn = true;
    servePage("+x\r\n+y\r\n+y");
    EXPECT_EQ(m_run->results().items(), (std::vector<std::string>{"email:x", "email:x", "email:y"}));
    EXPECT_EQ(m_fakes.events.results, 3);
}

TEST_F(HarvestRunTest, NoCheckedContactKindExtractsNothing) {
    m_fakes.settings.kind = std::nullopt;
    startWith({"a"});
    servePage("+x");
    EXPECT_TRUE(m_run->results().items().empty());
    EXPECT_TRUE(finished());
    EXPECT_EQ(readFile(m_folder.file("tarnwick.ini")).find("eml"), std::string::npos);
}

TEST_F(HarvestRunTest, FinishCheckpointFailureIsShownAndSkipsRestOfFinish) {
    RunFakes fakes;
    const std::string folder = m_folder.file("missing/folder");
    std::filesystem::create_directories(folder);
    harvest::HarvestRun run(fakes.ports(), folder, m_extractors.set());
    fakes.settings.keywords = "a";
    run.start();
    std::filesystem::remove_all(folder); // gone while the run went on
    fakes.browser.loadPage("no pager");
    run.documentComplete();
    run.pacingTick();
    ASSERT_EQ(fakes.events.errors.size(), 1u);
    EXPECT_EQ(fakes.events.errors[0], "Cannot create file " + m_folder.file("missing/folder/tarnwick.ini"));
    EXPECT_FALSE(fakes.pacingTimer.isEnabled());
    EXPECT_FALSE(fakes.autosaveTimer.isEnabled());
    EXPECT_EQ(fakes.events.status(), harvest::RunStatus::Searching);
    run.stop();
    EXPECT_EQ(fakes.events.status(), harvest::RunStatus::Stopping);
}

} // namespace
} // namespace tarnwick::testing
