#include "shell/mainwindow/WindowRunEvents.h"

#include <QLabel>
#include <QToolButton>

#include "harvest/HarvestRun.h"
#include "harvest/RunEventTexts.h"
#include "shell/Dialogs.h"
#include "shell/QtText.h"
#include "shell/mainwindow/EngineNames.h"
#include "shell/mainwindow/KeywordEditor.h"
#include "shell/mainwindow/LoadProblemText.h"
#include "shell/mainwindow/MainWindow.h"
#include "shell/mainwindow/WindowResultStore.h"

namespace tarnwick::shell {

using harvest::RunStatus;

void WindowRunEvents::setPanel(StatusPanel panel, const QString& text) {
    m_window.statusPanel(static_cast<int>(panel))->setText(text);
}

void WindowRunEvents::enableRunButtons(bool searchEnabled) {
    m_window.commandButton(MainWindow::Command::Search)->setEnabled(searchEnabled);
    m_window.commandButton(MainWindow::Command::Stop)->setEnabled(!searchEnabled);
}

// The start-row question has closed: the window is painted before the run's first wait.
void WindowRunEvents::started() {
    m_window.repaint();
    if (m_resultStore != nullptr) {
        m_resultStore->runStarted(m_settings.engineText(), m_settings.contactKinds(), m_settings.keywordText());
    }
}

void WindowRunEvents::lineCount(std::int64_t lines) {
    setPanel(StatusPanel::LineCount, QString::number(lines));
}

void WindowRunEvents::resultCount(std::int64_t count) {
    setPanel(StatusPanel::ResultCount, QString::number(count));
}

// A run holds Search from its start to its Stop or end, and Stop while it may be asked for.
void WindowRunEvents::statusChanged(RunStatus status) {
    if (status == RunStatus::Cleaning) {
        enableRunButtons(false);
    }
    setPanel(StatusPanel::Status, fromGbk(std::string(harvest::statusText(status))));
    if (status == RunStatus::Finished) {
        m_window.repaint();
    }
    if (status == RunStatus::Stopping || status == RunStatus::Finished) {
        enableRunButtons(true);
    }
}

void WindowRunEvents::pageRequested(const harvest::PageRequest& request) {
    setPanel(StatusPanel::CurrentLine, QString::number(request.row + 1));
    m_window.keywordEditor()->setLineInProgress(request.row);
}

void WindowRunEvents::blocked(const std::string& engineTitle, const std::string& /*address*/, int /*inARow*/) {
    m_window.tellBlockPause(engineNameForTitle(m_window.run().engines(), engineTitle));
}

// A line that was not searched stays marked: the next search proposes it.
void WindowRunEvents::ended(harvest::RunEnd end, const std::string& problem) {
    if (m_resultStore != nullptr) {
        m_resultStore->runEnded(end);
    }
    if (end == harvest::RunEnd::Completed || end == harvest::RunEnd::Stopped) {
        m_window.keywordEditor()->setLineInProgress(std::nullopt);
    }
    if (end == harvest::RunEnd::LoadsFailed) {
        m_dialogs.error(
            &m_window,
            QStringLiteral("搜索结果页连续%1次未能打开，搜索已停止，下次搜索将从当前关键字行继续。\n原因：%2")
                .arg(harvest::kMaxFailedLoads)
                .arg(loadProblemText(fromGbk(problem))));
    }
}

// Not being online is told in an information box; everything else in the program's own box.
void WindowRunEvents::notice(harvest::RunNotice notice, const std::string& detail) {
    const QString text = fromGbk(harvest::noticeText(notice, detail));
    if (notice == harvest::RunNotice::NotOnline) {
        m_dialogs.information(&m_window, text);
    } else {
        m_dialogs.message(&m_window, text);
    }
}

// The window's error box shows the message alone, as it always has.
void WindowRunEvents::failed(const std::string& message, const std::string& /*systemReason*/) {
    showErrorMessage(m_dialogs, &m_window, message);
}

std::optional<std::string> WindowRunEvents::startRow(const std::string& proposed) {
    const auto entered =
        m_dialogs.inputText(&m_window, QStringLiteral("搜索参数设置"),
                            QStringLiteral("请输入关键字搜索起始行数        "), fromGbk(proposed), 255);
    if (!entered) {
        return std::nullopt;
    }
    return toGbk(*entered);
}

} // namespace tarnwick::shell
