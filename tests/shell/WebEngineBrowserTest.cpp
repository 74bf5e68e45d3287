#include <QSignalSpy>
#include <QTest>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <gtest/gtest.h>
#include <memory>

#include "BrowserFixture.h"
#include "FixtureServer.h"
#include "shell/QtText.h"
#include "shell/browser/BrowserCleaner.h"
#include "shell/browser/BrowserProfile.h"
#include "shell/browser/WebEngineBrowser.h"
#include "support/CaseName.h"
#include "support/TempDir.h"
#include "text/Error.h"
#include "text/Gbk.h"

namespace tarnwick::shell {
namespace {

using testing::FixtureServer;

constexpr int kLoadTimeoutMs = 20000;

class WebEngineBrowserTest : public testing::BrowserFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_server.started());
        BrowserFixture::SetUp();
    }

    std::string url(const char* path) const { return toGbk(m_server.url(QLatin1String(path))); }

    // Navigates and waits for the document-complete event of that load.
    void load(const char* path) { loadAndWait(url(path), kLoadTimeoutMs); }

    std::string cachedPageText() {
        load("/t/cached");
        return read().bodyText;
    }

    FixtureServer m_server{false};
};

TEST_F(WebEngineBrowserTest, NothingHasArrivedBeforeTheFirstNavigation) {
    const harvest::PageContent page = read();
    EXPECT_EQ(page.state, harvest::PageState::NotArrived);
    EXPECT_EQ(page.address, "");
}

// The links are collected only when asked for; the text and the address are the same either way.
struct LinksCase {
    const char* name;
    harvest::PageLinks links;
};

void PrintTo(const LinksCase& row, std::ostream* out) {
    *out << row.name;
}

class WebEngineBrowserReadTest : public WebEngineBrowserTest, public ::testing::WithParamInterface<LinksCase> {};

TEST_P(WebEngineBrowserReadTest, ReadsTheRenderedBodyTextAddressAndTheLinksAskedForInGbk) {
    load("/t/plain");
    const harvest::PageContent page = read(GetParam().links);
    EXPECT_EQ(page.state, harvest::PageState::Arrived);
    // "深圳 first line", "second 한 line" (Hangul has no GBK code: "?")
    const std::string expectedText = gbk::fromUtf8("\xE6\xB7\xB1\xE5\x9C\xB3 first line\n\nsecond ? line\n\na b");
    EXPECT_EQ(page.bodyText, expectedText);
    EXPECT_EQ(page.address, url("/t/plain"));
    const std::vector<std::string> expectedLinks =
        GetParam().links == harvest::PageLinks::Read
            ? std::vector<std::string>{url("/t/a?x=1"), "http://b.example.net/", url("/t/area")}
            : std::vector<std::string>{};
    EXPECT_EQ(page.links, expectedLinks);
}

INSTANTIATE_TEST_SUITE_P(Links, WebEngineBrowserReadTest,
                         ::testing::Values(LinksCase{"LinksRead", harvest::PageLinks::Read},
                                           LinksCase{"LinksSkipped", harvest::PageLinks::Skipped}),
                         tarnwick::testing::CaseName());

TEST_F(WebEngineBrowserTest, RaisesDocumentCompleteOncePerLoad) {
    load("/t/plain");
    load("/t/nobody");
    EXPECT_EQ(m_completions->count(), 2);
    EXPECT_EQ(read().address, url("/t/nobody"));
}

TEST_F(WebEngineBrowserTest, GivesEmptyTextForAPageWithoutBody) {
    load("/t/nobody");
    const harvest::PageContent page = read();
    EXPECT_EQ(page.state, harvest::PageState::Arrived);
    EXPECT_EQ(page.bodyText, "");
}

// The page is read when the handler asks: what the page's script added after the load is there.
TEST_F(WebEngineBrowserTest, ReadsThePageAsItIsWhenAsked) {
    load("/t/late");
    EXPECT_TRUE(QTest::qWaitFor([&] { return read().bodyText == "early text\n\nlate text"; }, kLoadTimeoutMs))
        << read().bodyText;
}

