#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "harvest/EngineRegistry.h"
#include "harvest/PageAddresses.h"
#include "harvest/ResultAddresses.h"
#include "support/CaseName.h"
#include "support/RunFakes.h"

// Where a result page names the sites of its results: attributes, parameters, the links
// themselves, and the engine's redirects asked where they lead.
namespace tarnwick::harvest {
namespace {

using Origin = AddressOrigin;

const EngineRegistry& registry() {
    static const EngineRegistry engines;
    return engines;
}

const Engine& engine(const char* shortName) {
    const Engine* found = registry().findByShortName(shortName);
    EXPECT_NE(found, nullptr) << shortName;
    return *found;
}

struct CandidateCase {
    const char* name;
    const char* engine;
    ResultLink link;
    std::optional<ResultAddress> expected;
};

class ResultCandidateTest : public ::testing::TestWithParam<CandidateCase> {};

TEST_P(ResultCandidateTest, NamesTheResultsSiteWhereTheEngineKeepsIt) {
    const CandidateCase& row = GetParam();
    const Engine& chosen = engine(row.engine);
    ASSERT_NE(chosen.resultRules(), nullptr);
    const EngineDomains domains(chosen.baseUrl(), chosen.resultRules()->domains);
    const auto candidates = resultCandidates(*chosen.resultRules(), domains, {row.link});
    if (!row.expected) {
        EXPECT_TRUE(candidates.empty()) << candidates.front().address;
        return;
    }
    ASSERT_EQ(candidates.size(), 1u);
    EXPECT_EQ(candidates.front().address, row.expected->address);
    EXPECT_EQ(originName(candidates.front().origin), originName(row.expected->origin));
}

const char* const kBaiduLink = "http://www.baidu.com/link?url=AbC-12_x";
const char* const kSite = "https://www.shop.example.cn/about?id=1";
// "https://www.shop.example.cn/about?id=1" in base64url, its padding left out.
const char* const kSiteA1 = "a1aHR0cHM6Ly93d3cuc2hvcC5leGFtcGxlLmNuL2Fib3V0P2lkPTE";

INSTANTIATE_TEST_SUITE_P(
    Rules, ResultCandidateTest,
    ::testing::Values(
        CandidateCase{"BaiduBlockAttribute", "baidu", {kBaiduLink, {kSite}}, ResultAddress{kSite, Origin::Attribute}},
        CandidateCase{"BaiduAttributeTrimmed",
                      "baidu",
                      {kBaiduLink, {"  https://a.example.cn/ \n"}},
                      ResultAddress{"https://a.example.cn/", Origin::Attribute}},
        CandidateCase{"BaiduWithoutAttributeAsksTheRedirect",
                      "baidu",
                      {kBaiduLink, {""}},
                      ResultAddress{kBaiduLink, Origin::Redirect}},
        CandidateCase{"BaiduAttributeThatIsNoAddress",
                      "baidu",
                      {kBaiduLink, {"javascript:void(0)"}},
                      ResultAddress{kBaiduLink, Origin::Redirect}},
        CandidateCase{"BaiduResultOfItsOwn",
                      "baidu",
                      {"https://baike.baidu.com/item/x", {"https://baike.baidu.com/"}},
                      std::nullopt},
        CandidateCase{
            "BaiduSnapshotIsNoRedirect", "baidu", {"http://cache.baiducontent.com/c?m=x", {""}}, std::nullopt},
        CandidateCase{"BaiduLinkStraightToTheSite",
                      "baidu",
                      {"http://www.site.example.cn/", {""}},
                      ResultAddress{"http://www.site.example.cn/", Origin::Link}},
        CandidateCase{"SogouElementInsideTheBlock",
                      "sogou",
                      {"https://www.sogou.com/link?url=x", {kSite}},
                      ResultAddress{kSite, Origin::Attribute}},
        CandidateCase{"SogouRedirectWithoutIt",
                      "sogou",
                      {"https://www.sogou.com/link?url=x", {""}},
                      ResultAddress{"https://www.sogou.com/link?url=x", Origin::Redirect}},
        CandidateCase{"So360LinkAttribute",
                      "so360",
                      {"https://www.so.com/link?m=x", {kSite}},
                      ResultAddress{kSite, Origin::Attribute}},
        CandidateCase{"BingParameterWithoutPadding",
                      "bing",
                      {std::string("https://www.bing.com/ck/a?!&&p=1&u=") + kSiteA1 + "&ntb=1", {}},
                      ResultAddress{kSite, Origin::Parameter}},
        CandidateCase{"BingParameterOnTheChinaHost",
                      "bing",
                      {std::string("https://cn.bing.com/ck/a?!&&p=1&u=") + kSiteA1, {}},
                      ResultAddress{kSite, Origin::Parameter}},
        CandidateCase{"BingMalformedParameterAsksTheRedirect",
                      "bing",
                      {"https://www.bing.com/ck/a?!&&p=1&u=a1%%%&ntb=1", {}},
                      ResultAddress{"https://www.bing.com/ck/a?!&&p=1&u=a1%%%&ntb=1", Origin::Redirect}},
        CandidateCase{"BingParameterOfNoAddress",
                      "bing",
                      {"https://www.bing.com/search?q=x&u=a1amF2YXNjcmlwdDphbGVydCgxKQ", {}},
                      std::nullopt},
        CandidateCase{"GooglePercentEncodedParameter",
                      "google",
                      {"https://www.google.com.hk/url?q=https%3A%2F%2Fwww.shop.example.cn%2Fabout%3Fid%3D1&sa=U", {}},
                      ResultAddress{kSite, Origin::Parameter}},
        CandidateCase{"GoogleTranslationOfItsOwn",
                      "google",
                      {"https://translate.google.com/translate?u=https%3A%2F%2Fa.example.cn", {}},
                      std::nullopt}),
    testing::CaseName());

struct DecodingCase {
    const char* name;
    const char* value;
    std::optional<std::string> decoded;
};

class A1Base64UrlTest : public ::testing::TestWithParam<DecodingCase> {};

TEST_P(A1Base64UrlTest, Decodes) {
    EXPECT_EQ(decodeA1Base64Url(GetParam().value), GetParam().decoded);
}

INSTANTIATE_TEST_SUITE_P(Values, A1Base64UrlTest,
                         ::testing::Values(DecodingCase{"NoPaddingNeeded", "a1aHR0cDovL2EuY24v", "http://a.cn/"},
                                           DecodingCase{"OnePaddingLeftOut", "a1aHR0cDovL2EuY24", "http://a.cn"},
                                           DecodingCase{"TwoPaddingLeftOut", "a1aHR0cDovL2EuY24vYQ", "http://a.cn/a"},
                                           DecodingCase{"PaddingWrittenOut", "a1aHR0cDovL2EuY24vYQ==", "http://a.cn/a"},
                                           DecodingCase{"UrlAlphabet", "a1aHR0cDovL2EuY24vPz4_", "http://a.cn/?>?"},
                                           DecodingCase{"UrlAlphabetPadded", "a1aHR0cDovL2EuY24vPz8-Pw",
                                                        "http://a.cn/?"
                                                        "?>?"}, // split: "??>" would be a trigraph
                                           DecodingCase{"PlainAlphabetRefused", "a1aHR0cDovL2EuY24vPz4/", std::nullopt},
                                           DecodingCase{"WithoutA1", "aHR0cDovL2EuY24v", std::nullopt},
                                           DecodingCase{"OnlyA1", "a1", std::nullopt},
                                           DecodingCase{"ImpossibleLength", "a1aHR0c", std::nullopt},
                                           DecodingCase{"NotBase64", "a1aHR0*DovL2EuY24v", std::nullopt}),
                         testing::CaseName());

TEST(EngineDomainsTest, OwnsTheBaseUrlsDomainAndTheRulesDomainsAndNothingElse) {
    const EngineDomains domains("https://www.baidu.com", {"baiducontent.com"});
    EXPECT_TRUE(domains.owns("https://www.baidu.com/link?url=x"));
    EXPECT_TRUE(domains.owns("http://BAIKE.Baidu.com/item"));
    EXPECT_TRUE(domains.owns("http://cache.baiducontent.com/c?m=1"));
    EXPECT_FALSE(domains.owns("http://notbaidu.com/"));
    EXPECT_FALSE(domains.owns("http://www.example.com/?from=baidu.com"));
}

TEST(SiteAddressesTest, OncePerPageInOrderWithoutTheEnginesOrOtherSchemes) {
    const EngineDomains domains("https://www.so.com", {"360.cn"});
    const auto distinct = distinctSiteAddresses({{"https://a.example.cn/x", Origin::Attribute},
                                                 {"https://www.360.cn/", Origin::Link},
                                                 {"ftp://b.example.cn/", Origin::Redirect},
                                                 {"https://A.EXAMPLE.CN/X", Origin::Redirect},
                                                 {"https://b.example.cn/", Origin::Redirect}},
                                                domains);
    ASSERT_EQ(distinct.size(), 2u);
    EXPECT_EQ(distinct[0].address, "https://a.example.cn/x");
    EXPECT_EQ(distinct[1].address, "https://b.example.cn/");
    EXPECT_EQ(distinct[1].origin, Origin::Redirect);
}

// The page's redirects asked one at a time through the browser.
class FindResultAddressesTest : public ::testing::Test {
protected:
    PageAddresses find(const std::vector<ResultLink>& links, int budgetMs = 60000) {
        PageContent page;
        page.state = PageState::Arrived;
        page.resultLinks = links;
        return findResultAddresses(m_baidu, *m_baidu.resultRules(), page, m_browser, budgetMs);
    }

