#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "cli/ProgressReport.h"

namespace tarnwick::cli {
namespace {

const RunProgress kProgress{2, 40, 3, 17, 90.5, 12, ""};

TEST(ProgressReportTest, AutoIsARedrawnLineOnATerminalAndPlainLinesOtherwise) {
    std::ostringstream terminal;
    makeProgressReport(ProgressMode::Auto, terminal, true)->progress(kProgress);
    EXPECT_EQ(terminal.str(), "\r\x1b[Kline 2/40  page 3  results 17  1:30  8.0 pages/min");

    std::ostringstream log;
    makeProgressReport(ProgressMode::Auto, log, false)->progress(kProgress);
    EXPECT_EQ(log.str(), "line 2/40  page 3  results 17  1:30  8.0 pages/min\n");
}

TEST(ProgressReportTest, AMessageStandsOnItsOwnLineAboveTheRedrawnProgress) {
    std::ostringstream err;
    const auto report = makeProgressReport(ProgressMode::Line, err, true);
    report->progress(kProgress);
    report->message(MessageLevel::Warning, "the page did not load");
    report->close();
    EXPECT_EQ(err.str(), "\r\x1b[Kline 2/40  page 3  results 17  1:30  8.0 pages/min"
                         "\r\x1b[Kwarning: the page did not load\n"
                         "line 2/40  page 3  results 17  1:30  8.0 pages/min\n");
}

TEST(ProgressReportTest, JsonLinesCarryProgressAndMessagesForPrograms) {
    std::ostringstream err;
    const auto report = makeProgressReport(ProgressMode::Jsonl, err, true);
    report->progress(kProgress);
    report->message(MessageLevel::Info, "\xE6\x90\x9C\xE7\xB4\xA2\xE5\xB7\xB2\xE7\xBB\x8F\xE7\xBB\x93\xE6\x9D\x9F\"");
    std::istringstream lines(err.str());
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    const auto progress = nlohmann::json::parse(line);
    EXPECT_EQ(progress["event"], "progress");
    EXPECT_EQ(progress["line"], 2);
    EXPECT_EQ(progress["lines"], 40);
    EXPECT_EQ(progress["page"], 3);
    EXPECT_EQ(progress["results"], 17);
    EXPECT_DOUBLE_EQ(progress["elapsed_s"].get<double>(), 90.5);
    EXPECT_DOUBLE_EQ(progress["pages_per_minute"].get<double>(), 8.0);
    ASSERT_TRUE(std::getline(lines, line));
    const auto message = nlohmann::json::parse(line);
    EXPECT_EQ(message["event"], "message");
    EXPECT_EQ(message["level"], "info");
    EXPECT_EQ(message["text"], "\xE6\x90\x9C\xE7\xB4\xA2\xE5\xB7\xB2\xE7\xBB\x8F\xE7\xBB\x93\xE6\x9D\x9F\"");
    EXPECT_FALSE(std::getline(lines, line));
}

TEST(ProgressReportTest, NoneKeepsOnlyWarningsAndErrors) {
    std::ostringstream err;
    const auto report = makeProgressReport(ProgressMode::None, err, true);
    report->progress(kProgress);
    report->message(MessageLevel::Info, "results: 17");
    report->message(MessageLevel::Error, "Cannot write file out.txt: No space left on device");
    EXPECT_EQ(err.str(), "error: Cannot write file out.txt: No space left on device\n");
}

TEST(ProgressReportTest, PagesPerMinuteWaitsForTheFirstSecond) {
    EXPECT_EQ(pagesPerMinute({1, 1, 1, 0, 0.5, 1, ""}), 0);
    EXPECT_DOUBLE_EQ(pagesPerMinute({1, 1, 1, 0, 30, 5, ""}), 10);
}

} // namespace
} // namespace tarnwick::cli