TEST_F(WebEngineBrowserTest, ReadsAPageThatNeverFinishesLoadingAsFarAsItCame) {
    load("/t/plain");
    const qsizetype before = m_completions->count();
    m_browser->navigate(url("/t/hang"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return read().bodyText == "partial text"; }, kLoadTimeoutMs));
    EXPECT_EQ(read().state, harvest::PageState::Arrived);
    EXPECT_EQ(read().address, url("/t/hang"));
    EXPECT_EQ(m_completions->count(), before);
}

// While the requested page has not come, the browser still shows the one before: it must never
// be read as the requested page.
TEST_F(WebEngineBrowserTest, NeverHandsOutTheOlderPageWhileTheRequestedOneIsOnItsWay) {
    load("/t/plain");
    m_browser->navigate(url("/t/slow?ms=4000"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_server.requests().contains(QStringLiteral("/t/slow?ms=4000")); },
                                kLoadTimeoutMs));
    const harvest::PageContent waiting = read();
    EXPECT_EQ(waiting.state, harvest::PageState::NotArrived);
    EXPECT_EQ(waiting.bodyText, "");
    EXPECT_TRUE(waiting.links.empty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return read().bodyText == "slow page"; }, kLoadTimeoutMs));
}

TEST_F(WebEngineBrowserTest, ARequestThatIsNeverAnsweredHasNotArrived) {
    m_browser->navigate(url("/t/silent"));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return m_server.requests().contains(QStringLiteral("/t/silent")); }, kLoadTimeoutMs));
    QTest::qWait(500);
    EXPECT_EQ(read().state, harvest::PageState::NotArrived);
    EXPECT_EQ(m_completions->count(), 0);
}

TEST_F(WebEngineBrowserTest, ReportsTheFailureOfALoadThatReplacedOneStillGoing) {
    load("/t/plain");
    m_browser->navigate(url("/t/hang"));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return m_server.requests().contains(QStringLiteral("/t/hang")); }, kLoadTimeoutMs));
    load("/t/drop");
    EXPECT_EQ(read().state, harvest::PageState::LoadFailed);
}

TEST_F(WebEngineBrowserTest, AReadRightAtDocumentCompleteGetsTheNewPage) {
    load("/t/nobody");
    std::string textAtCompletion = "not read";
    QObject::connect(m_browser.get(), &WebEngineBrowser::documentComplete, [&] { textAtCompletion = read().bodyText; });
    load("/t/plain");
    EXPECT_NE(textAtCompletion.find("first line"), std::string::npos) << textAtCompletion;
}

TEST_F(WebEngineBrowserTest, ADroppedConnectionIsAFailedLoadNotTheOlderPage) {
    load("/t/plain");
    load("/t/drop");
    const harvest::PageContent failed = read();
    EXPECT_EQ(failed.state, harvest::PageState::LoadFailed);
    EXPECT_FALSE(failed.problem.empty());
    EXPECT_EQ(failed.bodyText, "");
    EXPECT_TRUE(failed.links.empty());
    load("/t/plain");
    EXPECT_NE(read().bodyText.find("first line"), std::string::npos);
}

TEST_F(WebEngineBrowserTest, AnAddressTheBrowserCannotLoadFailsAtOnce) {
    for (const char* address : {"%C9%EE+not a url", ""}) {
        const qsizetype before = m_completions->count();
        m_browser->navigate(address);
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_completions->count() > before; }, kLoadTimeoutMs)) << address;
        EXPECT_EQ(read().state, harvest::PageState::LoadFailed) << address;
    }
    load("/t/plain");
    EXPECT_EQ(read().address, url("/t/plain"));
}

TEST_F(WebEngineBrowserTest, FollowsTheServersRedirectOfTheRunsRequest) {
    load("/t/redirect");
    EXPECT_EQ(read().state, harvest::PageState::Arrived);
    EXPECT_EQ(read().address, url("/t/plain"));
}