    static RedirectAnswer target(const std::string& address, int elapsedMs = 10) {
        RedirectAnswer answer;
        answer.outcome = RedirectAnswer::Outcome::Target;
        answer.target = address;
        answer.elapsedMs = elapsedMs;
        return answer;
    }

    const Engine& m_baidu = engine("baidu");
    testing::FakeBrowser m_browser;
};

TEST_F(FindResultAddressesTest, AsksOnlyTheRedirectsOfResultsWithoutAnAddressInPageOrder) {
    m_browser.redirects["http://www.baidu.com/link?url=2"] = target("https://two.example.cn/");
    m_browser.redirects["http://www.baidu.com/link?url=3"] = target("https://three.example.cn/");
    const PageAddresses found = find({{"http://www.baidu.com/link?url=1", {"https://one.example.cn/"}},
                                      {"http://www.baidu.com/link?url=2", {""}},
                                      {"http://www.baidu.com/link?url=3", {""}}});
    ASSERT_EQ(found.addresses.size(), 3u);
    EXPECT_EQ(found.addresses[0].address, "https://one.example.cn/");
    EXPECT_EQ(found.addresses[1].address, "https://two.example.cn/");
    EXPECT_EQ(found.addresses[2].address, "https://three.example.cn/");
    EXPECT_EQ(found.addresses[2].origin, Origin::Redirect);
    ASSERT_EQ(m_browser.redirectsAsked.size(), 2u);
    EXPECT_EQ(m_browser.redirectsAsked[0].url, "http://www.baidu.com/link?url=2");
    EXPECT_EQ(found.unanswered, 0);
}

TEST_F(FindResultAddressesTest, ARedirectToAnotherSchemeGivesNoAddress) {
    m_browser.redirects["http://www.baidu.com/link?url=1"] = target("javascript:alert(1)");
    m_browser.redirects["http://www.baidu.com/link?url=2"] = target("file:///etc/passwd");
    m_browser.redirects["http://www.baidu.com/link?url=3"] = target("https://three.example.cn/");
    const PageAddresses found = find({{"http://www.baidu.com/link?url=1", {""}},
                                      {"http://www.baidu.com/link?url=2", {""}},
                                      {"http://www.baidu.com/link?url=3", {""}}});
    ASSERT_EQ(found.addresses.size(), 1u);
    EXPECT_EQ(found.addresses[0].address, "https://three.example.cn/");
    EXPECT_EQ(found.unanswered, 2);
}

TEST_F(FindResultAddressesTest, ARedirectAnsweredWithTheEnginesBlockPageMakesTheWholePageABlockPage) {
    m_browser.redirects["http://www.baidu.com/link?url=1"] = target("https://one.example.cn/");
    RedirectAnswer blockPage;
    blockPage.outcome = RedirectAnswer::Outcome::Page;
    blockPage.address = "https://wappass.baidu.com/static/captcha/tuxing.html?backurl=x";
    m_browser.redirects["http://www.baidu.com/link?url=2"] = blockPage;
    const PageAddresses found =
        find({{"http://www.baidu.com/link?url=1", {""}}, {"http://www.baidu.com/link?url=2", {""}}});
    ASSERT_TRUE(found.block);
    EXPECT_EQ(found.blockAddress, blockPage.address);
    EXPECT_TRUE(found.addresses.empty());
}

TEST_F(FindResultAddressesTest, RedirectsShareThePagesTimeAndThoseLeftOverAreCounted) {
    m_browser.redirects["http://www.baidu.com/link?url=1"] = target("https://one.example.cn/", 15000);
    m_browser.redirects["http://www.baidu.com/link?url=2"] = target("https://two.example.cn/", 5000);
    const PageAddresses found = find({{"http://www.baidu.com/link?url=1", {""}},
                                      {"http://www.baidu.com/link?url=2", {""}},
                                      {"http://www.baidu.com/link?url=3", {""}}},
                                     20000);
    ASSERT_EQ(m_browser.redirectsAsked.size(), 2u);
    EXPECT_EQ(m_browser.redirectsAsked[0].timeoutMs, kRedirectTimeoutMs);
    EXPECT_EQ(m_browser.redirectsAsked[1].timeoutMs, 5000);
    EXPECT_EQ(found.addresses.size(), 2u);
    EXPECT_EQ(found.unanswered, 1);
}

} // namespace
} // namespace tarnwick::harvest
