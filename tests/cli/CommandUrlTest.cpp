#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RunCli.h"
#include "support/CaseName.h"

namespace tarnwick::cli {
namespace {

const std::string kBaidu = "https://www.baidu.com";
const std::string kSoso = "https://www.soso.com";
const std::string kYahoo = "https://www.yahoo.cn";
const std::string kBaiduHead = kBaidu + "/baidu?lm=0&si=&rn=10&ie=gb2312&ct=0&word=";
const std::string kEncodedLine = "%C9%EE%DB%DA+%C2%C3%D3%CE+mail%3A"; // 深圳 旅游 mail:
const std::string kUtf8Line = "%E6%B7%B1%E5%9C%B3+%E6%97%85%E6%B8%B8+mail%3A";

struct UrlCase {
    const char* name;
    std::vector<std::string> args;
    std::string expected;
};

class CommandUrlTest : public ::testing::TestWithParam<UrlCase> {};

TEST_P(CommandUrlTest, PrintsTheQueryUrl) {
    const CliResult result = runCli(GetParam().args);
    EXPECT_EQ(result.status, kExitOk) << result.err;
    EXPECT_EQ(result.out, GetParam().expected + "\n");
    EXPECT_EQ(result.err, "");
}

INSTANTIATE_TEST_SUITE_P(
    Cli, CommandUrlTest,
    ::testing::Values(
        UrlCase{
            "BaiduStartLine", {"url", "--engine", kBaidu, "深圳 旅游 mail:"}, kBaiduHead + kEncodedLine + "&pn=0&cl=3"},
        UrlCase{"KeywordIsTrimmed",
                {"url", "--engine", kBaidu, " \t深圳 旅游 mail:  "},
                kBaiduHead + kEncodedLine + "&pn=0&cl=3"},
        UrlCase{
            "PageGivesThePageValue", {"url", "--engine=" + kBaidu, "--page", "10", "k"}, kBaiduHead + "k&pn=100&cl=3"},
        UrlCase{"SosoStartLineBeginsAtOne",
                {"url", "--engine", kSoso, "k"},
                kSoso + "/q?w=k&lr=&sc=web&ch=w.p&filter=1&num=10&gid=&cin=&site=&pg=1"},
        UrlCase{"SosoLaterLineBeginsAtZero",
                {"url", "--engine", kSoso, "--later-line", "k"},
                kSoso + "/q?w=k&lr=&sc=web&ch=w.p&filter=1&num=10&gid=&cin=&site=&pg=0"},
        UrlCase{"YahooStartLineUsesP", {"url", "--engine", kYahoo, "k"}, kYahoo + "/s?p=k&page=1"},
        UrlCase{"YahooLaterLineUsesQ",
                {"url", "--later-line", "--engine", kYahoo, "--page", "1", "k"},
                kYahoo + "/s?q=k&page=1"},
        UrlCase{"EmptyKeyword", {"url", "--engine", kYahoo, ""}, kYahoo + "/s?p=&page=1"},
        // 深圳 招聘 QQ：
        UrlCase{"FullWidthColon",
                {"url", "--engine", kYahoo, "深圳 招聘 QQ："},
                kYahoo + "/s?p=%C9%EE%DB%DA+%D5%D0%C6%B8+QQ%A3%BA&page=1"},
        UrlCase{
            "CharacterGbkLacksIsSentAsQuestionMark", {"url", "--engine", kYahoo, "a😀"}, kYahoo + "/s?p=a%3F&page=1"},
        UrlCase{"TrailingSlashNamesNoEngine", {"url", "--engine", kBaidu + "/", "深圳 旅游 mail:"}, kEncodedLine},
        UrlCase{"OtherCaseNamesNoEngine", {"url", "--engine", "HTTPS://WWW.BAIDU.COM", "--page", "3", "a b"}, "a+b"},
        UrlCase{"DashDashEndsOptions", {"url", "--engine", kBaidu, "--", "-x"}, kBaiduHead + "%2Dx&pn=0&cl=3"},
        UrlCase{"ShortNameSelectsTheEngine", {"url", "--engine", "yahoo", "k"}, kYahoo + "/s?p=k&page=1"},
        // The engines that take UTF-8: the keyword line's characters as UTF-8 bytes.
        UrlCase{"BingStartLine",
                {"url", "--engine", "https://cn.bing.com", "深圳 旅游 mail:"},
                "https://cn.bing.com/search?q=" + kUtf8Line + "&first=1"},
        UrlCase{"BingThirdPage",
                {"url", "--engine", "bing", "--page", "2", "k"},
                "https://cn.bing.com/search?q=k&first=21"},
        UrlCase{"SogouLaterLine",
                {"url", "--engine", "sogou", "--later-line", "深圳 旅游 mail:"},
                "https://www.sogou.com/web?ie=utf8&query=" + kUtf8Line + "&page=1"},
        UrlCase{"So360SecondPage",
                {"url", "--engine", "https://www.so.com", "--page", "1", "k"},
                "https://www.so.com/s?q=k&pn=2"},
        UrlCase{"ShortNameInOtherCaseNamesNoEngine", {"url", "--engine", "Bing", "深圳 旅游 mail:"}, kEncodedLine}),
    tarnwick::testing::CaseName());

TEST(CommandUrl, KeywordLineIsCutAt4096BytesLikeAnEditorLine) {
    const CliResult result = runCli({"url", "--engine", "none", std::string(4100, 'a')});
    EXPECT_EQ(result.out, std::string(4096, 'a') + "\n");
}

struct UsageCase {
    const char* name;
    std::vector<std::string> args;
    std::string message;
};

class CommandUrlUsageTest : public ::testing::TestWithParam<UsageCase> {};

TEST_P(CommandUrlUsageTest, BadUsageExitsWithTwo) {
    const CliResult result = runCli(GetParam().args);
    EXPECT_EQ(result.status, kExitUsage);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find(GetParam().message), std::string::npos) << result.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cli, CommandUrlUsageTest,
    ::testing::Values(
        UsageCase{"MissingEngine", {"url", "k"}, "missing --engine"},
        UsageCase{"EngineWithoutValue", {"url", "k", "--engine"}, "--engine needs a value"},
        UsageCase{"MissingKeyword", {"url", "--engine", kBaidu}, "one KEYWORD"},
        UsageCase{"TwoKeywords", {"url", "--engine", kBaidu, "a", "b"}, "one KEYWORD"},
        UsageCase{"PageNotANumber", {"url", "--engine", kBaidu, "--page", "x", "k"}, "bad --page 'x'"},
        UsageCase{"PageNegative", {"url", "--engine", kBaidu, "--page", "-1", "k"}, "bad --page '-1'"},
        UsageCase{"PageTrailingCharacters", {"url", "--engine", kBaidu, "--page", "2x", "k"}, "bad --page '2x'"},
        UsageCase{"UnknownOption", {"url", "--engine", kBaidu, "--pages", "2", "k"}, "unknown option --pages"}),
    tarnwick::testing::CaseName());

TEST(CommandUrl, HelpDescribesTheOptions) {
    const CliResult result = runCli({"url", "--help"});
    EXPECT_EQ(result.status, kExitOk);
    EXPECT_EQ(result.out.rfind("Usage: tarnwick-cli url --engine TEXT", 0), 0u);
    for (const char* option : {"--later-line", "--page N"}) {
        EXPECT_NE(result.out.find(option), std::string::npos) << option;
    }
}

} // namespace
} // namespace tarnwick::cli
