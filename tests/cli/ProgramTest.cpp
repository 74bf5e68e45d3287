#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RunCli.h"
#include "Version.h"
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
