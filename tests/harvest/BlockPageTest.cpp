#include <string>

#include <gtest/gtest.h>

#include "harvest/EngineRegistry.h"
#include "support/CaseName.h"
#include "text/Gbk.h"
#include "text/Lines.h"

// Block pages (captchas, "unusual traffic" notices) told from result pages.
namespace tarnwick::harvest {
namespace {

using Kind = BlockMatch::Kind;

struct BlockCase {
    const char* name;
    const char* namedEngine; // the short name of the engine the selector names; "" for none
    const char* address;
    const char* utf8Text;
    const char* blockedBy; // the short name of the engine whose markers it meets; "" for none
    Kind kind;
};

class BlockPageTest : public ::testing::TestWithParam<BlockCase> {};

TEST_P(BlockPageTest, RecognisesBlockPagesOnly) {
    const BlockCase& row = GetParam();
    const EngineRegistry registry;
    const Engine* named = registry.findByShortName(row.namedEngine);
    const auto lines = text::splitLines(gbk::fromUtf8(row.utf8Text));
    const auto blocked = registry.blockedPage(named, row.address, lines);
    if (std::string(row.blockedBy).empty()) {
        EXPECT_FALSE(blocked) << "taken for a block page of " << blocked->engine->shortName() << " by "
                              << gbk::toUtf8(blocked->match.marker);
        return;
    }
    ASSERT_TRUE(blocked);
    EXPECT_EQ(blocked->engine->shortName(), row.blockedBy);
    EXPECT_EQ(blocked->match.kind, row.kind) << gbk::toUtf8(blocked->match.marker);
}

// The page text of Baidu's verification page, and of a Sogou result page on captchas.
const char* const kBaiduVerification = "百度安全验证\r\n网络不给力，请稍后重试\r\n返回首页\r\n问题反馈";
const char* const kSogouResultsAboutCaptchas = "网页 微信 知乎 图片 视频\r\n"
                                               "短信验证码平台 - 注册时请输入验证码，收不到验证码怎么办\r\n"
                                               "百度安全验证 怎么关闭 - 经验分享\r\n"
                                               "我们的系统检测到异常 - 论坛\r\n"
                                               "相关搜索\r\n"
                                               "图片验证码\r\n"
                                               "上一页 1 2 3 下一页";

INSTANTIATE_TEST_SUITE_P(
    Markers, BlockPageTest,
    ::testing::Values(
        BlockCase{
            "BaiduCaptchaAddress", "baidu",
            "https://wappass.baidu.com/static/captcha/tuxing.html?&logid=1&ak=x&backurl=https%3A%2F%2Fwww.baidu.com",
            kBaiduVerification, "baidu", Kind::Address},
        BlockCase{"BaiduHeadingAtTheSearchAddress", "baidu", "https://www.baidu.com/s?wd=a", kBaiduVerification,
                  "baidu", Kind::Heading},
        BlockCase{"BaiduSentenceInALine", "baidu", "https://www.baidu.com/s?wd=a", "  请完成下方验证后继续操作。",
                  "baidu", Kind::Text},
        BlockCase{"GoogleSorryOnTheMainHost", "google",
                  "https://www.google.com/sorry/index?continue=https://www.google.com.hk/", "About this page", "google",
                  Kind::Address},
        BlockCase{"GoogleSorryOnTheHongKongHost", "google", "https://ipv4.google.com.hk/sorry/index", "", "google",
                  Kind::Address},
        BlockCase{"GoogleUnusualTrafficSentence", "google", "https://www.google.com.hk/search?q=a",
                  "About this page\r\nOur systems have detected unusual traffic from your computer network. This page "
                  "checks to see if it's really you sending the requests.",
                  "google", Kind::Text},
        BlockCase{"SogouAntispider", "sogou", "https://www.sogou.com/antispider/?from=%2Fweb%3Fquery%3Da", "", "sogou",
                  Kind::Address},
        BlockCase{"SogouCaptchaHeading", "sogou", "https://www.sogou.com/web?query=a",
                  "搜狗搜索\r\n 请输入验证码 \r\n提交", "sogou", Kind::Heading},
        BlockCase{"BingChallengeAddress", "bing", "https://cn.bing.com/turing/captcha/challenge?q=a", "", "bing",
                  Kind::Address},
        BlockCase{"BingChallengeAtTheSearchAddress", "bing", "https://cn.bing.com/search?q=a",
                  "One last step\r\nPlease solve the challenge below to continue.", "bing", Kind::Heading},
        BlockCase{"So360Heading", "so360", "https://www.so.com/s?q=a", "访问异常\r\n请输入验证码", "so360",
                  Kind::Heading},
        BlockCase{"HostInCapitalsAndWithPort", "baidu", "https://WAPPASS.Baidu.COM:443/static/captcha/tuxing.html", "",
                  "baidu", Kind::Address},
        BlockCase{"SogouTooFrequent2017", "sogou", "https://www.sogou.com/web?query=a",
                  "用户您好，您的访问过于频繁，为确认本次访问为正常用户行为，需要您协助验证。", "sogou", Kind::Text},
        BlockCase{"SogouUnusualRequests2021", "sogou", "https://www.sogou.com/web?query=a",
                  "用户您好，我们的系统检测到您网络中存在异常访问请求。", "sogou", Kind::Text},
        BlockCase{"BingChinaChallenge", "bing", "https://cn.bing.com/search?q=a", "请解决以下挑战以继续", "bing",
                  Kind::Text},
        BlockCase{"BingChinaPuzzle", "bing", "https://cn.bing.com/search?q=a", "  请解决以下难题以继续。", "bing",
                  Kind::Text},
        BlockCase{"BingChinaVerification", "bing", "https://cn.bing.com/search?q=a", "请完成下列验证后继续", "bing",
                  Kind::Text},
        // Each engine's pages are judged by its own markers: another engine's never stop it.
        BlockCase{"BlockPageOfAnotherEngine", "bing", "https://wappass.baidu.com/static/captcha/tuxing.html", "", "",
                  Kind::Address},
        BlockCase{"NoEngineNamed", "", "https://www.sogou.com/antispider/", "", "", Kind::Address},
        // Ordinary pages.
        BlockCase{"ResultSnippetsMentioningCaptchas", "sogou", "https://www.sogou.com/web?query=a",
                  kSogouResultsAboutCaptchas, "", Kind::Text},
        BlockCase{"RelatedSearchNamedAfterCaptchas", "baidu", "https://www.baidu.com/s?wd=a",
                  "相关搜索\r\n验证码\r\n下一页>", "", Kind::Text},
        BlockCase{"UnusualTrafficInASnippet", "google", "https://www.google.com.hk/search?q=a",
                  "The firewall logs unusual traffic from the office network\r\n©2010 Google", "", Kind::Text},
        BlockCase{"MarkerWordsInTheQuery", "sogou", "https://www.sogou.com/web?query=antispider+wappass.baidu.com%2Fx",
                  "results", "", Kind::Text},
        BlockCase{"SorryPathOnAnotherSite", "google", "https://www.example.com/sorry/", "", "", Kind::Text},
        BlockCase{"HostEndingInAnEngineNameOnly", "google", "https://notgoogle.com/sorry/", "", "", Kind::Text},
        BlockCase{"CaptchaPathOnlyUnderTheEnginesHost", "bing", "https://www.example.com/turing/captcha/challenge", "",
                  "", Kind::Text},
        BlockCase{"NothingLoaded", "baidu", "", "", "", Kind::Text}),
    tarnwick::testing::CaseName());

// A user's engine with broad markers stops neither a built-in engine nor is its page taken for a
// built-in engine's block page.
TEST(BlockPageOwnMarkersTest, AUsersBroadMarkersStopOnlyItsOwnEngine) {
    EngineRegistry registry;
    registry.applyUserFile("engines.json", R"({"engines": [{"name": "mine", "base_url": "https://search.example.com",
        "keyword_head": "/find?q=", "page_key": "&page=", "max_pages": 3, "next_page": {"texts": ["next"]},
        "block": {"addresses": ["com/"], "texts": ["联系人"]}}]})");
    ASSERT_TRUE(registry.problems().empty()) << registry.problems().front();
    const auto baiduPage = text::splitLines(gbk::fromUtf8("深圳旅游\r\n联系人：王先生\r\n下一页 >"));
    EXPECT_FALSE(registry.blockedPage(registry.findByShortName("baidu"), "https://www.baidu.com/s?wd=a", baiduPage));
    EXPECT_FALSE(
        registry.blockedPage(registry.findByShortName("sogou"), "https://www.sogou.com/web?query=a", baiduPage));

    const auto minePage = text::splitLines(gbk::fromUtf8("请输入验证码"));
    EXPECT_FALSE(
        registry.blockedPage(registry.findByShortName("mine"), "https://search.example.org/find?q=a", minePage));
    const auto ownBlock =
        registry.blockedPage(registry.findByShortName("mine"), "https://search.example.com/find?q=a", minePage);
    ASSERT_TRUE(ownBlock);
    EXPECT_EQ(ownBlock->engine->shortName(), "mine");
}

