#pragma once

#include "harvest/RunObserver.h"

class QString;

namespace tarnwick::harvest {
class RunSettings;
}

namespace tarnwick::shell {

class Dialogs;
class MainWindow;
class WindowResultStore;

// The status bar's panels, 0-based; panels 0, 2 and 4 are fixed labels.
enum class StatusPanel {
    LineCount = 1,   // keyword lines in the list
    CurrentLine = 3, // the keyword line in progress, from 1
    ResultCount = 5,
    Status = 6, // the run's status, or what a command did
};

// The harvest run's events as the main window shows them: the status bar's panels, the Search and
// Stop buttons, the line in progress in the keyword editor, boxes for notices and errors; and the
// start-row question as a dialog.
class WindowRunEvents : public harvest::RunObserver, public harvest::RunQuestions {
public:
    WindowRunEvents(MainWindow& window, Dialogs& dialogs, const harvest::RunSettings& settings)
        : m_window(window), m_dialogs(dialogs), m_settings(settings) {}
    // Where the window's runs are recorded (none: nowhere).
    void setResultStore(WindowResultStore* resultStore) { m_resultStore = resultStore; }

    void started() override;
    void lineCount(std::int64_t lines) override;
    void statusChanged(harvest::RunStatus status) override;
    void resultCount(std::int64_t count) override;
    void pageRequested(const harvest::PageRequest& request) override;
    void blocked(const std::string& engineTitle, const std::string& address, int inARow) override;
    void ended(harvest::RunEnd end, const std::string& problem) override;
    void notice(harvest::RunNotice notice, const std::string& detail) override;
    void failed(const std::string& message, const std::string& systemReason) override;

    std::optional<std::string> startRow(const std::string& proposed) override;

private:
    void setPanel(StatusPanel panel, const QString& text);
    void enableRunButtons(bool searchEnabled);

    MainWindow& m_window;
    Dialogs& m_dialogs;
    const harvest::RunSettings& m_settings;
    WindowResultStore* m_resultStore = nullptr;
};

} // namespace tarnwick::shell
