#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "cli/HarvestOptions.h"
#include "support/CaseName.h"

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

TEST(HarvestOptionsTest, TheStoreRecordsARunUnlessToldNot) {
    EXPECT_TRUE(parsed({}).store);
    EXPECT_FALSE(parsed({}).newOnly);
    EXPECT_FALSE(parsed({"--no-store"}).store);
    EXPECT_TRUE(parsed({"--new-only"}).newOnly);
    EXPECT_TRUE(parsed({"--new-only"}).store);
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

// A run that resumes appends to its output in the format the output holds: without --format the
// name tells it, as for merge; --format overrules the name.
TEST(HarvestOptionsTest, TheFormatIsTheOneGivenElseTheOneTheOutputsNameEndsIn) {
    const struct {
        Args args;
        formats::Format format;
    } cases[] = {
        {{"-o", "found.jsonl"}, formats::Format::Jsonl},
        {{"-o", "found.CSV"}, formats::Format::Csv},
        {{"-o", "found.txt"}, formats::Format::Txt},
        {{"-o", "found"}, formats::Format::Txt},
        {{"-o", "-"}, formats::Format::Txt},
        {{"-o", "dir.jsonl/found"}, formats::Format::Txt},
        {{"-o", "found.jsonl", "--format", "csv"}, formats::Format::Csv},
        {{"-o", "found.txt", "--format=jsonl"}, formats::Format::Jsonl},
    };
    for (const auto& named : cases) {
        Args args{"--keywords", "k.txt"};
        args.insert(args.end(), named.args.begin(), named.args.end());
        const auto result = parseHarvestOptions(args);
        ASSERT_TRUE(std::holds_alternative<HarvestOptions>(result)) << named.args[1];
        EXPECT_EQ(std::get<HarvestOptions>(result).format, named.format) << named.args[1];
    }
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
        RefusalCase{"UnknownOption", {"--keywords", "k", "-o", "o", "--fast"}, "unknown option --fast"},
        RefusalCase{"NewOnlyWithoutTheStore",
                    {"--keywords", "k", "-o", "o", "--new-only", "--no-store"},
                    "--new-only needs the results store: not with --no-store"}),
    testing::CaseName());

INSTANTIATE_TEST_SUITE_P(Rows, HarvestOptionsRefusalTest,
                         ::testing::Values(RefusalCase{"LinesWithoutStateDir",
                                                       {"--keywords", "k", "-o", "o", "--lines", "0-4"},
                                                       "--lines and --shard need a --state-dir of their own"},
                                           RefusalCase{"ShardWithoutStateDir",
                                                       {"--keywords", "k", "-o", "o", "--shard", "0/2"},
                                                       "--lines and --shard need a --state-dir of their own"},
                                           RefusalCase{"LinesWithoutValue",
                                                       {"--keywords", "k", "-o", "o", "--lines"},
                                                       "option --lines needs a value"}),
                         testing::CaseName());

// The rows a run takes from a list of ten lines: each row the selection yields, one after another.
std::vector<std::int32_t> rowsTaken(const Args& args) {
    Args withFolder = args;
    withFolder.insert(withFolder.end(), {"--state-dir", "state"});
    const harvest::RowSelection rows = parsed(withFolder).rows;
    std::vector<std::int32_t> taken;
    for (auto row = rows.firstFrom(0, 10); row; row = rows.firstFrom(*row + 1, 10)) {
        EXPECT_TRUE(rows.takes(*row)) << *row;
        taken.push_back(*row);
    }
    return taken;
}

struct RowsCase {
    const char* name;
    Args args;
    std::vector<std::int32_t> rows;
};

class HarvestRowsTest : public ::testing::TestWithParam<RowsCase> {};

