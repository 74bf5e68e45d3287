#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "cli/ProgressReport.h"
#include "harvest/RunObserver.h"

namespace tarnwick::shell::cli {

// How a run on the command line came to its end: the way it ended, or none when an error was
// shown instead (the run could not start, or a failure halted it).
struct RunClosing {
    std::optional<harvest::RunEnd> end;
    std::string problem; // UTF-8
};

// A run's events on the command line: each page asked for becomes a progress report (one line per
// page, or one line redrawn), statuses and notices become messages, errors error messages.
class RunReporter : public harvest::RunObserver {
public:
    // onClose is told once how the run came to its end.
    RunReporter(tarnwick::cli::ProgressReport& report, std::function<void(const RunClosing&)> onClose);

    // Told of every block page the run meets: the engine's title, the page's address (UTF-8) and
    // how many have come in a row.
    void onBlockPage(std::function<void(const std::string&, const std::string&, int)> handler) {
        m_onBlockPage = std::move(handler);
    }

    void lineCount(std::int64_t lines) override { m_lineCount = lines; }
    void statusChanged(harvest::RunStatus status) override;
    void resultCount(std::int64_t count) override { m_resultCount = count; }
    void pageRequested(const harvest::PageRequest& request) override;
    void loadFailed(const std::string& problem, int attempt) override;
    void blocked(const std::string& engineTitle, const std::string& address, int inARow) override;
    void resultRulesFailed(const std::string& engineTitle, const std::string& problem) override;
    void redirectsUnanswered(const std::string& engineTitle, int count, const std::string& problem) override;
    void ended(harvest::RunEnd end, const std::string& problem) override;
    void notice(harvest::RunNotice notice, const std::string& detail) override;
    void failed(const std::string& message, const std::string& systemReason) override;

private:
    void close(const RunClosing& closing);

    tarnwick::cli::ProgressReport& m_report;
    std::function<void(const RunClosing&)> m_onClose;
    std::function<void(const std::string&, const std::string&, int)> m_onBlockPage;
    bool m_closed = false;
    std::string m_closingError; // the error the run was halted with, as printed

    std::int64_t m_lineCount = 0;
    std::optional<std::int32_t> m_row; // the keyword row of the pages asked for last
    std::int64_t m_resultCount = 0;
    int m_pageOfLine = 0;
    long long m_pagesRequested = 0;
    std::chrono::steady_clock::time_point m_started = std::chrono::steady_clock::now();
};

// The start-row question on the command line: answered with the row given there or, without one,
// with the row the window would propose.
class StartRowAnswer : public harvest::RunQuestions {
public:
    void setRow(std::optional<std::string> row) { m_row = std::move(row); }
    std::optional<std::string> startRow(const std::string& proposed) override { return m_row.value_or(proposed); }

private:
    std::optional<std::string> m_row;
};

} // namespace tarnwick::shell::cli
