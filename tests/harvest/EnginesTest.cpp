#include <set>
#include <string>

#include <gtest/gtest.h>

#include "harvest/Engines.h"
#include "support/CaseName.h"

namespace tarnwick::harvest {
namespace {

// 深圳 旅游 mail:
const std::string kShenzhenTravelMail = "\xC9\xEE\xDB\xDA \xC2\xC3\xD3\xCE mail:";
const std::string kShenzhenTravelMailEncoded = "%C9%EE%DB%DA+%C2%C3%D3%CE+mail%3A";

struct EncodeCase {
    const char* name;
    std::string input;
    std::string expected;
};

class EncodeQueryTextTest : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(EncodeQueryTextTest, EncodesByteByByte) {
    EXPECT_EQ(encodeQueryText(GetParam().input), GetParam().expected);
    TNMURL encoder;
    encoder.InputString = GetParam().input;
    EXPECT_EQ(encoder.encoded(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Engines, EncodeQueryTextTest,
                         ::testing::Values(EncodeCase{"ChineseKeywordLine", kShenzhenTravelMail,
                                                      kShenzhenTravelMailEncoded},
                                           // 深圳 招聘 QQ： (full-width colon A3 BA)
                                           EncodeCase{"FullWidthColon", "\xC9\xEE\xDB\xDA \xD5\xD0\xC6\xB8 QQ\xA3\xBA",
                                                      "%C9%EE%DB%DA+%D5%D0%C6%B8+QQ%A3%BA"},
                                           EncodeCase{"LettersKeepTheirCase", "AbZz09", "AbZz09"},
                                           EncodeCase{"LineFeedHasALeadingZero", "a\nb", "a%0Ab"},
                                           EncodeCase{"ZeroAndHighestByte", std::string("\0\xFF", 2), "%00%FF"},
                                           EncodeCase{"PercentIsEscapedAgain", "%41", "%2541"},
                                           EncodeCase{"PunctuationIsEscaped", "-_.~*+", "%2D%5F%2E%7E%2A%2B"},
                                           EncodeCase{"BytesNextToLettersAndDigits", "/:@[`{", "%2F%3A%40%5B%60%7B"},
                                           EncodeCase{"SpacesBecomePlus", "  ", "++"}, EncodeCase{"Empty", "", ""}),
                         tarnwick::testing::CaseName());

TEST(Engines, TableHoldsFourDistinctBaseUrlsInSelectorOrder) {
    const auto& table = engines();
    EXPECT_EQ(table[0].id, EngineId::Baidu);
    EXPECT_EQ(table[1].id, EngineId::GoogleHongKong);
    EXPECT_EQ(table[2].id, EngineId::Soso);
    EXPECT_EQ(table[3].id, EngineId::YahooChina);
    std::set<std::string_view> baseUrls;
    for (const Engine& engine : table) {
        baseUrls.insert(engine.baseUrl);
        EXPECT_NE(engine.baseUrl.back(), '/') << engine.baseUrl;
        EXPECT_EQ(engineFor(engine.baseUrl), &engine);
    }
    EXPECT_EQ(baseUrls.size(), 4u);
}

// What each engine asks for, seen through the functions a run calls with the selector text.
struct EngineCase {
    const char* name;
    std::size_t tableIndex;
    std::string startLinePrefixTail; // keyword head + "kw" + page key
    std::string laterLinePrefixTail;
    int initialPageIndex;
    std::string suffixOfIndex0;
    std::string suffixOfIndex1;
    std::string suffixOfIndex10;
    int lastIndexWithinLimit;
};

class EngineTest : public ::testing::TestWithParam<EngineCase> {
protected:
    const Engine& engine() const { return engines()[GetParam().tableIndex]; }
    std::string selector() const { return std::string(engine().baseUrl); }
};

TEST_P(EngineTest, BuildsQueryPrefixForStartAndLaterLines) {
    EXPECT_EQ(buildQueryPrefix(selector(), "kw", KeywordForm::StartLine), selector() + GetParam().startLinePrefixTail);
    EXPECT_EQ(buildQueryPrefix(selector(), "kw", KeywordForm::LaterLine), selector() + GetParam().laterLinePrefixTail);
}

TEST_P(EngineTest, PageValuesArePlainDecimalFollowedByTheTail) {
    EXPECT_EQ(buildPageSuffix(selector(), 0), GetParam().suffixOfIndex0);
    EXPECT_EQ(buildPageSuffix(selector(), 1), GetParam().suffixOfIndex1);
    EXPECT_EQ(buildPageSuffix(selector(), 10), GetParam().suffixOfIndex10);
}

TEST_P(EngineTest, StartLineBeginsAtTheInitialIndex) {
    EXPECT_EQ(initialPageIndex(selector()), GetParam().initialPageIndex);
}

TEST_P(EngineTest, PageLimitIsExceededJustPastTheLastIndex) {
    const int last = GetParam().lastIndexWithinLimit;
    EXPECT_FALSE(pageLimitExceeded(engine(), 0));
    EXPECT_FALSE(pageLimitExceeded(engine(), last));
    EXPECT_TRUE(pageLimitExceeded(engine(), last + 1));
}

const char kGooglePageKey[] = "&hl=zh-CN&lr=lang_zh-CN|lang_zh-TW&newwindow=1&start=";
const char kSosoPageKey[] = "&lr=&sc=web&ch=w.p&filter=1&num=10&gid=&cin=&site=&pg=";

INSTANTIATE_TEST_SUITE_P(
    Engines, EngineTest,
    ::testing::Values(EngineCase{"Baidu", 0, "/baidu?lm=0&si=&rn=10&ie=gb2312&ct=0&word=kw&pn=",
                                 "/baidu?lm=0&si=&rn=10&ie=gb2312&ct=0&word=kw&pn=", 0, "0&cl=3", "10&cl=3", "100&cl=3",
                                 76},
                      EngineCase{"GoogleHongKong", 1, std::string("/search?q=kw") + kGooglePageKey,
                                 std::string("/search?q=kw") + kGooglePageKey, 0, "0&sa=N", "10&sa=N", "100&sa=N", 76},
                      EngineCase{"Soso", 2, std::string("/q?w=kw") + kSosoPageKey,
                                 std::string("/q?w=kw") + kSosoPageKey, 1, "0", "1", "10", 60},
                      EngineCase{"YahooChina", 3, "/s?p=kw&page=", "/s?q=kw&page=", 1, "0", "1", "10", 100}),
    tarnwick::testing::CaseName());

struct SelectorCase {
    const char* name;
    std::string text;
};

class NoEngineTest : public ::testing::TestWithParam<SelectorCase> {};

TEST_P(NoEngineTest, SelectorTextNamesNoEngineAndBuildsNothing) {
    const std::string& text = GetParam().text;
    EXPECT_EQ(engineFor(text), nullptr);
    EXPECT_EQ(buildQueryPrefix(text, "kw", KeywordForm::StartLine), std::nullopt);
    EXPECT_EQ(buildPageSuffix(text, 0), std::nullopt);
    EXPECT_EQ(initialPageIndex(text), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Engines, NoEngineTest,
                         ::testing::Values(SelectorCase{"TrailingSlash", "https://www.baidu.com/"},
                                           SelectorCase{"UpperCaseHost", "https://WWW.BAIDU.COM"},
                                           SelectorCase{"UpperCaseScheme", "HTTPS://www.yahoo.cn"},
                                           SelectorCase{"LeadingSpace", " https://www.soso.com"},
                                           SelectorCase{"HostOnly", "www.google.com.hk"}, SelectorCase{"Empty", ""}),
                         tarnwick::testing::CaseName());

TEST(QueryUrl, BaiduStartLineFirstAndSecondPage) {
    const std::string baidu(engines()[0].baseUrl);
    const auto prefix = buildQueryPrefix(baidu, encodeQueryText(kShenzhenTravelMail), KeywordForm::StartLine);
    ASSERT_TRUE(prefix);
    const std::string expectedHead = baidu + "/baidu?lm=0&si=&rn=10&ie=gb2312&ct=0&word=" + kShenzhenTravelMailEncoded;
    EXPECT_EQ(*prefix + *buildPageSuffix(baidu, 0), expectedHead + "&pn=0&cl=3");
    EXPECT_EQ(*prefix + *buildPageSuffix(baidu, 1), expectedHead + "&pn=10&cl=3");
}

TEST(QueryUrl, EmptyKeywordLeavesTheKeywordOut) {
    const std::string google(engines()[1].baseUrl);
    EXPECT_EQ(buildQueryPrefix(google, encodeQueryText(""), KeywordForm::LaterLine),
              google + "/search?q=" + kGooglePageKey);
}

} // namespace
} // namespace tarnwick::harvest
