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
    EXPECT_TRUE(std::holds_alternative<HarvestOptions>(result)) << std::get<std::string>(result);
    return std::holds_alternative<HarvestOptions>(result) ? std::get<HarvestOptions>(result) : HarvestOptions{};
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
    const auto bad = parseHarvestOptions({"--keywords", "k", "-o", "o", "--on-block", "retry"});
    ASSERT_TRUE(std::holds_alternative<std::string>(bad));
    EXPECT_EQ(std::get<std::string>(bad), "bad --on-block 'retry' (stop or wait)");
}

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
