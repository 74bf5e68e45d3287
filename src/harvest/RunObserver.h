#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tarnwick::harvest {

// Where a run stands, as its front ends show it.
enum class RunStatus {
    Cleaning,  // a run starts: the browser's data is being cleared
    Searching, // result pages are asked for and read
    Stopping,  // Stop was asked for: the run ends after the page that is loading
    Blocked,   // the run waits at an engine's block page
    Finished,  // the run has ended (its checkpoint is written)
};

// How a run ended, told once its checkpoint is written.
enum class RunEnd {
    Completed,   // the keyword list was searched to its end
    Stopped,     // Stop was pressed
    LoadsFailed, // several loads in a row failed: the engine cannot be reached
    Blocked,     // stopped while waiting at an engine's block page
};

// What the run tells a person besides its progress (the window shows each in a box).
enum class RunNotice {
    NotOnline,        // a start with no network: nothing starts
    StartRowPastEnd,  // the start row lay past the list's end: the run starts at its first row
    ProgressSaved,    // the progress command wrote the checkpoint
    EngineFileUnused, // a user's engines.json was left unused (detail: why)
};

// A result page the run asks for: where its results come from. Texts are GBK.
struct PageRequest {
    std::string keyword;           // the keyword line, trimmed
    std::int32_t row = 0;          // the keyword row, 0-based as the start-row question counts
    std::string engine;            // the engine as the settings name it
    std::optional<long long> page; // the engine's page value (none: no engine named)
    std::string url;
};

// What a harvest run reports, in the order it happens. The window turns the events into its
// status bar, buttons and boxes; the command line into progress lines and messages. Texts are
// GBK. Every event is optional to listen to.
class RunObserver {
public:
    virtual ~RunObserver() = default;

    // A run has started: its result list was emptied, and its first page is asked for next (the
    // results store begins a run here). Every start is followed by ended.
    virtual void started() {}
    // The keyword list's line count, as the run begins searching.
    virtual void lineCount(std::int64_t /*lines*/) {}
    // The run's status changed.
    virtual void statusChanged(RunStatus /*status*/) {}
    // The result count changed (or is told afresh).
    virtual void resultCount(std::int64_t /*count*/) {}
    // A result page is asked for, the first of a keyword line or a later one (not a page asked
    // for again after a failed load or a block page).
    virtual void pageRequested(const PageRequest& /*request*/) {}

    // The requested page failed to load (or never came) for the attempt-th time in a row; it is
    // asked for again unless attempts have run out (the run then ends with RunEnd::LoadsFailed).
    virtual void loadFailed(const std::string& /*problem*/, int /*attempt*/) {}
    // The page asked for is the block page of an engine (engineTitle) at address: it wants a
    // person to pass a verification. The run has paused on it: it asks for the page again when
    // the browser shows a page that is no block page any more (a person answered the challenge
    // there), when told to (HarvestRun::askAgainForBlockedPage), or ends on Stop. inARow counts the
    // block pages met since the last page that was handled.
    virtual void blocked(const std::string& /*engineTitle*/, const std::string& /*address*/, int /*inARow*/) {}
    // The engine's result rules could not be applied to the page (a selector the browser
    // refuses): the page yields no web addresses.
    virtual void resultRulesFailed(const std::string& /*engineTitle*/, const std::string& /*problem*/) {}
    // count of the page's results named no address and their redirects gave none (problem: why
    // the last did not); the page's other results are taken.
    virtual void redirectsUnanswered(const std::string& /*engineTitle*/, int /*count*/,
                                     const std::string& /*problem*/) {}

    // The run has finished (the checkpoint is written). problem: what went wrong, in the
    // browser's words, when the run ended because of it.
    virtual void ended(RunEnd /*end*/, const std::string& /*problem*/) {}

    // Something to tell a person (noticeText words it); detail as the notice says.
    virtual void notice(RunNotice /*notice*/, const std::string& /*detail*/) {}
    // An operation of the run failed with this error and ended there; the program carries on.
    // systemReason: the operating system's reason ("No space left on device"; empty when none).
    // The window shows the message alone; a front end that prints its errors adds the reason.
    virtual void failed(const std::string& /*message*/, const std::string& /*systemReason*/) {}
};

// The questions a run asks a person, which need an answer before it goes on.
class RunQuestions {
public:
    virtual ~RunQuestions() = default;

    // The row to start at ("搜索参数设置"), proposed as text; the entered text, or none when the
    // start is cancelled.
    virtual std::optional<std::string> startRow(const std::string& proposed) = 0;
};

} // namespace tarnwick::harvest