struct AddressCase {
    const char* name;
    const char* marker;
    const char* address;
    bool matches;
};

class AddressMarkerTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(AddressMarkerTest, HostSuffixAndPathPrefix) {
    EXPECT_EQ(addressMatches(GetParam().marker, GetParam().address), GetParam().matches);
}

INSTANTIATE_TEST_SUITE_P(
    Markers, AddressMarkerTest,
    ::testing::Values(AddressCase{"ExactHost", "so.com/antispider", "https://so.com/antispider", true},
                      AddressCase{"SubdomainHost", "so.com/antispider", "https://www.so.com/antispider/x", true},
                      AddressCase{"LabelNotWhole", "so.com/antispider", "https://www.alsoso.com/antispider", false},
                      AddressCase{"PathPrefixOnly", "so.com/antispider", "https://www.so.com/x/antispider", false},
                      AddressCase{"PathCaseCounts", "so.com/antispider", "https://www.so.com/AntiSpider", false},
                      AddressCase{"AnyPath", "wappass.baidu.com/", "https://wappass.baidu.com", true},
                      AddressCase{"FragmentIsNoPath", "so.com/antispider", "https://www.so.com/#/antispider", false},
                      AddressCase{"NoScheme", "so.com/antispider", "www.so.com/antispider", false},
                      AddressCase{"MarkerWithoutPath", "so.com", "https://www.so.com/", false},
                      AddressCase{"MarkerWithoutHost", "/antispider", "https://www.so.com/antispider", false}),
    tarnwick::testing::CaseName());

} // namespace
} // namespace tarnwick::harvest
