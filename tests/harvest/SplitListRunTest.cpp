#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harvest/RunFixture.h"
#include "support/CaseName.h"
#include "text/Lines.h"

// Runs that take only some rows of the keyword list (a range, a shard), as runs on several
// processes or machines do with one list.
namespace tarnwick::testing {
namespace {

using harvest::RowSelection;

constexpr std::int32_t kAll = 2147483647;

class SplitListRunTest : public RunFixture {
protected:
    // Starts a run over lines "k0", "k1", ... taking rows, with the start row the prompt is given.
    void startSplit(int lineCount, RowSelection rows, const std::string& startRow) {
        std::vector<std::string> lines;
        for (int row = 0; row < lineCount; ++row) {
            lines.push_back("k" + std::to_string(row));
        }
        m_run->selectRows(rows);
        startWith(lines, startRow);
    }

    // The keyword rows the run asked the browser for, one page each.
    std::vector<std::int32_t> rowsSearched() const {
        std::vector<std::int32_t> rows;
        for (const std::string& url : m_fakes.browser.navigated) {
            const auto at = url.find("word=k") + 6;
            rows.push_back(std::stoi(url.substr(at, url.find('&', at) - at)));
        }
        return rows;
    }

    std::vector<std::int32_t> resultRows() const {
        std::vector<std::int32_t> rows;
        for (std::size_t i = 0; i < m_run->results().items().size(); ++i) {
            rows.push_back(m_run->results().record(i).source.row);
        }
        return rows;
    }

    std::string checkpointRow() const { return text::splitLines(readFile(m_folder.file("tarnwick.ini"))).at(1); }
};

struct SplitCase {
    const char* name;
    int lineCount;
    RowSelection rows;
    const char* startRow;
    std::vector<std::int32_t> searched; // every row searched, in order; each result says its row
    bool startRowPastEnd;               // "搜索起始行数超过关键字列表行数！" shown once
};

class SplitRunCaseTest : public SplitListRunTest, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(SplitRunCaseTest, SearchesItsRowsUnderTheirNumbersInTheWholeList) {
    const SplitCase& split = GetParam();
    startSplit(split.lineCount, split.rows, split.startRow);
    serveUntilFinished("+found");

    EXPECT_TRUE(finished());
    EXPECT_EQ(m_fakes.events.ends,
              (std::vector<std::pair<harvest::RunEnd, std::string>>{{harvest::RunEnd::Completed, ""}}));
    EXPECT_EQ(rowsSearched(), split.searched);
    EXPECT_EQ(resultRows(), split.searched);
    EXPECT_EQ(m_fakes.events.notices.size(), split.startRowPastEnd ? 1u : 0u);
    if (!split.searched.empty()) {
        EXPECT_EQ(checkpointRow(), std::to_string(split.searched.back())) << "the last row searched";
    }
    EXPECT_TRUE(m_fakes.events.errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, SplitRunCaseTest,
                         ::testing::Values(SplitCase{"SecondShardOfTwo", 7, {0, kAll, 1, 2}, "0", {1, 3, 5}, false},
                                           SplitCase{"FirstShardOfTwo", 7, {0, kAll, 0, 2}, "0", {0, 2, 4, 6}, false},
                                           SplitCase{"RangeFromARowInside", 10, {2, 4, 0, 1}, "3", {3, 4}, false},
                                           SplitCase{"StartBeforeTheRange", 10, {2, 4, 0, 1}, "0", {2, 3, 4}, false},
                                           SplitCase{
                                               "StartBetweenTheShardsRows", 10, {0, kAll, 2, 3}, "3", {5, 8}, false},
                                           SplitCase{"StartPastTheRange", 10, {2, 4, 0, 1}, "6", {2, 3, 4}, true},
                                           SplitCase{"StartPastTheList", 5, {0, kAll, 1, 2}, "9", {1, 3}, true},
                                           SplitCase{"ShardOfARange", 10, {3, 8, 1, 3}, "0", {4, 7}, false},
                                           SplitCase{"RangePastTheList", 3, {5, 9, 0, 1}, "0", {}, false},
                                           SplitCase{"ShardPastTheList", 3, {0, kAll, 4, 5}, "0", {}, false}),
                         testing::CaseName());

// Stopped on its second row, a shard's checkpoint names that row of the whole list, and a run
// that starts there goes on with the shard's rows after it.
TEST_F(SplitListRunTest, AStoppedShardResumesOnTheRowInProgress) {
    const RowSelection oddRows{0, kAll, 1, 2};
    startSplit(8, oddRows, "0");
    servePage("+found");
    m_run->stop();
    servePage("+found");
    ASSERT_TRUE(finished());
    EXPECT_EQ(rowsSearched(), (std::vector<std::int32_t>{1, 3}));
    EXPECT_EQ(checkpointRow(), "3");

    m_fakes.browser.navigated.clear();
    m_fakes.questions.promptAnswers.push_back(checkpointRow());
    m_run->start();
    serveUntilFinished("+found");
    EXPECT_EQ(rowsSearched(), (std::vector<std::int32_t>{3, 5, 7}));
    EXPECT_EQ(checkpointRow(), "7");
}

} // namespace
} // namespace tarnwick::testing
