#include <QDirIterator>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <gtest/gtest.h>
#include <memory>

#include "FixtureServer.h"
#include "shell/QtText.h"
#include "shell/browser/BrowserCleaner.h"
#include "shell/browser/BrowserProfile.h"
#include "shell/browser/WebEngineBrowser.h"
#include "support/TempDir.h"
#include "text/Error.h"
#include "text/Gbk.h"

namespace tarnwick::shell {
namespace {

using testing::FixtureServer;

constexpr int kLoadTimeoutMs = 20000;

// The disk cache's entry files ("<hash>_0" and the like; the index files do not count).
int cacheEntryFiles(const QString& cacheFolder) {
    int count = 0;
    QDirIterator files(cacheFolder, {QStringLiteral("*_?")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        files.next();
        ++count;
    }
    return count;
}

class WebEngineBrowserTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_server.started());
        m_profile = createBrowserProfile(QString::fromStdString(m_dataFolder.path()), nullptr);
        m_browser = std::make_unique<WebEngineBrowser>(m_profile);
        m_completions = std::make_unique<QSignalSpy>(m_browser.get(), &WebEngineBrowser::documentComplete);
    }

    void TearDown() override {
        m_completions.reset();
        m_browser.reset();
        delete m_profile;
    }

    std::string url(const char* path) const { return toGbk(m_server.url(QLatin1String(path))); }

    // Navigates and waits for the document-complete event of that load.
    void load(const char* path) {
        const qsizetype before = m_completions->count();
        m_browser->navigate(url(path));
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_completions->count() > before; }, kLoadTimeoutMs)) << path;
    }

    std::string cachedPageText() {
        load("/t/cached");
        return m_browser->bodyText();
    }

    FixtureServer m_server{false};
    testing::TempDir m_dataFolder;
    QWebEngineProfile* m_profile = nullptr;
    std::unique_ptr<WebEngineBrowser> m_browser;
    std::unique_ptr<QSignalSpy> m_completions;
};

TEST_F(WebEngineBrowserTest, HoldsNoDocumentBeforeTheFirstLoad) {
    EXPECT_FALSE(m_browser->hasDocument());
    EXPECT_EQ(m_browser->pageAddress(), "");
}

TEST_F(WebEngineBrowserTest, ReadsTheRenderedBodyTextLinksAndAddressInGbk) {
    load("/t/plain");
    EXPECT_TRUE(m_browser->hasDocument());
    // "深圳 first line", "second 한 line" (Hangul has no GBK code: "?")
    const std::string expectedText = gbk::fromUtf8("\xE6\xB7\xB1\xE5\x9C\xB3 first line\n\nsecond ? line\n\na b");
    EXPECT_EQ(m_browser->bodyText(), expectedText);
    EXPECT_EQ(m_browser->pageAddress(), url("/t/plain"));
    const std::vector<std::string> expectedLinks{url("/t/a?x=1"), "http://b.example.net/", url("/t/area")};
    EXPECT_EQ(m_browser->links(), expectedLinks);
}

TEST_F(WebEngineBrowserTest, RaisesDocumentCompleteOncePerLoad) {
    load("/t/plain");
    load("/t/nobody");
    EXPECT_EQ(m_completions->count(), 2);
    EXPECT_EQ(m_browser->pageAddress(), url("/t/nobody"));
}

TEST_F(WebEngineBrowserTest, GivesEmptyTextForAPageWithoutBody) {
    load("/t/nobody");
    EXPECT_EQ(m_browser->bodyText(), "");
}

TEST_F(WebEngineBrowserTest, ReadsAPageThatNeverFinishesLoading) {
    load("/t/plain");
    const qsizetype before = m_completions->count();
    m_browser->navigate(url("/t/hang"));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return m_server.requests().contains(QStringLiteral("/t/hang")); }, kLoadTimeoutMs));
    // The run reads the page after its eleventh tick whatever state it is in: a read asks the
    // browser about the document it holds then, never handing out the previous page's snapshot.
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_browser->bodyText() == "partial text"; }, kLoadTimeoutMs));
    EXPECT_EQ(m_browser->pageAddress(), url("/t/hang"));
    EXPECT_EQ(m_completions->count(), before);
}

TEST_F(WebEngineBrowserTest, HoldsADocumentOnceAFirstPageThatNeverFinishesHasArrived) {
    m_browser->navigate(url("/t/hang"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_browser->hasDocument(); }, kLoadTimeoutMs));
    EXPECT_EQ(m_browser->bodyText(), "partial text");
    EXPECT_EQ(m_completions->count(), 0);
}

TEST_F(WebEngineBrowserTest, ReportsTheFailureOfALoadThatReplacedOneStillGoing) {
    load("/t/plain");
    m_browser->navigate(url("/t/hang"));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return m_server.requests().contains(QStringLiteral("/t/hang")); }, kLoadTimeoutMs));
    load("/t/drop");
    EXPECT_EQ(m_browser->bodyText(), "");
}

TEST_F(WebEngineBrowserTest, AReadRightAtDocumentCompleteGetsTheNewPage) {
    load("/t/nobody");
    std::string textAtCompletion = "not read";
    QObject::connect(m_browser.get(), &WebEngineBrowser::documentComplete,
                     [&] { textAtCompletion = m_browser->bodyText(); });
    load("/t/plain");
    EXPECT_NE(textAtCompletion.find("first line"), std::string::npos) << textAtCompletion;
}

TEST_F(WebEngineBrowserTest, CompletesALoadWhoseConnectionWasDropped) {
    load("/t/plain");
    load("/t/drop");
    EXPECT_EQ(m_browser->bodyText(), "");
    EXPECT_TRUE(m_browser->links().empty());
    load("/t/plain");
    EXPECT_NE(m_browser->bodyText().find("first line"), std::string::npos);
}

TEST_F(WebEngineBrowserTest, NavigateIgnoresAnAddressItCannotLoad) {
    m_browser->navigate("%C9%EE+not a url");
    m_browser->navigate("");
    load("/t/plain");
    EXPECT_EQ(m_browser->pageAddress(), url("/t/plain"));
}

TEST_F(WebEngineBrowserTest, CleanerEmptiesHistoryAndCacheBeforeTheNextLoad) {
    ASSERT_EQ(cachedPageText(), "fetch 1");
    load("/t/plain");
    ASSERT_EQ(cachedPageText(), "fetch 1") << "the second load should come from the cache";
    ASSERT_TRUE(m_browser->page()->history()->canGoBack());

    const QString cacheFolder = browserCacheFolder(QString::fromStdString(m_dataFolder.path()));
    ASSERT_GT(cacheEntryFiles(cacheFolder), 0);
    BrowserCleaner cleaner(*m_browser->page(), cacheFolder);
    cleaner.N3Click();

    // The removal runs in the background; the operation returns only once it is done.
    EXPECT_EQ(cacheEntryFiles(cacheFolder), 0);
    EXPECT_FALSE(m_browser->page()->history()->canGoBack());
    EXPECT_EQ(cachedPageText(), "fetch 2");
}

TEST_F(WebEngineBrowserTest, CleanerOnAFreshProfileLetsTheFirstLoadThrough) {
    BrowserCleaner cleaner(*m_browser->page(), browserCacheFolder(QString::fromStdString(m_dataFolder.path())));
    cleaner.N3Click();
    load("/t/plain");
    EXPECT_EQ(m_browser->pageAddress(), url("/t/plain"));
}

} // namespace
} // namespace tarnwick::shell
