/*
 * Turns a harvest run's observer events into output on the command-line progress report: statuses
 * and notices become info messages, load, rule and redirect problems become warnings, and each
 * page request becomes a progress record. The line count and result count arrive through their own
 * events and are only stored, so each record shows the latest values. ended and failed both finish
 * through close, which closes the report and tells onClose only once. failed can still be called
 * after that, and it prints its text again only when the text differs from the one the run was
 * halted with.
 */
#include "shell/cli/RunReporter.h"

#include "harvest/HarvestRun.h"
#include "harvest/RunEventTexts.h"
#include "text/Error.h"
#include "text/Gbk.h"

namespace tarnwick::shell::cli {

using tarnwick::cli::MessageLevel;

RunReporter::RunReporter(tarnwick::cli::ProgressReport& report, std::function<void(const RunClosing&)> onClose)
    : m_report(report), m_onClose(std::move(onClose)) {}

// The m_closed guard keeps the report from being closed twice and onClose from being told twice
// when ended and failed both arrive, or failed arrives twice.
void RunReporter::close(const RunClosing& closing) {
    if (!m_closed) {
        m_closed = true;
        m_report.close();
        m_onClose(closing);
    }
}

void RunReporter::statusChanged(harvest::RunStatus status) {
    m_report.message(MessageLevel::Info, gbk::toUtf8(std::string(harvest::statusText(status))));
    if (status == harvest::RunStatus::Cleaning) {
        // Without this reset, a new run whose first row equals the previous run's last row would
        // continue that row's page count instead of starting at 1.
        m_row.reset(); // a new run: its first page is the first of its line
    }
}

// Every page asked for is reported; one of the same row as the last is that line's next page.
void RunReporter::pageRequested(const harvest::PageRequest& request) {
    // An empty m_row never equals a row, so the first page after a reset is page 1. For example,
    // requests for rows 4, 4 and 5 give pages 1, 2 and 1.
    m_pageOfLine = request.row == m_row ? m_pageOfLine + 1 : 1;
    m_row = request.row;
    ++m_pagesRequested;
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - m_started;
    m_report.progress({request.row + 1LL, m_lineCount, m_pageOfLine, m_resultCount, elapsed.count(), m_pagesRequested,
                       std::string()});
}

void RunReporter::notice(harvest::RunNotice notice, const std::string& detail) {
    m_report.message(MessageLevel::Info, gbk::toUtf8(harvest::noticeText(notice, detail)));
}

void RunReporter::loadFailed(const std::string& problem, int attempt) {
    // The attempt is shown against harvest::kMaxFailedLoads, the number of failed loads the run
    // tolerates.
    m_report.message(MessageLevel::Warning, "the page did not load (" + gbk::toUtf8(problem) + "), attempt " +
                                                std::to_string(attempt) + " of " +
                                                std::to_string(harvest::kMaxFailedLoads));
}

void RunReporter::resultRulesFailed(const std::string& engineTitle, const std::string& problem) {
    m_report.message(MessageLevel::Warning, gbk::toUtf8(engineTitle) +
                                                "'s result rules could not be applied to the page (" +
                                                gbk::toUtf8(problem) + "); it gave no web addresses");
}

void RunReporter::redirectsUnanswered(const std::string& engineTitle, int count, const std::string& problem) {
    m_report.message(MessageLevel::Warning, std::to_string(count) + " of the page's results named their site only in " +
                                                gbk::toUtf8(engineTitle) + "'s redirects, which gave none (" +
                                                gbk::toUtf8(problem) + ")");
}

void RunReporter::blocked(const std::string& engineTitle, const std::string& address, int inARow) {
    // Without a handler, block pages print nothing.
    if (m_onBlockPage) {
        m_onBlockPage(gbk::toUtf8(engineTitle), gbk::toUtf8(address), inARow);
    }
}

void RunReporter::ended(harvest::RunEnd end, const std::string& problem) {
    // The result count is printed on every kind of end, before any error text.
    m_report.message(MessageLevel::Info, "results: " + std::to_string(m_resultCount));
    if (end == harvest::RunEnd::LoadsFailed) {
        m_report.message(MessageLevel::Error, "the engine's pages could not be loaded (" + gbk::toUtf8(problem) + ")");
    }
    close({end, gbk::toUtf8(problem)});
}

// A run halted by an error keeps its place all the same (EngineRun writes its checkpoint then):
// when that write fails as well, it fails the same way, which has been said.
void RunReporter::failed(const std::string& message, const std::string& systemReason) {
    // With a system reason, the raw message is joined to the reason, which is used without GBK
    // conversion. Without one, the message goes through errorDisplayText first.
    const std::string text =
        systemReason.empty() ? gbk::toUtf8(errorDisplayText(message)) : gbk::toUtf8(message) + ": " + systemReason;
    // After a close, a repeat of the exact text the run was halted with is dropped. Any other text
    // is still printed, and the close below then does nothing.
    if (m_closed && text == m_closingError) {
        return;
    }
    m_report.message(MessageLevel::Error, text);
    if (!m_closed) {
        m_closingError = text;
    }
    // The closing has no end, and its problem is the message alone, without the system reason.
    close({std::nullopt, gbk::toUtf8(message)});
}

} // namespace tarnwick::shell::cli
