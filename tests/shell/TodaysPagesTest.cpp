#include <QFile>
#include <QTest>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "HarvestFixture.h"
#include "support/CaseName.h"

// Harvests of the result pages engines serve today, end to end: the fixture server's pages have
// their shapes (today's pagers, results that name their sites in attributes, parameters and
// redirects, chrome links beside them, block pages in Chinese, an empty answer), and so do the
// saved pages "tarnwick-cli page" reads.
namespace tarnwick::shell {
namespace {

using testing::HarvestRunner;
using testing::Lines;

class TodaysPagesTest : public testing::HarvestFixture {
protected:
    // The requests of the result sites themselves: a run never loads one.
    QStringList siteRequests() { return m_server.requests(QStringLiteral("/shop")); }
};

TEST_F(TodaysPagesTest, BaiduRunWalksTodaysPagerToItsLastPage) {
    HarvestRunner harvest = runner();
    TARNWICK_SKIP_UNLESS_IT_CAN_RUN(harvest);
    runToEnd(harvest, options("k1 n3 today\nk2\n", "baidu", "email")
                          << QStringLiteral("--start") << QStringLiteral("0"));
    const QString head = QStringLiteral("/baidu?lm=0&si=&rn=10&ie=gb2312&ct=0&word=");
    EXPECT_EQ(
        engineRequests(),
        (QStringList{head + QStringLiteral("k1+n3+today&pn=0&cl=3"), head + QStringLiteral("k1+n3+today&pn=10&cl=3"),
                     head + QStringLiteral("k1+n3+today&pn=20&cl=3"), head + QStringLiteral("k2&pn=0&cl=3")}));
    EXPECT_EQ(resultLines(), (Lines{"k1v0@mail.example.com", "k1v10@mail.example.com", "k1v20@mail.example.com",
                                    "k2v0@mail.example.com"}));
}

struct SitesCase {
    const char* name;
    const char* engine;
    const char* words;           // besides k1 n2
    std::vector<int> pageValues; // of the line's two pages
    bool redirects;              // whether the sites are known only by the engine's redirects
};

class ResultSitesTest : public TodaysPagesTest, public ::testing::WithParamInterface<SitesCase> {};

// Each page lists three results, the third naming the first one's site again, among chrome links
// (the engine's other sites, snapshots, promotions, footers): the run yields each page's two sites,
// in page order, and loads none of them.
TEST_P(ResultSitesTest, YieldsExactlyTheSitesOfTheResults) {
    const SitesCase& row = GetParam();
    HarvestRunner harvest = runner();
    TARNWICK_SKIP_UNLESS_IT_CAN_RUN(harvest);
    runToEnd(harvest, options(std::string("k1 n2 ") + row.words + "\n", row.engine, "http")
                          << QStringLiteral("--start") << QStringLiteral("0"));
    Lines expected;
    for (const int value : row.pageValues) {
        for (const int result : {1, 2}) {
            expected.push_back("https://site-k1-v" + std::to_string(value) + "-r" + std::to_string(result) +
                               ".example.net/shop?id=" + std::to_string(result));
        }
    }
    EXPECT_EQ(resultLines(), expected) << harvest.errorOutput().toStdString();
    EXPECT_EQ(m_server.requests(QStringLiteral("/link")).isEmpty(), !row.redirects);
    EXPECT_TRUE(siteRequests().isEmpty()) << siteRequests().join(u' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, ResultSitesTest,
                         ::testing::Values(SitesCase{"BaiduBlocksWithMu", "baidu", "", {0, 10}, false},
                                           SitesCase{"BaiduBlocksWithoutMu", "baidu", "nomu", {0, 10}, true},
                                           SitesCase{"BingChina", "bing", "", {1, 11}, false},
                                           SitesCase{"Sogou", "sogou", "", {1, 2}, false},
                                           SitesCase{"SogouWithoutItsHiddenAddresses", "sogou", "nosech", {1, 2}, true},
                                           SitesCase{"So360", "so360", "", {1, 2}, false}),
                         testing::CaseName());

TEST_F(TodaysPagesTest, BingChinasChallengeInChineseStopsTheRun) {
    HarvestRunner harvest = runner();
    TARNWICK_SKIP_UNLESS_IT_CAN_RUN(harvest);
    harvest.start(options("k1 block1 wording1\n", "bing", "email") << QStringLiteral("--start") << QStringLiteral("0"));
    ASSERT_TRUE(harvest.finish()) << harvest.errorOutput().toStdString();
    EXPECT_EQ(harvest.exitCode(), 3) << harvest.errorOutput().toStdString();
    EXPECT_TRUE(harvest.errorOutput().contains(QStringLiteral("Bing China answered with its block page")))
        << harvest.errorOutput().toStdString();
    EXPECT_EQ(resultLines(), Lines{});
}

// 360 Search answers clients it does not know with an empty page: no last page of results, but a
// failed load, asked for again; after three the run stops on that line.
TEST_F(TodaysPagesTest, AnEmptyAnswerIsAFailedLoadAndNotTheLastPage) {
    HarvestRunner harvest = runner();
    TARNWICK_SKIP_UNLESS_IT_CAN_RUN(harvest);
    harvest.start(options("k1\nk2 empty\nk3\n", "so360", "email") << QStringLiteral("--start") << QStringLiteral("0"));
    ASSERT_TRUE(harvest.finish()) << harvest.errorOutput().toStdString();
    EXPECT_EQ(harvest.exitCode(), 4) << harvest.errorOutput().toStdString();
    EXPECT_EQ(engineRequests(),
              (QStringList{QStringLiteral("/s?q=k1&pn=1"), QStringLiteral("/s?q=k2+empty&pn=1"),
                           QStringLiteral("/s?q=k2+empty&pn=1"), QStringLiteral("/s?q=k2+empty&pn=1")}));
    EXPECT_EQ(resultLines(), Lines{"k1v1@mail.example.com"});
    EXPECT_EQ(checkpointLines(), (Lines{"https://www.so.com", "1", "qcno", "1", "eml"}));
}

// k2's first page runs a script that never ends, which keeps the renderer from answering: the read
// is no empty page but a failed load, the renderer is ended, and the page asked for again is read
// by a new one. Every row is harvested.
TEST_F(TodaysPagesTest, APageThatKeepsTheRendererBusyIsAskedForAgainInANewRenderer) {
    HarvestRunner harvest = runner();
    TARNWICK_SKIP_UNLESS_IT_CAN_RUN(harvest);
    runToEnd(harvest, options("k1\nk2 renderstuck\nk3\n", "baidu", "email")
                          << QStringLiteral("--start") << QStringLiteral("0"));
    EXPECT_EQ(resultLines(), (Lines{"k1v0@mail.example.com", "k2v0@mail.example.com", "k3v0@mail.example.com"}));
    EXPECT_EQ(m_server.requests(QStringLiteral("/baidu?lm=0&si=&rn=10&ie=gb2312&ct=0&word=k2")).size(), 2)
        << harvest.errorOutput().toStdString();
    EXPECT_TRUE(harvest.errorOutput().contains(QStringLiteral("renderer"))) << harvest.errorOutput().toStdString();
}

// "tarnwick-cli page" on saved pages shaped like today's: what a run would make of each.
struct PageCase {
    const char* name;
    const char* engine;
    const char* file;
    std::optional<std::string> blockMarker; // the marker met, when the page is a block page
    std::optional<std::string> nextSign;    // the sign of a further page, when there is one
    Lines webAddresses;                     // "address (found by)"
    bool empty = false;
};

class PageCommandTest : public TodaysPagesTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(PageCommandTest, ReportsWhatARunWouldDo) {
    const PageCase& row = GetParam();
    HarvestRunner page = runner();
    page.startProgram(QStringLiteral(TARNWICK_CLI_PATH),
                      {QStringLiteral("page"), QStringLiteral("--engine"), QLatin1String(row.engine),
                       QStringLiteral("--kind"), QStringLiteral("http"), QStringLiteral("--format"),
                       QStringLiteral("jsonl"), QStringLiteral("--state-dir"), QString::fromStdString(m_stateDir),
                       QStringLiteral(TARNWICK_PAGES_DIR "/") + QLatin1String(row.file)});
    ASSERT_TRUE(page.finish()) << page.errorOutput().toStdString();
    ASSERT_EQ(page.exitCode(), 0) << page.errorOutput().toStdString();
    std::optional<std::string> blockMarker;
    std::optional<std::string> nextSign;
    bool empty = false;
    Lines webAddresses;
    for (const std::string& line : text::splitLines(page.process().readAllStandardOutput().toStdString())) {
        const auto object = nlohmann::json::parse(line);
        const std::string verdict = object.value("verdict", "");
        if (verdict == "empty") {
            empty = object.at("empty").get<bool>();
        } else if (verdict == "block" && object.at("blocked").get<bool>()) {
            blockMarker = object.at("marker").get<std::string>();
        } else if (verdict == "next_page" && object.at("follows").get<bool>()) {
            nextSign = object.at("sign").get<std::string>();
        } else if (object.contains("kind")) {
            webAddresses.push_back(object.at("value").get<std::string>() + " (" +
                                   object.at("found_by").get<std::string>() + ")");
        }
    }
    EXPECT_EQ(empty, row.empty);
    EXPECT_EQ(blockMarker, row.blockMarker);
    EXPECT_EQ(nextSign, row.nextSign);
    EXPECT_EQ(webAddresses, row.webAddresses);
    EXPECT_TRUE(siteRequests().isEmpty());
}

const char* const kSiteA = "https://www.jiudian.example.net/shenzhen?id=1";
const char* const kSiteB = "https://travel.example.net/sz/";

std::string foundBy(const char* address, const char* how) {
    return std::string(address) + " (" + how + ")";
}

INSTANTIATE_TEST_SUITE_P(
    SavedPages, PageCommandTest,
    ::testing::Values(
        PageCase{"BaiduToday",
                 "baidu",
                 "baidu-today.html",
                 std::nullopt,
                 "link",
                 {foundBy(kSiteA, "attribute"), foundBy(kSiteB, "attribute")}},
        PageCase{"BaiduOlderLastPage",
                 "baidu",
                 "baidu-older.html",
                 std::nullopt,
                 std::nullopt,
                 {foundBy("http://hotel.example.net/", "redirect")}},
        PageCase{"BaiduVerification", "baidu", "baidu-verification.html", "百度安全验证", std::nullopt, {}},
        PageCase{"Sogou",
                 "sogou",
                 "sogou.html",
                 std::nullopt,
                 "text",
                 {foundBy(kSiteA, "attribute"), foundBy(kSiteB, "attribute")}},
        PageCase{"BingChina",
                 "bing",
                 "bing.html",
                 std::nullopt,
                 "link",
                 {foundBy(kSiteA, "parameter"), foundBy(kSiteB, "parameter")}},
        PageCase{"BingChinaChallenge", "bing", "bing-challenge.html", "请解决以下难题以继续", std::nullopt, {}},
        PageCase{"So360",
                 "so360",
                 "so360.html",
                 std::nullopt,
                 "text",
                 {foundBy(kSiteA, "attribute"), foundBy(kSiteB, "attribute")}},
        PageCase{"So360EmptyAnswer", "so360", "so360-empty.html", std::nullopt, std::nullopt, {}, true}),
    testing::CaseName());

} // namespace
} // namespace tarnwick::shell
