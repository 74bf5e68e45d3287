#include "shell/cli/CliRunWindow.h"

#include <algorithm>
#include <ostream>

#include "harvest/HarvestRun.h"
#include "harvest/RunTexts.h"
#include "text/Error.h"
#include "text/Gbk.h"

namespace tarnwick::shell::cli {

namespace {

using harvest::kPanelCurrentLine;
using harvest::kPanelLineCount;
using harvest::kPanelResultCount;
using harvest::kPanelStatus;

} // namespace

CliRunWindow::CliRunWindow(std::ostream& err, std::function<void(const RunClosing&)> onClose)
    : m_err(err), m_onClose(std::move(onClose)) {}

void CliRunWindow::close(const RunClosing& closing) {
    if (!m_closed) {
        m_closed = true;
        m_onClose(closing);
    }
}

void CliRunWindow::setPacingSeconds(int seconds) {
    m_pacingSeconds = std::clamp(seconds, 1, 1000);
}

void CliRunWindow::setStatusText(int panel, const std::string& text) {
    switch (panel) {
    case kPanelLineCount:
        m_lineCount = text;
        break;
    case kPanelCurrentLine:
        // Panel 3 is written before every navigation: a new number starts a new keyword line.
        m_pageOfLine = text == m_currentLine ? m_pageOfLine + 1 : 1;
        m_currentLine = text;
        printProgress();
        break;
    case kPanelResultCount:
        m_resultCount = text;
        break;
    case kPanelStatus:
        print(text);
        if (text == harvest::texts::kCleaning) {
            m_currentLine.clear();
        }
        break;
    default:
        break;
    }
}

void CliRunWindow::printProgress() {
    m_err << "line " << m_currentLine << '/' << m_lineCount << "  page " << m_pageOfLine << "  results "
          << m_resultCount << '\n'
          << std::flush;
}

void CliRunWindow::print(const std::string& gbkText) {
    m_err << gbk::toUtf8(gbkText) << '\n' << std::flush;
}

void CliRunWindow::information(const std::string& text) {
    print(text);
}

void CliRunWindow::message(const std::string& text) {
    print(text);
}

std::optional<std::string> CliRunWindow::promptStartRow(const std::string& initialText) {
    return m_startRow.value_or(initialText);
}

void CliRunWindow::loadFailed(const std::string& problem, int attempt) {
    m_err << "warning: the page did not load (" << gbk::toUtf8(problem) << "), attempt " << attempt << " of "
          << harvest::kMaxFailedLoads << '\n'
          << std::flush;
}

void CliRunWindow::pageBlocked(const std::string& engineTitle, const std::string& address, int inARow) {
    if (m_onBlockPage) {
        m_onBlockPage(gbk::toUtf8(engineTitle), gbk::toUtf8(address), inARow);
    }
}

void CliRunWindow::runEnded(harvest::RunEnd end, const std::string& problem) {
    m_err << "results: " << m_resultCount << '\n';
    if (end == harvest::RunEnd::LoadsFailed) {
        m_err << "error: the engine's pages could not be loaded (" << gbk::toUtf8(problem) << ")\n";
    }
    close({end, gbk::toUtf8(problem)});
}

void CliRunWindow::showError(const std::string& message) {
    m_err << "error: ";
    print(errorDisplayText(message));
    m_failed = true;
    close({std::nullopt, gbk::toUtf8(message)});
}

} // namespace tarnwick::shell::cli