// While the run waits for the page it asked for, the page cannot take it elsewhere: the run
// reads the page it asked for, however the page tries to leave.
TEST_F(WebEngineBrowserTest, APageCannotNavigateItselfAwayFromTheRunsRequest) {
    for (const char* how : {"timeout", "inline", "onload", "meta"}) {
        const std::string path = std::string("/t/selfnav?how=") + how;
        load(path.c_str());
        QTest::qWait(1500);
        const harvest::PageContent page = read();
        EXPECT_EQ(page.state, harvest::PageState::Arrived) << how;
        EXPECT_EQ(page.address, url(path.c_str())) << how;
        // A script that leaves at once stops the page's parsing: what it holds then is all there is.
        EXPECT_TRUE(page.bodyText == "the page asked for" || page.bodyText.empty()) << how << ": " << page.bodyText;
    }
    EXPECT_TRUE(m_server.requests(QStringLiteral("/t/elsewhere")).isEmpty());
}

// A page's dialogs are answered without being shown (no one may be there to click them), and
// told once the page has been read.
TEST_F(WebEngineBrowserTest, AnswersAPagesDialogsWithoutShowingThem) {
    QStringList events;
    m_browser->page()->onEvent([&](const QString& event) { events << event; });
    load("/t/alert");
    EXPECT_NE(read().bodyText.find("after the dialog"), std::string::npos) << read().bodyText;
    EXPECT_EQ(events, QStringList{QStringLiteral("the page's 2 JavaScript dialogs were answered without showing: alert "
                                                 "\"hello\", confirmation \"sure?\" (answered No)")});
}

// A page that shows dialogs in an endless loop keeps its renderer from answering: the read gives
// up, the renderer is ended, and the dialogs are told once, counted, when the next page is asked.
TEST_F(WebEngineBrowserTest, AnEndlessLoopOfDialogsIsToldOnceAndItsRendererEnded) {
    QStringList events;
    m_browser->page()->onEvent([&](const QString& event) { events << event; });
    QStringList ended;
    QObject::connect(m_browser.get(), &WebEngineBrowser::rendererEnded, [&](const QString& event) { ended << event; });
    m_browser->setReadTimeoutMs(2000);
    m_browser->navigate(url("/t/alertloop"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_server.requests(QStringLiteral("/t/alertloop")).size() == 1; }));
    QTest::qWait(500);
    EXPECT_EQ(read().state, harvest::PageState::Unreadable);
    EXPECT_EQ(ended.size(), 1);
    load("/t/plain");
    const harvest::PageContent plain = read();
    EXPECT_EQ(plain.address, url("/t/plain")) << static_cast<int>(plain.state) << " " << plain.problem;
    ASSERT_EQ(events.size(), 1) << events.join(u'\n').toStdString();
    EXPECT_TRUE(events.front().contains(QStringLiteral("alert \"again\" and "))) << events.front().toStdString();
}

// The profile keeps no HTTP cache, so no page a run loads comes from one (a cacheable page is
// fetched again); the cleaner empties the history.
TEST_F(WebEngineBrowserTest, NoPageComesFromACacheAndTheCleanerEmptiesTheHistory) {
    ASSERT_EQ(cachedPageText(), "fetch 1");
    load("/t/plain");
    EXPECT_EQ(cachedPageText(), "fetch 2");
    ASSERT_TRUE(m_browser->page()->history()->canGoBack());
    BrowserCleaner cleaner(*m_browser->page());
    cleaner.clean();
    EXPECT_FALSE(m_browser->page()->history()->canGoBack());
}

TEST_F(WebEngineBrowserTest, CleanerOnAFreshProfileLetsTheFirstLoadThrough) {
    BrowserCleaner cleaner(*m_browser->page());
    cleaner.clean();
    load("/t/plain");
    EXPECT_EQ(read().address, url("/t/plain"));
}

} // namespace
} // namespace tarnwick::shell
