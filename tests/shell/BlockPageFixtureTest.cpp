#include <QSignalSpy>
#include <QTest>
#include <QWebEngineProfile>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "BrowserFixture.h"
#include "FixtureServer.h"
#include "harvest/EngineRegistry.h"
#include "shell/browser/BrowserProfile.h"
#include "shell/browser/WebEngineBrowser.h"
#include "support/CaseName.h"
#include "support/TempDir.h"
#include "text/Gbk.h"
#include "text/Lines.h"

// The fixture server's block pages, loaded in the real browser through the engines' hosts, are
// told from its result pages by the engines' block markers; and the stand-ins stop blocking when
// told to, or when the block page's answer link is followed as a person would.
namespace tarnwick::shell {
namespace {

using testing::FixtureServer;

constexpr int kLoadTimeoutMs = 30000;

// One server for the whole program: Chromium reads its host resolver rules once, when the first
// profile is made.
class ServerEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        s_server = new FixtureServer(true);
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", testing::engineResolverFlags(s_server->port()).toUtf8());
    }

    void TearDown() override {
        delete s_server;
        s_server = nullptr;
    }

    static FixtureServer* s_server;
};

FixtureServer* ServerEnvironment::s_server = nullptr;
[[maybe_unused]] ::testing::Environment* const kServerEnvironment =
    ::testing::AddGlobalTestEnvironment(new ServerEnvironment);

class BlockPageFixtureTest : public testing::BrowserFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_server->started());
        ASSERT_TRUE(m_server->setBlocking(true));
        BrowserFixture::SetUp();
    }

    // The address a run asks for the page of index pageIndex of keywordLine (UTF-8).
    std::string queryAddress(const harvest::Engine& engine, const char* keywordLine, int pageIndex) const {
        const std::string keyword = harvest::encodeKeyword(&engine, gbk::fromUtf8(keywordLine));
        return engine.queryPrefix(keyword, harvest::KeywordForm::LaterLine) + engine.pageSuffix(pageIndex);
    }

    // Navigates and waits until the page (after any redirect) has finished loading.
    void load(const std::string& address) { loadAndWait(address, kLoadTimeoutMs); }

    std::optional<harvest::BlockedPage> blockedPage(const harvest::Engine& engine) {
        const harvest::PageContent shown = read();
        return m_registry.blockedPage(&engine, shown.address, text::splitEditorLines(shown.bodyText));
    }

    FixtureServer* const m_server = ServerEnvironment::s_server;
    const harvest::EngineRegistry m_registry;
};

struct BlockCase {
    const char* name;
    const char* engine;       // short name
    const char* blockAddress; // where the block page is shown: the start of its address
    harvest::BlockMatch::Kind kind;
};

void PrintTo(const BlockCase& row, std::ostream* out) {
    *out << row.name;
}

class EngineBlockPageTest : public BlockPageFixtureTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(EngineBlockPageTest, SecondPageIsABlockPageUntilTheServerStopsBlocking) {
    const BlockCase& row = GetParam();
    const harvest::Engine* engine = m_registry.findByShortName(row.engine);
    ASSERT_NE(engine, nullptr);
    const std::string second = queryAddress(*engine, "深圳 k3 n3 block2", 1);

    load(queryAddress(*engine, "深圳 k3 n3 block2", 0));
    EXPECT_FALSE(blockedPage(*engine)) << read().address;

    load(second);
    EXPECT_EQ(read().address.rfind(row.blockAddress, 0), 0u) << read().address;
    const auto blocked = blockedPage(*engine);
    ASSERT_TRUE(blocked) << read().address << "\n" << gbk::toUtf8(read().bodyText);
    EXPECT_EQ(blocked->engine, engine);
    EXPECT_EQ(blocked->match.kind, row.kind) << gbk::toUtf8(blocked->match.marker);