TEST_P(HarvestRowsTest, TakesTheRowsTheOptionsName) {
    EXPECT_EQ(rowsTaken(GetParam().args), GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HarvestRowsTest,
    ::testing::Values(RowsCase{"EveryRowByDefault", {}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
                      RowsCase{"OneRow", {"--lines", "0-0"}, {0}}, RowsCase{"ARange", {"--lines=2-4"}, {2, 3, 4}},
                      RowsCase{"ARangeThatOutrunsTheList", {"--lines", "8-20"}, {8, 9}},
                      RowsCase{"ARangePastTheList", {"--lines", "10-20"}, {}},
                      RowsCase{"TheLargestRange", {"--lines", "0-2147483647"}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
                      RowsCase{"FirstShardOfThree", {"--shard", "0/3"}, {0, 3, 6, 9}},
                      RowsCase{"LastShardOfThree", {"--shard=2/3"}, {2, 5, 8}},
                      RowsCase{"OneShard", {"--shard", "0/1"}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
                      RowsCase{"ShardOfTheLastRow", {"--shard", "9/10"}, {9}},
                      RowsCase{"ShardPastTheList", {"--shard", "10/11"}, {}},
                      RowsCase{"ShardOfARange", {"--lines", "1-7", "--shard", "1/2"}, {1, 3, 5, 7}},
                      RowsCase{"ShardOfARangeStartingInside", {"--lines", "4-9", "--shard", "0/3"}, {6, 9}},
                      RowsCase{"LeadingZeros", {"--lines", "007-008"}, {7, 8}}),
    testing::CaseName());

// Values that name no rows, or rows the run could not take, are refused before anything runs.
class HarvestBadRowsTest : public ::testing::TestWithParam<const char*> {};

TEST_P(HarvestBadRowsTest, BadLinesAndShardValuesAreUsageErrors) {
    const std::string value = GetParam();
    const bool shard = value.find('/') != std::string::npos;
    const std::string option = shard ? "--shard" : "--lines";
    const std::string message = refused({"--keywords", "k", "-o", "o", "--state-dir", "s", option, value});
    EXPECT_EQ(message, "bad " + option + " '" + value + "' (" +
                           (shard ? "I/N: N from 1, I from 0 to N-1)" : "A-B: keyword rows from 0, A at most B)"));
}

INSTANTIATE_TEST_SUITE_P(Values, HarvestBadRowsTest,
                         ::testing::Values("", "3", "a-b", "-1-3", "1--3", "5-2", "+1-3", " 1-3", "1-3 ", "0x1-3", "1-",
                                           "1-2-3", "1.0-3", "0-2147483648", "99999999999-1", "0/0", "1/0", "2/2",
                                           "3/2", "-1/3", "1/-3", "1/", "/3", "1/3/5", "+1/3", "1/3 ", "0/4294967297"));

TEST(HarvestOptionsTest, TheNextRowOfAShardPastTheLargestRowIsNone) {
    const harvest::RowSelection rows{0, 2147483647, 6, 7};
    // 2147483647 is 1 modulo 7: the next row of shard 6 would be 2147483652.
    EXPECT_EQ(rows.firstFrom(2147483646, SIZE_MAX), std::nullopt);
    EXPECT_EQ(rows.firstFrom(2147483640, SIZE_MAX), 2147483645);
}

TEST(HarvestOptionsTest, AResumeStaysOnTheCheckpointsRowOnlyWhenTheRunTakesIt) {
    const harvest::RowSelection oddRows{0, 2147483647, 1, 2};
    const struct {
        std::int32_t row;
        bool searchedToEnd;
        harvest::RowSelection rows;
        std::size_t lineCount;
        std::optional<std::int32_t> resumed;
    } cases[] = {
        {7, false, oddRows, 20, 7},
        {6, false, oddRows, 20, 0}, // another shard's row: from the first row on
        {6, false, {}, 20, 6},
        {12, false, {10, 20}, 30, 12},
        {21, false, {10, 20}, 30, 0},
        // A list searched to its end: nothing is left, unless rows were added to it since.
        {9, true, {}, 10, std::nullopt},
        {9, true, {}, 15, 10},
        {7, true, oddRows, 9, std::nullopt},
        {7, true, oddRows, 12, 9},
        {20, true, {10, 20}, 30, std::nullopt},
        {6, true, oddRows, 9, 0}, // another shard's row, done or not
        {2147483647, true, {}, 5, std::nullopt},
    };
    for (const auto& resume : cases) {
        EXPECT_EQ(resumeRow(resume.row, resume.searchedToEnd, resume.rows, resume.lineCount), resume.resumed)
            << resume.row << (resume.searchedToEnd ? " searched to its end" : "") << ", " << resume.lineCount
            << " lines";
    }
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
