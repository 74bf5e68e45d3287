#include "shell/cli/CliRunWindow.h"

#include <algorithm>

#include "harvest/HarvestRun.h"
#include "harvest/RunTexts.h"
#include "text/Error.h"
#include "text/Gbk.h"
#include "text/IntegerText.h"

namespace tarnwick::shell::cli {

namespace {

using harvest::kPanelCurrentLine;
using harvest::kPanelLineCount;
using harvest::kPanelResultCount;
using harvest::kPanelStatus;
using tarnwick::cli::MessageLevel;

long long number(const std::string& text) {
    return text::tryParseInt(text).value_or(0);
}

} // namespace

CliRunWindow::CliRunWindow(tarnwick::cli::ProgressReport& report, std::function<void(const RunClosing&)> onClose)
    : m_report(report), m_onClose(std::move(onClose)) {}

void CliRunWindow::close(const RunClosing& closing) {
    if (!m_closed) {
        m_closed = true;
        m_report.close();
        m_onClose(closing);
    }
}

void CliRunWindow::setPacingSeconds(int seconds) {
    m_pacingSeconds = std::clamp(seconds, 1, 1000);
}

std::vector<extract::ContactKind> CliRunWindow::contactKinds() const {
    if (!m_contactKinds.empty()) {
        return m_contactKinds;
    }
    return RunWindow::contactKinds();
}

void CliRunWindow::setStatusText(int panel, const std::string& text) {
    switch (panel) {
    case kPanelLineCount:
        m_lineCount = text;
        break;
    case kPanelCurrentLine:
        // Panel 3 is written before every page asked for: a new number starts a new keyword line.
        m_pageOfLine = text == m_currentLine ? m_pageOfLine + 1 : 1;
        m_currentLine = text;
        ++m_pagesRequested;
        reportProgress();
        break;
    case kPanelResultCount:
        m_resultCount = text;
        break;
    case kPanelStatus:
        m_report.message(MessageLevel::Info, gbk::toUtf8(text));
        if (text == harvest::texts::kCleaning) {
            m_currentLine.clear();
        }
        break;
    default:
        break;
    }
}

void CliRunWindow::reportProgress() {
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - m_started;
    m_report.progress({number(m_currentLine), number(m_lineCount), m_pageOfLine, number(m_resultCount), elapsed.count(),
                       m_pagesRequested, std::string()});
}

void CliRunWindow::information(const std::string& text) {
    m_report.message(MessageLevel::Info, gbk::toUtf8(text));
}

void CliRunWindow::message(const std::string& text) {
    m_report.message(MessageLevel::Info, gbk::toUtf8(text));
}

std::optional<std::string> CliRunWindow::promptStartRow(const std::string& initialText) {
    return m_startRow.value_or(initialText);
}

void CliRunWindow::loadFailed(const std::string& problem, int attempt) {
    m_report.message(MessageLevel::Warning, "the page did not load (" + gbk::toUtf8(problem) + "), attempt " +
                                                std::to_string(attempt) + " of " +
                                                std::to_string(harvest::kMaxFailedLoads));
}

void CliRunWindow::resultRulesFailed(const std::string& engineTitle, const std::string& problem) {
    m_report.message(MessageLevel::Warning, gbk::toUtf8(engineTitle) +
                                                "'s result rules could not be applied to the page (" +
                                                gbk::toUtf8(problem) + "); it gave no web addresses");
}

void CliRunWindow::redirectsUnanswered(const std::string& engineTitle, int count, const std::string& problem) {
    m_report.message(MessageLevel::Warning, std::to_string(count) + " of the page's results named their site only in " +
                                                gbk::toUtf8(engineTitle) + "'s redirects, which gave none (" +
                                                gbk::toUtf8(problem) + ")");
}

void CliRunWindow::pageBlocked(const std::string& engineTitle, const std::string& address, int inARow) {
    if (m_onBlockPage) {
        m_onBlockPage(gbk::toUtf8(engineTitle), gbk::toUtf8(address), inARow);
    }
}

void CliRunWindow::runEnded(harvest::RunEnd end, const std::string& problem) {
    m_report.message(MessageLevel::Info, "results: " + m_resultCount);
    if (end == harvest::RunEnd::LoadsFailed) {
        m_report.message(MessageLevel::Error, "the engine's pages could not be loaded (" + gbk::toUtf8(problem) + ")");
    }
    close({end, gbk::toUtf8(problem)});
}

void CliRunWindow::showError(const std::string& message) {
    showFailure(message, std::string());
}

// A run halted by an error keeps its place all the same (EngineRun writes its checkpoint then):
// when that write fails as well, it fails the same way, which has been said.
void CliRunWindow::showFailure(const std::string& message, const std::string& systemReason) {
    const std::string text =
        systemReason.empty() ? gbk::toUtf8(errorDisplayText(message)) : gbk::toUtf8(message) + ": " + systemReason;
    if (m_closed && text == m_closingError) {
        return;
    }
    m_report.message(MessageLevel::Error, text);
    if (!m_closed) {
        m_closingError = text;
    }
    close({std::nullopt, gbk::toUtf8(message)});
}

} // namespace tarnwick::shell::cli