    ASSERT_TRUE(m_server->setBlocking(false));
    load(second);
    // Back at the query's own address (Qt writes Google's "|" as "%7C").
    EXPECT_EQ(read().address.rfind(engine->baseUrl() + "/", 0), 0u) << read().address;
    EXPECT_FALSE(blockedPage(*engine)) << gbk::toUtf8(read().bodyText);
    EXPECT_NE(read().bodyText.find("@mail.example.com"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Engines, EngineBlockPageTest,
    ::testing::Values(BlockCase{"Baidu", "baidu", "https://wappass.baidu.com/static/captcha/tuxing.html?",
                                harvest::BlockMatch::Kind::Address},
                      BlockCase{"GoogleHongKong", "google",
                                "https://www.google.com/sorry/index?continue=", harvest::BlockMatch::Kind::Address},
                      BlockCase{"Sogou", "sogou",
                                "https://www.sogou.com/antispider/?from=", harvest::BlockMatch::Kind::Address},
                      // Bing and 360 Search answer at the query's own address: their page text tells.
                      BlockCase{"BingChina", "bing", "https://cn.bing.com/search?", harvest::BlockMatch::Kind::Heading},
                      BlockCase{"So360", "so360", "https://www.so.com/s?", harvest::BlockMatch::Kind::Heading}),
    tarnwick::testing::CaseName());

struct WordingCase {
    const char* name;
    const char* engine;  // short name
    const char* keyword; // the block page's wording is chosen by the keyword line's word wording<M>
    const char* marker;  // UTF-8
};

class BlockWordingTest : public BlockPageFixtureTest, public ::testing::WithParamInterface<WordingCase> {};

// Block pages served at the query's own address, saying only one of the engines' wordings seen
// on the real web (a verification input's placeholder is no page text).
TEST_P(BlockWordingTest, EachWordingIsABlockPage) {
    const WordingCase& row = GetParam();
    const harvest::Engine* engine = m_registry.findByShortName(row.engine);
    ASSERT_NE(engine, nullptr);
    const std::string address = queryAddress(*engine, row.keyword, 0);
    load(address);
    EXPECT_EQ(read().address, address);
    const auto blocked = blockedPage(*engine);
    ASSERT_TRUE(blocked) << gbk::toUtf8(read().bodyText);
    EXPECT_EQ(blocked->match.kind, harvest::BlockMatch::Kind::Text);
    EXPECT_EQ(gbk::toUtf8(blocked->match.marker), row.marker);
}

INSTANTIATE_TEST_SUITE_P(
    Wordings, BlockWordingTest,
    ::testing::Values(WordingCase{"BingChinaChallenge", "bing", "k5 block1 wording1", "请解决以下挑战以继续"},
                      WordingCase{"BingChinaPuzzle", "bing", "k5 block1 wording2", "请解决以下难题以继续"},
                      WordingCase{"BingChinaVerification", "bing", "k5 block1 wording3", "请完成下列验证后继续"},
                      WordingCase{"SogouTooFrequent", "sogou", "k5 block1 wording1", "您的访问过于频繁"},
                      WordingCase{"SogouUnusualRequests", "sogou", "k5 block1 wording2",
                                  "我们的系统检测到您网络中存在异常访问请求"}),
    tarnwick::testing::CaseName());

TEST_F(BlockPageFixtureTest, AnsweringTheChallengeInTheBrowserReturnsToTheBlockedPage) {
    const harvest::Engine* baidu = m_registry.findByShortName("baidu");
    const std::string blockedAddress = queryAddress(*baidu, "k4 block1", 0);
    load(blockedAddress);
    ASSERT_TRUE(blockedPage(*baidu));

    std::string answer;
    for (const std::string& link : read().links) {
        if (link.find("/t/solve?") != std::string::npos) {
            answer = link;
        }
    }
    ASSERT_FALSE(answer.empty());
    load(answer);
    EXPECT_EQ(read().address, blockedAddress);
    EXPECT_FALSE(blockedPage(*baidu));
    EXPECT_NE(read().bodyText.find("k4v0@mail.example.com"), std::string::npos);
}

} // namespace
} // namespace tarnwick::shell
