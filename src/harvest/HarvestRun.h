#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "extract/ResultList.h"
#include "harvest/Browser.h"
#include "harvest/Checkpoint.h"
#include "harvest/Clock.h"
#include "harvest/EngineRegistry.h"
#include "harvest/Environment.h"
#include "harvest/ExtractorSet.h"
#include "harvest/ResultAddresses.h"
#include "harvest/RowSelection.h"
#include "harvest/RunObserver.h"
#include "harvest/RunSettings.h"
#include "harvest/Timer.h"

namespace tarnwick::harvest {

struct RunPorts {
    RunSettings& settings;
    RunObserver& observer;
    RunQuestions& questions;
    Browser& browser;
    Timer& pacingTimer;
    Timer& autosaveTimer; // the ten-minute checkpoint autosave
    RunEnvironment& environment;
    const Clock& clock = systemClock(); // when a page's results were found
};

// The autosave timer's interval: the checkpoint is written every ten minutes during a run.
inline constexpr int kAutosaveIntervalMs = 600000;

// Loads of one page that may fail in a row before the run gives up on the engine.
inline constexpr int kMaxFailedLoads = 3;

// A harvest run and its state, owned for the program's lifetime by the main window (or the
// command line). The public operations are what enters the core: an error escaping one ends that
// operation at that point and is told as RunObserver::failed; the program carries on. What the run
// does is told as events to its RunObserver; it reads its settings afresh whenever it needs them.
//
// No page step ever runs inside another one or inside Start: a timer tick that arrives while one
// of them waits (the start-row question, the browser's answer) is handled right after it.
class HarvestRun {
public:
    // dataFolder: where "tarnwick.ini" and "tarnwickbody.ini" live (with or without a trailing '/'),
    // and a user's "engines.json". Sets the autosave timer's interval to ten minutes; both timers
    // are expected to be off.
    HarvestRun(RunPorts ports, std::string dataFolder)
        : HarvestRun(ports, std::move(dataFolder), standardExtractors()) {}
    // The same with other extractors (tests).
    HarvestRun(RunPorts ports, std::string dataFolder, ExtractorSet extractors);
    HarvestRun(const HarvestRun&) = delete;
    HarvestRun& operator=(const HarvestRun&) = delete;

    // Search: starts a run from the row the start-row question returns.
    void start();
    // Stop: the run ends after the page that is loading has been handled.
    void stop();
    // The pacing timer's tick: waits for the requested page or handles it.
    void pacingTick();
    // The autosave timer's tick: the checkpoint without the contact kind.
    void autosaveTick();
    // The browser's document-complete event: marks the page ready.
    void documentComplete();
    // Progress command: the autosave checkpoint, then the ProgressSaved notice.
    void saveProgress();
    // The autosave checkpoint: the checkpoint without the contact kind.
    void autosave();
    // At an engine's block page: asks for the blocked page again (the command line's patient
    // retry). Does nothing when the run is not waiting at a block page.
    void askAgainForBlockedPage();
    // The full checkpoint as it stands now: its keyword line is the line in progress. For a front
    // end that must leave the run's place behind before it ends (a signal, a failure).
    void saveCheckpointNow();
    // The program ends now (a signal, the session's end): a run in progress is stopped and
    // finished at once, its checkpoint on the line in progress, without waiting for the page that
    // is loading. Does nothing when no run is in progress.
    void finishNow();

    // Start-up: the keyword list file, then the checkpoint file. A user's engines.json that was
    // left unused is told first (RunNotice::EngineFileUnused).
    void loadStartupFiles();
    // Exit: the keyword list file. A failure is told once (RunObserver::failed). A file that could
    // not be read at start-up, or that the editor could not show byte for byte, is left as it is
    // unless the list was changed.
    void saveKeywordList();

    // The keyword rows the runs take: every row unless a front end splits the list over several
    // runs. A run starts at the first of its rows from the start row on, and past its last one at
    // its first, as a run over the whole list does past the list's end; one whose rows lie all past
    // the list's end finishes at once.
    void selectRows(RowSelection rows) { m_rows = rows; }

    // The engines the run can use (the engine selector lists them).
    const EngineRegistry& engines() const { return m_engines; }

    extract::ResultList& results() { return *m_results; }
    const extract::ResultList& results() const { return *m_results; }

    // For one of several runs that search at once (one engine each): its checkpoint file in the
    // data folder (default "tarnwick.ini"), and the result list it shares with another run, so
    // that they have one output and, per contact kind, one duplicate filter. Each Start empties the
    // shared list: the runs are started together, before any of them handles a page.
    void setCheckpointFileName(std::string fileName) { m_checkpointFileNames = {std::move(fileName)}; }
    const std::string& checkpointFileName() const { return m_checkpointFileNames.front(); }
    // A further file every checkpoint write of the run goes to, after the first: the command
    // line's run of one engine keeps its engine's own checkpoint as well, which a run of several
    // engines resumes from.
    void alsoWriteCheckpointTo(std::string fileName) { m_checkpointFileNames.push_back(std::move(fileName)); }
    void shareResultsWith(const HarvestRun& other) { m_results = other.m_results; }

