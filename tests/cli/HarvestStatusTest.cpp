#include <gtest/gtest.h>

#include <vector>

#include "cli/Cli.h"
#include "cli/HarvestStatus.h"
#include "support/CaseName.h"

// The exit status of a harvest run of several engines.
namespace tarnwick::cli {
namespace {

struct CombinedCase {
    const char* name;
    std::vector<int> statuses; // each engine's, in the order given
    int combined;
};

class CombinedHarvestStatusTest : public ::testing::TestWithParam<CombinedCase> {};

TEST_P(CombinedHarvestStatusTest, TellsWhatAnyEngineLeftUndone) {
    EXPECT_EQ(combinedHarvestStatus(GetParam().statuses), GetParam().combined);
}

INSTANTIATE_TEST_SUITE_P(Statuses, CombinedHarvestStatusTest,
                         ::testing::Values(CombinedCase{"AllCompleted", {0, 0, 0}, kExitOk},
                                           CombinedCase{"OneEngine", {4}, 4},
                                           CombinedCase{"OneBlockedOthersCompleted", {0, 3, 0}, 3},
                                           CombinedCase{"FailingLoadsOverBlocked", {3, 4}, 4},
                                           CombinedCase{"SignalOverFailingLoads", {4, 130, 0}, 130},
                                           CombinedCase{"FirstSignalSeenWins", {143, 130}, 143},
                                           CombinedCase{"FailureOverEverything", {130, 1, 3, 4}, kExitFailure},
                                           CombinedCase{"NoEngineRanIsAFailure", {}, kExitFailure}),
                         testing::CaseName());

struct EndCase {
    const char* name;
    std::optional<harvest::RunEnd> end;
    int stopSignal;
    bool outputFailed;
    int status;
};

class HarvestStatusTest : public ::testing::TestWithParam<EndCase> {};

TEST_P(HarvestStatusTest, TellsHowOneEngineEnded) {
    EXPECT_EQ(harvestStatus(GetParam().end, GetParam().stopSignal, GetParam().outputFailed), GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, HarvestStatusTest,
    ::testing::Values(EndCase{"Completed", harvest::RunEnd::Completed, 0, false, kExitOk},
                      EndCase{"StoppedBySignal", harvest::RunEnd::Stopped, 15, false, 143},
                      EndCase{"BlockedWhileASignalStopped", harvest::RunEnd::Blocked, 2, false, 130},
                      EndCase{"Blocked", harvest::RunEnd::Blocked, 0, false, 3},
                      EndCase{"LoadsFailed", harvest::RunEnd::LoadsFailed, 0, false, 4},
                      EndCase{"CompletedButAWriteFailed", harvest::RunEnd::Completed, 0, true, kExitFailure},
                      EndCase{"HaltedByAFailure", std::nullopt, 0, false, kExitFailure}),
    testing::CaseName());

struct EndingCase {
    const char* name;
    int status;
    std::string ending;
};

class RunEndingTest : public ::testing::TestWithParam<EndingCase> {};

TEST_P(RunEndingTest, SaysHowTheRunEndedInTheStoresWords) {
    EXPECT_EQ(runEnding(GetParam().status), GetParam().ending);
}

INSTANTIATE_TEST_SUITE_P(Statuses, RunEndingTest,
                         ::testing::Values(EndingCase{"Completed", kExitOk, "completed"},
                                           EndingCase{"Failed", kExitFailure, "failed"},
                                           EndingCase{"Blocked", 3, "blocked"},
                                           EndingCase{"LoadsFailed", 4, "loads failed"},
                                           EndingCase{"Signal", 143, "signal 15"}),
                         testing::CaseName());

} // namespace
} // namespace tarnwick::cli
