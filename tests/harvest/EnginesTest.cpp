/*
 * Tests the engines behind query URLs: byte-wise percent-encoding in encodeQueryText, the classic
 * engine table, and the registry's order and lookups by base URL and short name. Each classic
 * engine is reached the way a run reaches it, through the registry and the selector text. The
 * tests then check its query prefixes, page suffixes, initial page index and page limit. Near-miss
 * selector texts must find no engine.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "harvest/ClassicEngines.h"
#include "harvest/EngineRegistry.h"
#include "support/CaseName.h"

namespace tarnwick::harvest {
namespace {

// 深圳 旅游 mail:
const std::string kShenzhenTravelMail = "\xC9\xEE\xDB\xDA \xC2\xC3\xD3\xCE mail:";
// The GBK bytes above with every byte outside the letters and digits written as %XX in upper-case
// hex and each space as '+'. For example ':' (0x3A) becomes %3A.
const std::string kShenzhenTravelMailEncoded = "%C9%EE%DB%DA+%C2%C3%D3%CE+mail%3A";

struct EncodeCase {
    const char* name;
    std::string input;
    std::string expected;
};

class EncodeQueryTextTest : public ::testing::TestWithParam<EncodeCase> {};

// encodeQueryText works on bytes, so the input is GBK, or any bytes, with no charset conversion.
TEST_P(EncodeQueryTextTest, EncodesByteByByte) {
    EXPECT_EQ(encodeQueryText(GetParam().input), GetParam().expected);
}

// Only ASCII letters and digits pass through, with their case kept. Every other byte, including -
// _ . ~ *, becomes two hex digits, so "\n" is %0A. A '%' is escaped again ("%41" becomes "%2541")
// rather than decoded. The characters in "/:@[`{" lie just outside the digit and letter ranges.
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

// find must return the address of the table entry itself, so the registry refers to the table's
// engines. Every base URL must lack a trailing slash, since NoEngineTest shows a slash makes the
// text match nothing.
TEST(Engines, TableHoldsFourDistinctBaseUrlsInSelectorOrder) {
    const auto& table = classicEngines();
    EXPECT_EQ(table[0].id(), EngineId::Baidu);
    EXPECT_EQ(table[1].id(), EngineId::GoogleHongKong);
    EXPECT_EQ(table[2].id(), EngineId::Soso);
    EXPECT_EQ(table[3].id(), EngineId::YahooChina);
    const EngineRegistry registry;
    std::set<std::string_view> baseUrls;
    for (const Engine& engine : table) {
        baseUrls.insert(engine.baseUrl());
        EXPECT_NE(engine.baseUrl().back(), '/') << engine.baseUrl();
        EXPECT_EQ(registry.find(engine.baseUrl()), &engine);
    }
    // Four entries in the set means no two classic engines share a base URL.
    EXPECT_EQ(baseUrls.size(), 4u);
}

// Every engine must round-trip through both lookups, so base URLs and short names are each unique
// across the seven.
TEST(Engines, RegistryListsTheClassicFourThenTheBuiltInFileInSelectorOrder) {
    const EngineRegistry registry;
    EXPECT_TRUE(registry.problems().empty()) << registry.problems().front();
    std::vector<std::string> baseUrls;
    std::vector<std::string> shortNames;
    for (const Engine* engine : registry.engines()) {
        baseUrls.push_back(engine->baseUrl());
        shortNames.push_back(engine->shortName());
        EXPECT_EQ(registry.find(engine->baseUrl()), engine);
        EXPECT_EQ(registry.findByShortName(engine->shortName()), engine);
    }
    EXPECT_EQ(baseUrls, (std::vector<std::string>{"https://www.baidu.com", "https://www.google.com.hk",
                                                  "https://www.soso.com", "https://www.yahoo.cn", "https://cn.bing.com",
                                                  "https://www.sogou.com", "https://www.so.com"}));
    EXPECT_EQ(shortNames, (std::vector<std::string>{"baidu", "google", "soso", "yahoo", "bing", "sogou", "so360"}));
}

// What each engine asks for, seen through the functions a run calls with the selector text.
struct EngineCase {
    const char* name;
    std::size_t tableIndex;
    std::string startLinePrefixTail; // keyword head + "kw" + page key
    // The prefix for later lines. Only YahooChina differs, using q= where its start line uses p=.
    std::string laterLinePrefixTail;
    int initialPageIndex;
    std::string suffixOfIndex0;
    std::string suffixOfIndex1;
    // The suffix for index 10. With a step of 10 and a tail, Baidu gives "100&cl=3".
    std::string suffixOfIndex10;
    // The highest index still within the engine's page limit. The next index must exceed the
    // limit.
    int lastIndexWithinLimit;
};

// The engine as a run finds it: by the selector text.
class EngineTest : public ::testing::TestWithParam<EngineCase> {
protected:
    // The selector is the table entry's base URL, but engine() resolves it through the registry.
    // It falls back to table[0] after a failed EXPECT, so a missing engine fails the test instead
    // of dereferencing null.
    std::string selector() const { return classicEngines()[GetParam().tableIndex].baseUrl(); }
    const Engine& engine() const {
        const Engine* found = m_registry.find(selector());
        EXPECT_NE(found, nullptr);
        return found != nullptr ? *found : classicEngines()[0];
    }

    const EngineRegistry m_registry;
};

TEST_P(EngineTest, BuildsQueryPrefixForStartAndLaterLines) {
    EXPECT_EQ(engine().queryPrefix("kw", KeywordForm::StartLine), selector() + GetParam().startLinePrefixTail);
    EXPECT_EQ(engine().queryPrefix("kw", KeywordForm::LaterLine), selector() + GetParam().laterLinePrefixTail);
}

// Baidu and GoogleHongKong send ten times the index followed by a tail. Soso and YahooChina send
// the index itself with no tail.
TEST_P(EngineTest, PageValuesArePlainDecimalFollowedByTheTail) {
    EXPECT_EQ(engine().pageSuffix(0), GetParam().suffixOfIndex0);
    EXPECT_EQ(engine().pageSuffix(1), GetParam().suffixOfIndex1);
    EXPECT_EQ(engine().pageSuffix(10), GetParam().suffixOfIndex10);
}

TEST_P(EngineTest, StartLineBeginsAtTheInitialIndex) {
    EXPECT_EQ(engine().initialPageIndex(), GetParam().initialPageIndex);
}

// Index 0 is always allowed, and the limit is crossed exactly one past lastIndexWithinLimit: 76
// for Baidu and Google, 60 for Soso, 100 for Yahoo.
TEST_P(EngineTest, PageLimitIsExceededJustPastTheLastIndex) {
    const int last = GetParam().lastIndexWithinLimit;
    EXPECT_FALSE(engine().pageLimitExceeded(0));
    EXPECT_FALSE(engine().pageLimitExceeded(last));
    EXPECT_TRUE(engine().pageLimitExceeded(last + 1));
}

// The classic engines encode the keyword exactly as encodeQueryText does, without converting to
// UTF-8.
TEST_P(EngineTest, KeywordIsSentAsItsGbkBytes) {
    EXPECT_EQ(engine().encodeKeyword(kShenzhenTravelMail), kShenzhenTravelMailEncoded);
}

// Shared by both of Google's prefixes, which differ only in this page key.
const char kGooglePageKey[] = "&hl=zh-CN&lr=lang_zh-CN|lang_zh-TW&newwindow=1&start=";
const char kSosoPageKey[] = "&lr=&sc=web&ch=w.p&filter=1&num=10&gid=&cin=&site=&pg=";

// Soso and YahooChina start a keyword line at index 1, Baidu and GoogleHongKong at 0.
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

// find compares the selector text exactly. When it finds nothing, encodeKeyword with a null engine
// still percent-encodes the GBK bytes unchanged.
TEST_P(NoEngineTest, SelectorTextNamesNoEngineAndBuildsNothing) {
    const EngineRegistry registry;
    EXPECT_EQ(registry.find(GetParam().text), nullptr);
    // The keyword line then travels as it stands.
    EXPECT_EQ(encodeKeyword(nullptr, kShenzhenTravelMail), kShenzhenTravelMailEncoded);
}

// Each text differs from a real base URL only by case, a slash, a space, a missing scheme or a
// short name. That shows the selector is never normalised.
INSTANTIATE_TEST_SUITE_P(Engines, NoEngineTest,
                         ::testing::Values(SelectorCase{"TrailingSlash", "https://www.baidu.com/"},
                                           SelectorCase{"UpperCaseHost", "https://WWW.BAIDU.COM"},
                                           SelectorCase{"UpperCaseScheme", "HTTPS://www.yahoo.cn"},
                                           SelectorCase{"LeadingSpace", " https://www.soso.com"},
                                           SelectorCase{"HostOnly", "www.google.com.hk"}, SelectorCase{"Empty", ""},
                                           // Short names are for the command line, not the selector.
                                           SelectorCase{"ShortName", "baidu"},
                                           SelectorCase{"BingWithTrailingSlash", "https://cn.bing.com/"},
                                           SelectorCase{"SogouOtherCase", "https://www.Sogou.com"}),
                         tarnwick::testing::CaseName());

// Index 0 gives pn=0 and index 1 gives pn=10, each followed by Baidu's &cl=3 tail.
TEST(QueryUrl, BaiduStartLineFirstAndSecondPage) {
    const Engine& baidu = classicEngine(EngineId::Baidu);
    const std::string prefix = baidu.queryPrefix(encodeQueryText(kShenzhenTravelMail), KeywordForm::StartLine);
    const std::string expectedHead =
        baidu.baseUrl() + "/baidu?lm=0&si=&rn=10&ie=gb2312&ct=0&word=" + kShenzhenTravelMailEncoded;
    EXPECT_EQ(prefix + baidu.pageSuffix(0), expectedHead + "&pn=0&cl=3");
    EXPECT_EQ(prefix + baidu.pageSuffix(1), expectedHead + "&pn=10&cl=3");
}

// An encoded empty keyword is the empty string, so the page key follows "/search?q=" directly.
TEST(QueryUrl, EmptyKeywordLeavesTheKeywordOut) {
    const Engine& google = classicEngine(EngineId::GoogleHongKong);
    EXPECT_EQ(google.queryPrefix(encodeQueryText(""), KeywordForm::LaterLine),
              google.baseUrl() + "/search?q=" + kGooglePageKey);
}

} // namespace
} // namespace tarnwick::harvest
