#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "extract/ContactKind.h"

namespace tarnwick::harvest {

// The status bar panels the run writes (0-based; panels 0, 2 and 4 are fixed labels).
inline constexpr int kPanelLineCount = 1;   // number of keyword lines
inline constexpr int kPanelCurrentLine = 3; // current keyword line number
inline constexpr int kPanelResultCount = 5; // result counter
inline constexpr int kPanelStatus = 6;      // status text

// How a run ended, told to the window once its Finish has written the checkpoint.
enum class RunEnd {
    Completed,   // the keyword list was searched to its end
    Stopped,     // Stop was pressed
    LoadsFailed, // several loads in a row failed: the engine cannot be reached
    Blocked,     // stopped while waiting at an engine's block page
};

// The main window's controls as the run and the start-up load use them. Every value is read
// afresh when it is needed; nothing is snapshotted. Texts are GBK.
class RunWindow {
public:
    virtual ~RunWindow() = default;

    // Keyword list editor: its whole text (lines separated by CR LF in the editor's terms).
    virtual std::string keywordText() const = 0;
    virtual void setKeywordText(const std::string& text) = 0;

    // Engine selector's text.
    virtual std::string engineText() const = 0;
    virtual void setEngineText(const std::string& text) = 0;

    // Pacing value in seconds; the setter keeps it within 1..1000.
    virtual int pacingSeconds() const = 0;
    virtual void setPacingSeconds(int seconds) = 0;

    // De-duplicate option ("去重").
    virtual bool dedupe() const = 0;
    virtual void setDedupe(bool on) = 0;

    // The checked contact kind radio button (none when no button is checked).
    virtual std::optional<extract::ContactKind> contactKind() const = 0;
    // The kinds a page is read for: the window offers its one checked kind (none when no button
    // is checked); a front end may offer several, each then with a duplicate filter of its own.
    virtual std::vector<extract::ContactKind> contactKinds() const {
        const auto kind = contactKind();
        return kind ? std::vector<extract::ContactKind>{*kind} : std::vector<extract::ContactKind>{};
    }
    virtual void setContactKind(extract::ContactKind kind) = 0;

    // Search and Stop buttons.
    virtual void setSearchEnabled(bool enabled) = 0;
    virtual void setStopEnabled(bool enabled) = 0;

    // Status bar panel text (panels 1, 3, 5 and 6 are written by the run).
    virtual void setStatusText(int panel, const std::string& text) = 0;

    // Repaints the window at once (a run's start and finish do).
    virtual void repaint() {}

    // The keyword row (0-based, as the start-row prompt counts) whose pages are asked for now.
    virtual void showLineInProgress(std::int32_t /*row*/) {}
};

// Message boxes, the start-row prompt and the application's error display.
class RunDialogs {
public:
    virtual ~RunDialogs() = default;

    // Information box: caption "信息", information icon, button "确定".
    virtual void information(const std::string& text) = 0;

    // Plain message box: the application title as caption, button "确定".
    virtual void message(const std::string& text) = 0;

    // The start-row prompt ("搜索参数设置"); the entered text, or none when cancelled.
    virtual std::optional<std::string> promptStartRow(const std::string& initialText) = 0;

    // The application's standard error box for an error that escaped an event handler.
    // The text is the error's message; the display appends the full stop (errorDisplayText).
    virtual void showError(const std::string& message) = 0;

    // The same for an error the operating system gave a reason for ("No space left on device";
    // empty when none): the window's error box shows the message alone, as it always has; a front
    // end that prints its errors adds the reason.
    virtual void showFailure(const std::string& message, const std::string& /*systemReason*/) { showError(message); }

    // The requested page failed to load (or never came) for the attempt-th time in a row; it is
    // asked for again unless attempts have run out (the run then ends with RunEnd::LoadsFailed).
    virtual void loadFailed(const std::string& /*problem*/, int /*attempt*/) {}

    // The page asked for is the block page of an engine (engineTitle) at address: it wants a
    // person to pass a verification. The run has paused on it (Timer1 off): it asks for the page
    // again when the browser shows a page that is no block page any more (a person answered the
    // challenge there), when told to (HarvestRun::askAgainForBlockedPage), or ends on Stop.
    // inARow counts the block pages met since the last page that was handled.
    virtual void pageBlocked(const std::string& /*engineTitle*/, const std::string& /*address*/, int /*inARow*/) {}

    // The engine's result rules could not be applied to the page (a selector the browser
    // refuses): the page yields no web addresses.
    virtual void resultRulesFailed(const std::string& /*engineTitle*/, const std::string& /*problem*/) {}

    // count of the page's results named no address and their redirects gave none (problem: why
    // the last did not); the page's other results are taken.
    virtual void redirectsUnanswered(const std::string& /*engineTitle*/, int /*count*/,
                                     const std::string& /*problem*/) {}
    // A run has started: its result list was emptied, and its first page is asked for next (the
    // results store begins a run here). Every start is followed by runEnded.
    virtual void runStarted() {}

    // The run has finished (the checkpoint is written). problem: what went wrong, in the
    // browser's words, when the run ended because of it.
    virtual void runEnded(RunEnd /*end*/, const std::string& /*problem*/) {}
};

} // namespace tarnwick::harvest
