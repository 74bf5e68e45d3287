#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RunCli.h"
#include "Version.h"
#include "cli/CommandLine.h"
#include "support/CaseName.h"

namespace tarnwick::cli {
namespace {

TEST(Program, VersionComesFromTheBuild) {
    const CliResult result = runCli({"--version"});
    EXPECT_EQ(result.status, kExitOk);
    EXPECT_EQ(result.out, std::string("tarnwick-cli ") + kVersion + "\n");
    EXPECT_NE(std::string(kVersion), "");
}

TEST(Program, HelpListsTheCommandsAndExitStatuses) {
    for (const char* help : {"--help", "-h", "help"}) {
        const CliResult result = runCli({help});
        EXPECT_EQ(result.status, kExitOk) << help;
        EXPECT_EQ(result.out.rfind("Usage: tarnwick-cli COMMAND", 0), 0u) << help;
        for (const char* command : {"url", "extract", "engines", "merge", "keywords"}) {
            EXPECT_NE(result.out.find(std::string("\n  ") + command + " "), std::string::npos) << command;
        }
        EXPECT_NE(result.out.find("Exit status: 0 success"), std::string::npos);
    }
}

struct UsageCase {
    const char* name;
    std::vector<std::string> args;
    std::string message;
};

class ProgramUsageTest : public ::testing::TestWithParam<UsageCase> {};

// Every subcommand reports bad usage the same way: its name, the message, where help is, status 2.
TEST_P(ProgramUsageTest, BadUsageExitsWithTwoAndSaysWhy) {
    const CliResult result = runCli(GetParam().args);
    EXPECT_EQ(result.status, kExitUsage);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find(GetParam().message), std::string::npos) << result.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cli, ProgramUsageTest,
    ::testing::Values(UsageCase{"NoCommand", {}, "Usage: tarnwick-cli COMMAND"},
                      UsageCase{"UnknownProgramOption", {"--verbose"}, "tarnwick-cli: unknown option --verbose"},
                      UsageCase{"UnknownCommand", {"crawl"}, "unknown command 'crawl'"},
                      UsageCase{"UnknownUrlOption", {"url", "--nope", "k"}, "tarnwick-cli url: unknown option --nope"},
                      UsageCase{"UnknownMergeOption", {"merge", "--nope"}, "tarnwick-cli merge: unknown option --nope"},
                      UsageCase{"UnknownKeywordsOption",
                                {"keywords", "--nope"},
                                "tarnwick-cli keywords: unknown option --nope\nRun 'tarnwick-cli keywords --help'"},
                      UsageCase{"EnginesTakesNoArgument", {"engines", "x"}, "unexpected argument 'x'"}),
    tarnwick::testing::CaseName());

// One layout for every subcommand's help: the usage line first, the options, the exit statuses.
TEST(Program, EverySubcommandHelpHasTheSameLayout) {
    for (const char* command : {"url", "extract", "engines", "merge", "keywords"}) {
        const CliResult result = runCli({command, "--help"});
        EXPECT_EQ(result.status, kExitOk) << command;
        EXPECT_EQ(result.out.rfind(std::string("Usage: tarnwick-cli ") + command, 0), 0u) << command;
        EXPECT_NE(result.out.find("\nOptions:\n  -h,--help "), std::string::npos) << command;
        EXPECT_NE(result.out.find("\nExit status: 0 success, 1 a file that cannot be read or written, 2 bad usage.\n"),
                  std::string::npos)
            << command;
    }
}

} // namespace
} // namespace tarnwick::cli

namespace tarnwick::cli {
namespace {

using extract::ContactKind;

struct KindsCase {
    const char* name;
    std::string list;
    KindScope scope;
    std::vector<ContactKind> kinds; // empty: refused
};

class KindsListTest : public ::testing::TestWithParam<KindsCase> {};

// The kinds list of extract (page text) and of a harvest (web addresses too).
TEST_P(KindsListTest, GivesTheKindsOnceInTheOrderNamedOrRefuses) {
    const auto parsed = parseKinds(GetParam().list, GetParam().scope);
    if (GetParam().kinds.empty()) {
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
        EXPECT_NE(std::get<std::string>(parsed).find("--kind"), std::string::npos);
    } else {
        ASSERT_TRUE(std::holds_alternative<std::vector<ContactKind>>(parsed)) << std::get<std::string>(parsed);
        EXPECT_EQ(std::get<std::vector<ContactKind>>(parsed), GetParam().kinds);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cli, KindsListTest,
    ::testing::Values(
        KindsCase{
            "List", "qq,email,mobile", KindScope::PageText, {ContactKind::QQ, ContactKind::Email, ContactKind::Mobile}},
        KindsCase{"RepeatsOnce", "email,email", KindScope::PageText, {ContactKind::Email}},
        KindsCase{"AllOfPageText",
                  "all",
                  KindScope::PageText,
                  {ContactKind::Email, ContactKind::Fax, ContactKind::Mobile, ContactKind::QQ}},
        KindsCase{
            "AllOfAHarvest",
            "all",
            KindScope::Harvest,
            {ContactKind::Email, ContactKind::Fax, ContactKind::Mobile, ContactKind::QQ, ContactKind::WebAddress}},
        KindsCase{
            "WebAddressesInAHarvest", "email,http", KindScope::Harvest, {ContactKind::Email, ContactKind::WebAddress}},
        KindsCase{"WebAddressesNotFromPageText", "email,http", KindScope::PageText, {}},
        KindsCase{"Empty", "", KindScope::Harvest, {}}, KindsCase{"TrailingComma", "email,", KindScope::Harvest, {}},
        KindsCase{"AllInAList", "email,all", KindScope::Harvest, {}},
        KindsCase{"Spaces", "email, qq", KindScope::Harvest, {}}),
    tarnwick::testing::CaseName());

} // namespace
} // namespace tarnwick::cli
