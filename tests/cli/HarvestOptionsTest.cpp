#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "cli/HarvestOptions.h"

namespace tarnwick::cli {
namespace {

using Args = std::vector<std::string>;

HarvestOptions parsed(Args args) {
    args.insert(args.end(), {"--keywords", "k.txt", "-o", "out.txt"});
    const auto result = parseHarvestOptions(args);
    if (const auto* stop = std::get_if<ParseStop>(&result)) {
        ADD_FAILURE() << stop->text;
        return {};
    }
    return std::get<HarvestOptions>(result);
}

// The usage message of a command line that is refused.
std::string refused(Args args) {
    const auto result = parseHarvestOptions(args);
    const auto* stop = std::get_if<ParseStop>(&result);
    if (stop == nullptr || stop->status != kExitUsage) {
        ADD_FAILURE() << "not refused";
        return {};
    }
    return stop->text;
}

TEST(HarvestOptionsTest, AResumedRunAppendsAndAFreshStartDoesNotUnlessTold) {
    EXPECT_TRUE(appendsToOutput(parsed({})));
    EXPECT_FALSE(appendsToOutput(parsed({"--start", "3"})));
    EXPECT_TRUE(appendsToOutput(parsed({"--start", "3", "--append"})));
}

TEST(HarvestOptionsTest, BlockPagesStopTheRunUnlessItIsToldToWait) {
    EXPECT_EQ(parsed({}).onBlock, OnBlock::Stop);
    EXPECT_EQ(parsed({"--on-block", "wait"}).onBlock, OnBlock::Wait);
    EXPECT_EQ(parsed({"--on-block=stop"}).onBlock, OnBlock::Stop);
    EXPECT_EQ(refused({"--keywords", "k", "-o", "o", "--on-block", "retry"}), "bad --on-block 'retry' (stop or wait)");
}

TEST(HarvestOptionsTest, KindsFormatAndProgress) {
    const HarvestOptions options = parsed({"--kind", "email,http,qq", "--format=jsonl", "--progress", "none"});
    EXPECT_EQ(options.kinds,
              (std::vector<extract::ContactKind>{extract::ContactKind::Email, extract::ContactKind::WebAddress,
                                                 extract::ContactKind::QQ}));
    EXPECT_EQ(options.format, formats::Format::Jsonl);
    EXPECT_EQ(options.progress, ProgressMode::None);
    EXPECT_EQ(parsed({"--kind", "all"}).kinds.size(), 5u);
    EXPECT_TRUE(parsed({}).kinds.empty()) << "the checkpoint's kind then";
}

struct RefusalCase {
    const char* name;
    Args args;
    const char* message;
};

class HarvestOptionsRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(HarvestOptionsRefusalTest, SaysWhatIsWrong) {
    EXPECT_EQ(refused(GetParam().args), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, HarvestOptionsRefusalTest,
    ::testing::Values(
        RefusalCase{"NoKeywords", {"-o", "o"}, "--keywords is required"},
        RefusalCase{
            "BadFormat", {"--keywords", "k", "-o", "o", "--format", "xml"}, "bad --format 'xml' (txt, csv or jsonl)"},
        RefusalCase{"BadProgress",
                    {"--keywords", "k", "-o", "o", "--progress", "loud"},
                    "bad --progress 'loud' (auto, line, plain, jsonl or none)"},
        RefusalCase{"BothDedupes",
                    {"--keywords", "k", "-o", "o", "--dedupe", "--no-dedupe"},
                    "--dedupe and --no-dedupe exclude each other"},
        RefusalCase{"PaceZero", {"--keywords", "k", "-o", "o", "--pace", "0"}, "bad --pace '0' (1 to 1000 seconds)"},
        RefusalCase{"UnknownOption", {"--keywords", "k", "-o", "o", "--fast"}, "unknown option --fast"}),
    [](const ::testing::TestParamInfo<RefusalCase>& param) { return std::string(param.param.name); });

TEST(HarvestOptionsTest, BlockPausesDoubleUpToHalfAnHour) {
    EXPECT_EQ(blockPauseSeconds(60, 1), 60);
    EXPECT_EQ(blockPauseSeconds(60, 2), 120);
    EXPECT_EQ(blockPauseSeconds(60, 5), 960);
    EXPECT_EQ(blockPauseSeconds(60, 6), 1800);
    EXPECT_EQ(blockPauseSeconds(60, 1000), 1800);
    EXPECT_EQ(blockPauseSeconds(2, 3), 8);
}

TEST(HarvestOptionsTest, FirstBlockPauseComesFromTheEnvironmentWhenItIsAWholeNumber) {
    EXPECT_EQ(firstBlockPauseSeconds(nullptr), 60);
    EXPECT_EQ(firstBlockPauseSeconds("5"), 5);
    for (const char* bad : {"", "0", "-3", "soon", "5s"}) {
        EXPECT_EQ(firstBlockPauseSeconds(bad), 60) << bad;
    }
    EXPECT_EQ(firstBlockPauseSeconds("99999"), 1800);
}

} // namespace
} // namespace tarnwick::cli
