#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/ProgressReport.h"
#include "extract/ContactKind.h"
#include "harvest/HarvestRun.h"
#include "shell/QtRunEnvironment.h"
#include "shell/QtTimer.h"
#include "shell/browser/BrowserCleaner.h"
#include "shell/cli/RunReporter.h"

class QWebEngineProfile;

namespace tarnwick::shell {
class WebEngineBrowser;
}

namespace tarnwick::shell::cli {

// What one engine's run starts from: the options, over what its checkpoint restored, over the
// desktop program's design-time values (the window's defaults).
struct EngineRunOptions {
    std::string keywordText;
    std::string engineText;
    std::optional<extract::ContactKind> kind;
    std::vector<extract::ContactKind> kinds; // several: every page is read for each
    std::optional<std::string> startRow;
    int paceSeconds = 5;
    bool dedupe = false;
    std::string checkpointFileName = harvest::kCheckpointFileName;
    // The engine's own checkpoint, written as well by a run of one engine (empty: none).
    std::string alsoCheckpointFileName;
};

// One engine's harvest run on the command line: a page of its own in the browser profile the
// engines share, its own timers (its own pacing) and its own checkpoint file. Its settings are the
// options, its events are reported to report.
class EngineRun {
public:
    // onClosed is called once, when the run has come to its end (closing() tells how).
    EngineRun(const EngineRunOptions& options, const std::string& stateDir, QWebEngineProfile& profile,
              tarnwick::cli::ProgressReport& report, std::function<void()> onClosed);
    ~EngineRun();
    EngineRun(const EngineRun&) = delete;
    EngineRun& operator=(const EngineRun&) = delete;

    harvest::HarvestRun& run() { return *m_run; }
    RunReporter& reporter() { return m_reporter; }

    // Start (the Search button). Afterwards the run is going (its first page asked for), or it has
    // closed, or it did not start (an offline computer), which closes it as a failure.
    void start();
    bool closed() const { return m_closing.has_value(); }
    // How the run came to its end, once closed.
    const std::optional<RunClosing>& closing() const { return m_closing; }

private:
    void close(const RunClosing& closing);

    tarnwick::cli::ProgressReport& m_report;
    std::function<void()> m_onClosed;
    harvest::HeldRunSettings m_settings;
    RunReporter m_reporter;
    StartRowAnswer m_startRow;
    std::unique_ptr<WebEngineBrowser> m_browser;
    BrowserCleaner m_cleaner;
    QtRunEnvironment m_environment;
    QtTimer m_pacingTimer;
    QtTimer m_autosaveTimer;
    std::unique_ptr<harvest::HarvestRun> m_run;
    bool m_started = false;
    std::optional<RunClosing> m_closing;
};

} // namespace tarnwick::shell::cli