    // Run state, for the window and for tests.
    std::int32_t keywordCursor() const { return m_keywordCursor; }
    std::int32_t pageIndex() const { return m_pageIndex; }
    bool stopRequested() const { return m_stopFlag; }
    bool morePages() const { return m_morePages; }
    std::int32_t waitTicks() const { return m_waitTicks; }
    // Whether the browser has told that the requested page is complete since it was asked for.
    bool pageReady() const { return m_pageReady; }
    const std::string& queryPrefix() const { return m_queryPrefix; }
    const std::string& pageSuffix() const { return m_pageSuffix; }
    const std::string& currentUrl() const { return m_currentUrl; }
    // The page line list: the lines of the page being handled; empty between pages.
    const std::vector<std::string>& pageLines() const { return m_pageLines; }
    const std::string& dataFolder() const { return m_dataFolder; }
    // Loads of the requested page that failed in a row.
    int failedLoads() const { return m_failedLoads; }
    // Whether the run waits at an engine's block page.
    bool waitingAtBlockPage() const { return m_waitingAtBlockPage; }
    // Whether a run is in progress: started and not finished (stopping and halted ones included).
    bool inProgress() const;

private:
    // What the public operations do. They let errors pass; the public operations catch them.
    void beginRun();
    void requestFirstPage();
    void requestStop();
    void finish();
    void pacingStep();
    void autosaveStep();
    void writeAutosaveCheckpoint();
    void saveProgressAndConfirm();
    void markPageReady();
    void handlePage();
    // The requested page failed or never came: ask for it again, or give up on the engine.
    void handleFailedLoad(const PageContent& page);
    // The page is the engine's block page: nothing of it is harvested, and the run waits.
    bool waitIfBlocked(const std::string& address, const std::vector<std::string>& pageText);
    void waitAtBlockPage(const std::string& engineTitle, const std::string& address);
    bool readResultAddresses(const PageContent& page, std::optional<std::vector<ResultAddress>>& addresses);
    int pageStepBoundMs() const;
    // A page the browser shows while the run waits at a block page (a person answering it).
    void checkBlockAnswered();
    void requestBlockedPageAgain();
    void finishBecause(RunEnd end, std::string problem = {});

    // Asks for the start row; false when the run does not start.
    bool takeStartRow();
    // Moves the keyword cursor onto the first row the run takes from there on.
    void moveToSelectedRow(std::size_t lineCount);
    // Reads keyword line m_keywordCursor, trimmed and encoded for the engine, advances the cursor
    // and writes the checkpoint naming that line, so that a run killed on it resumes there.
    // engine may be null (no engine named).
    std::string takeKeywordLine(const Engine* engine);
    // The engine the selector text names now, or null.
    const Engine* selectedEngine() const;
    // Builds the page suffix and current query URL for the page index and advances it.
    void preparePageRequest();
    // The request after preparePageRequest: mark and wait ticks cleared, navigation, pacing on.
    void requestPage();
    void beginNextKeywordLine();
    void detectMorePages(const Engine& engine, const PageContent& page, const std::vector<std::string>& pageText);
    // What handling a page for these kinds reads of it besides its text.
    PageQuery pageQuery(const std::vector<extract::ContactKind>& kinds) const;
    static bool wantsWebAddresses(const std::vector<extract::ContactKind>& kinds);
    void runExtractors(const std::vector<extract::ContactKind>& kinds, const PageContent& page,
                       const std::optional<std::vector<ResultAddress>>& resultAddresses);
    void runExtractor(extract::ContactKind kind, const PageContent& page,
                      const std::optional<std::vector<ResultAddress>>& resultAddresses);
    // Hands the page whose items the result list holds to its keeper and lists them.
    void keepHeldPage();
    void navigateIgnoringErrors();

    void loadKeywordList();
    std::vector<std::string> keywordLines() const;
    int pacingIntervalMs() const;
    void writeFullCheckpoint();
    // Every checkpoint file of the run, with or without the contact kind line.
    void writeCheckpointFiles(bool withContactKind);
    // After Finish of a run that searched its rows to their end.
    void markCheckpointsSearchedToEnd();
    void showCounter();
    template <typename Handler> void guarded(Handler&& handler);
    // Runs a page step or Start, or defers a tick that arrives meanwhile (see the class comment).
    template <typename Handler> void step(Handler&& handler);
    void runDeferredTicks();

    RunPorts m_ports;
    std::string m_dataFolder;
    EngineRegistry m_engines;
    ExtractorSet m_extractors;
    RowSelection m_rows;
    std::vector<std::string> m_checkpointFileNames{kCheckpointFileName};
    std::shared_ptr<extract::ResultList> m_results = std::make_shared<extract::ResultList>();
    std::vector<std::string> m_pageLines;

    std::int32_t m_keywordCursor = 0;
    std::int32_t m_pageIndex = 0;
    bool m_stopFlag = false;
    bool m_morePages = false;
    std::int32_t m_waitTicks = 0;
    bool m_pageReady = false; // set by the document-complete event
    std::string m_queryPrefix;
    std::string m_pageSuffix;
    std::string m_currentUrl;

    // What the page being loaded was asked for with: where its results come from.
    PageRequest m_request;
    // The editor's text while the keyword list file is to stay as it is (see loadKeywordList).
    std::optional<std::string> m_keywordTextKeepingFile;
    int m_failedLoads = 0;
    // Block pages met since the last page that was handled.
    int m_blockedPages = 0;
    bool m_waitingAtBlockPage = false;
    RunEnd m_endReason = RunEnd::Completed;
    std::string m_endProblem;
    // The row the next start-row question proposes instead of the keyword cursor: the line in
    // progress of a run that ended on failed loads or at a block page, which was not searched.
    std::optional<std::int32_t> m_resumeRow;

    bool m_inStep = false;
    bool m_pacingTickDeferred = false;
    bool m_autosaveTickDeferred = false;
    bool m_finishNowDeferred = false;
};

} // namespace tarnwick::harvest
