/*
 * Loads the built-in EngineRegistry and checks, for each data-defined engine, how a GBK keyword
 * line becomes query addresses and how a results page decides whether more pages follow.
 * DataEngineUrlTest finds engines by base URL and builds addresses from encodeKeyword, queryPrefix
 * and pageSuffix. DataEngineNextPageTest finds them by short name and passes hasNextPage the page
 * address, its text as GBK lines and its links.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "harvest/EngineRegistry.h"
#include "support/CaseName.h"
#include "text/Gbk.h"
#include "text/Lines.h"

// The engines of the built-in engines.json: Bing China, Sogou and 360 Search.
namespace tarnwick::harvest {
namespace {

// 深圳 旅游 mail: as GBK, and its UTF-8 bytes percent-encoded.
const std::string kShenzhenTravelMail = "\xC9\xEE\xDB\xDA \xC2\xC3\xD3\xCE mail:";
// Expected encodeKeyword output for the GBK line above; it is pasted into every expected address
// below.
const std::string kUtf8Encoded = "%E6%B7%B1%E5%9C%B3+%E6%97%85%E6%B8%B8+mail%3A";

struct UrlCase {
    const char* name;
    const char* baseUrl;
    std::string firstPage;  // the query address of a keyword line's first page
    std::string secondPage; // and of its second
    // Page count at which pageLimitExceeded turns true.
    int maxPages;
};

class DataEngineUrlTest : public ::testing::TestWithParam<UrlCase> {
protected:
    // A failed lookup is recorded by EXPECT_NE, but the registry's first engine is returned so the
    // test goes on without dereferencing null.
    const Engine& engine() const {
        const Engine* found = m_registry.find(GetParam().baseUrl);
        EXPECT_NE(found, nullptr);
        return found != nullptr ? *found : *m_registry.engines().front();
    }

    const EngineRegistry m_registry;
};

TEST_P(DataEngineUrlTest, KeywordTravelsAsUtf8) {
    EXPECT_EQ(engine().encodeKeyword(kShenzhenTravelMail), kUtf8Encoded);
}

// Page indexes 0 and 1 map onto each engine's own numbering. Bing counts results, so index 1 gives
// first=11; the other two count pages, so index 1 gives 2. The later-line prefix equals the
// start-line prefix, so every keyword line starts over at the first page.
TEST_P(DataEngineUrlTest, EveryKeywordLineBeginsAtTheFirstPage) {
    const std::string startPrefix = engine().queryPrefix(kUtf8Encoded, KeywordForm::StartLine);
    const std::string laterPrefix = engine().queryPrefix(kUtf8Encoded, KeywordForm::LaterLine);
    EXPECT_EQ(engine().initialPageIndex(), 0);
    EXPECT_EQ(startPrefix + engine().pageSuffix(0), GetParam().firstPage);
    EXPECT_EQ(startPrefix + engine().pageSuffix(1), GetParam().secondPage);
    EXPECT_EQ(laterPrefix, startPrefix);
}

TEST_P(DataEngineUrlTest, PageLimitCountsThePagesOfAKeywordLine) {
    // After the page of index i has been read, the page index is i + 1.
    EXPECT_FALSE(engine().pageLimitExceeded(GetParam().maxPages - 1));
    // For Bing, maxPages is 20: after reading index 19 the index is 20, and that is the first
    // value that exceeds the limit.
    EXPECT_TRUE(engine().pageLimitExceeded(GetParam().maxPages));
}

INSTANTIATE_TEST_SUITE_P(
    BuiltInFile, DataEngineUrlTest,
    ::testing::Values(UrlCase{"BingChina", "https://cn.bing.com",
                              "https://cn.bing.com/search?q=" + kUtf8Encoded + "&first=1",
                              "https://cn.bing.com/search?q=" + kUtf8Encoded + "&first=11", 20},
                      UrlCase{"Sogou", "https://www.sogou.com",
                              "https://www.sogou.com/web?ie=utf8&query=" + kUtf8Encoded + "&page=1",
                              "https://www.sogou.com/web?ie=utf8&query=" + kUtf8Encoded + "&page=2", 10},
                      UrlCase{"So360", "https://www.so.com", "https://www.so.com/s?q=" + kUtf8Encoded + "&pn=1",
                              "https://www.so.com/s?q=" + kUtf8Encoded + "&pn=2", 10}),
    tarnwick::testing::CaseName());

// shortName selects the engine, address is the page being read, and utf8Text and links are what
// that page shows.
struct PagerCase {
    const char* name;
    const char* shortName;
    const char* address;
    const char* utf8Text;
    std::vector<std::string> links;
    bool morePages;
};

class DataEngineNextPageTest : public ::testing::TestWithParam<PagerCase> {};

TEST_P(DataEngineNextPageTest, PagerDecidesFurtherPages) {
    const PagerCase& row = GetParam();
    const EngineRegistry registry;
    const Engine* engine = registry.findByShortName(row.shortName);
    ASSERT_NE(engine, nullptr);
    // Page text reaches the engine as GBK lines, so the UTF-8 literal is converted first and then
    // split.
    const auto lines = text::splitLines(gbk::fromUtf8(row.utf8Text));
    EXPECT_EQ(engine->hasNextPage({row.address, lines, row.links}), row.morePages);
}

// A Bing first page, first=1.
const char* const kBingFirst = "https://cn.bing.com/search?q=a&first=1";

// Bing sees more pages only through a link on the same host and path whose first value is above
// the current one. The parameter name must match whole, so xfirst is ignored. An address without
// first counts as the first page, which makes first=11 a later page. Page text alone does not
// count for Bing. The Sogou and 360 rows decide from the page text instead.
INSTANTIATE_TEST_SUITE_P(
    BuiltInFile, DataEngineNextPageTest,
    ::testing::Values(
        // Bing's next-page link shows an arrow: only its address tells.
        PagerCase{"BingLinkToALaterPage",
                  "bing",
                  kBingFirst,
                  "1 2 3",
                  {"https://cn.bing.com/search?q=a&first=11&FORM=PERE"},
                  true},
        PagerCase{"BingLinkToAnEarlierPageOnly",
                  "bing",
                  "https://cn.bing.com/search?q=a&first=21",
                  "1 2 3",
                  {"https://cn.bing.com/search?q=a&first=11&FORM=PERE", "https://cn.bing.com/search?q=a&first=21"},
                  false},
        PagerCase{"BingLaterPageOnAnotherHost",
                  "bing",
                  kBingFirst,
                  "",
                  {"https://www.example.com/search?q=a&first=11"},
                  false},
        PagerCase{"BingLaterPageOfAnotherPath",
                  "bing",
                  kBingFirst,
                  "",
                  {"https://cn.bing.com/images/search?q=a&first=11"},
                  false},
        PagerCase{
            "BingParameterNamedWhole", "bing", kBingFirst, "", {"https://cn.bing.com/search?q=a&xfirst=21"}, false},
        PagerCase{"BingPageWithoutItsParameterIsTheFirst",
                  "bing",
                  "https://cn.bing.com/search?q=a",
                  "",
                  {"https://cn.bing.com/search?first=11&q=a"},
                  true},
        PagerCase{"BingNextPageTextAloneIsNoPager", "bing", kBingFirst, "下一页", {}, false},
        PagerCase{
            "SogouNextPageText", "sogou", "https://www.sogou.com/web?query=a&page=1", "上一页 1 2 3 下一页", {}, true},
        PagerCase{"SogouLastPage", "sogou", "https://www.sogou.com/web?query=a&page=3", "上一页 1 2 3", {}, false},
        PagerCase{"So360NextPageText", "so360", "https://www.so.com/s?q=a&pn=1", "1 2 3 下一页>", {}, true},
        PagerCase{"So360NoPager", "so360", "https://www.so.com/s?q=a&pn=1", "result\r\nfooter", {}, false}),
    tarnwick::testing::CaseName());

} // namespace
} // namespace tarnwick::harvest
