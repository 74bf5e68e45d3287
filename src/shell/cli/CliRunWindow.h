#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cli/ProgressReport.h"
#include "harvest/RunWindow.h"

namespace tarnwick::shell::cli {

// How a run on the command line came to its end: the way it ended, or none when an error was
// shown instead (the run could not start, or a failure halted it).
struct RunClosing {
    std::optional<harvest::RunEnd> end;
    std::string problem; // UTF-8
};

// The main window's controls and dialogs for a run on the command line: settings live here,
// the status panels become the progress report (one line per page, or one line redrawn), message
// boxes and errors become messages, and the start-row prompt is answered with the row given on
// the command line or, without one, with the row the window's prompt would propose.
class CliRunWindow : public harvest::RunWindow, public harvest::RunDialogs {
public:
    // onClose is told once how the run came to its end.
    CliRunWindow(tarnwick::cli::ProgressReport& report, std::function<void(const RunClosing&)> onClose);

    void setStartRow(std::optional<std::string> row) { m_startRow = std::move(row); }
    // The kinds a page is read for (several only from the command line); empty: the one kind.
    void setContactKinds(std::vector<extract::ContactKind> kinds) { m_contactKinds = std::move(kinds); }
    // Told of every block page the run meets: the engine's title, the page's address (UTF-8) and
    // how many have come in a row.
    void onBlockPage(std::function<void(const std::string&, const std::string&, int)> handler) {
        m_onBlockPage = std::move(handler);
    }

    std::string keywordText() const override { return m_keywordText; }
    void setKeywordText(const std::string& text) override { m_keywordText = text; }
    std::string engineText() const override { return m_engineText; }
    void setEngineText(const std::string& text) override { m_engineText = text; }
    int pacingSeconds() const override { return m_pacingSeconds; }
    void setPacingSeconds(int seconds) override;
    bool dedupe() const override { return m_dedupe; }
    void setDedupe(bool on) override { m_dedupe = on; }
    std::optional<extract::ContactKind> contactKind() const override { return m_contactKind; }
    void setContactKind(extract::ContactKind kind) override { m_contactKind = kind; }
    std::vector<extract::ContactKind> contactKinds() const override;
    void setSearchEnabled(bool /*enabled*/) override {}
    void setStopEnabled(bool /*enabled*/) override {}
    void setStatusText(int panel, const std::string& text) override;

    void information(const std::string& text) override;
    void message(const std::string& text) override;
    std::optional<std::string> promptStartRow(const std::string& initialText) override;
    void showError(const std::string& message) override;
    void showFailure(const std::string& message, const std::string& systemReason) override;
    void loadFailed(const std::string& problem, int attempt) override;
    void pageBlocked(const std::string& engineTitle, const std::string& address, int inARow) override;
    void resultRulesFailed(const std::string& engineTitle, const std::string& problem) override;
    void redirectsUnanswered(const std::string& engineTitle, int count, const std::string& problem) override;
    void runEnded(harvest::RunEnd end, const std::string& problem) override;

private:
    void reportProgress();
    void close(const RunClosing& closing);

    tarnwick::cli::ProgressReport& m_report;
    std::function<void(const RunClosing&)> m_onClose;
    std::function<void(const std::string&, const std::string&, int)> m_onBlockPage;
    bool m_closed = false;
    std::string m_closingError; // the error the run was halted with, as printed
    std::optional<std::string> m_startRow;

    std::string m_keywordText;
    std::string m_engineText;
    int m_pacingSeconds = 5;
    bool m_dedupe = false;
    std::optional<extract::ContactKind> m_contactKind;
    std::vector<extract::ContactKind> m_contactKinds;

    // What the status panels show: line count, current line, result count; and the run's pages.
    std::string m_lineCount = "0";
    std::string m_currentLine;
    std::string m_resultCount = "0";
    int m_pageOfLine = 0;
    long long m_pagesRequested = 0;
    std::chrono::steady_clock::time_point m_started = std::chrono::steady_clock::now();
};

} // namespace tarnwick::shell::cli
