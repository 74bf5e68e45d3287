#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "extract/ResultList.h"
#include "harvest/Browser.h"
#include "harvest/Environment.h"
#include "harvest/RunWindow.h"
#include "harvest/Timer.h"

namespace tarnwick::harvest {

struct RunPorts {
    RunWindow& window;
    RunDialogs& dialogs;
    Browser& browser;
    Timer& timer1; // pacing
    Timer& timer2; // ten-minute checkpoint autosave
    RunEnvironment& environment;
};

// A harvest run and its state, owned for the program's lifetime by the main window (or the
// command line). The public operations are the events that enter the core: an error escaping one
// ends that operation at that point and is shown through RunDialogs::showError.
class HarvestRun {
public:
    // dataFolder: where "tarnwick.ini" and "tarnwickbody.ini" live (with or without a trailing '/').
    HarvestRun(RunPorts ports, std::string dataFolder);

    // Search button (Start).
    void start();
    // Stop button.
    void stop();
    // Timer1 tick (pacing).
    void timer1Tick();
    // Timer2 tick (autosave cycle).
    void timer2Tick();
    // The browser's document-complete event.
    void documentComplete();
    // Progress command: autosave, then "已经保存当前网络搜索进程！".
    void saveProgress();

    // Start-up: the keyword list file, then the checkpoint file.
    void loadStartupFiles();
    // Exit: the keyword list file. A failure is reported once through the error display.
    void saveKeywordList();

    extract::ResultList& results() { return m_results; }
    const extract::ResultList& results() const { return m_results; }

    // Run state, for the window and for tests.
    std::int32_t keywordCursor() const;
    std::int32_t pageIndex() const;
    bool stopRequested() const;
    bool morePages() const;
    std::int32_t waitTicks() const;
    int pageReadyMark() const;
    const std::string& currentUrl() const;
    const std::string& dataFolder() const;

private:
    // Implementation state and the unguarded handlers live here.
    RunPorts m_ports;
    std::string m_dataFolder;
    extract::ResultList m_results;
};

} // namespace tarnwick::harvest
