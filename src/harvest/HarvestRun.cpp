#include "harvest/HarvestRun.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "harvest/Checkpoint.h"
#include "harvest/KeywordListFile.h"
#include "harvest/RunTexts.h"
#include "text/Error.h"
#include "text/IntegerText.h"
#include "text/Lines.h"
#include "text/TextPrimitives.h"

// Run control: what enters the core, Start, the first navigation, Stop and Finish.
namespace tarnwick::harvest {

namespace {

// The pause before the browser data is cleared at a run's start.
constexpr int kStartPauseMs = 500;

} // namespace

HarvestRun::HarvestRun(RunPorts ports, std::string dataFolder, ExtractorSet extractors)
    : m_ports(ports), m_dataFolder(std::move(dataFolder)), m_engines(m_dataFolder),
      m_extractors(std::move(extractors)) {
    m_ports.autosaveTimer.setIntervalMs(kAutosaveIntervalMs);
}

// An error escaping an event ends that event here and is shown; the program carries on.
template <typename Handler> void HarvestRun::guarded(Handler&& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        m_ports.observer.failed(failureMessage(error), systemReason(error));
    }
}

// Start and the page steps may wait inside (the start-row question, the browser's answer), and the
// event loop goes on delivering timer ticks meanwhile. A tick handled there would run the page
// handler inside Start or inside another page step, so it waits until the step is over.
template <typename Handler> void HarvestRun::step(Handler&& handler) {
    m_inStep = true;
    try {
        guarded(handler);
    } catch (...) {
        m_inStep = false;
        throw;
    }
    m_inStep = false;
    runDeferredTicks();
}

void HarvestRun::runDeferredTicks() {
    if (std::exchange(m_finishNowDeferred, false)) {
        finishNow();
        return;
    }
    // A tick is owed only to a timer that is still on: one switched off meanwhile never ticks.
    if (std::exchange(m_autosaveTickDeferred, false) && m_ports.autosaveTimer.isEnabled()) {
        autosaveTick();
    }
    if (std::exchange(m_pacingTickDeferred, false) && m_ports.pacingTimer.isEnabled()) {
        pacingTick();
    }
}

void HarvestRun::start() {
    step([this] { beginRun(); });
}

void HarvestRun::stop() {
    guarded([this] { requestStop(); });
}

void HarvestRun::pacingTick() {
    if (m_inStep) {
        m_pacingTickDeferred = true;
        return;
    }
    step([this] { pacingStep(); });
}

void HarvestRun::autosaveTick() {
    if (m_inStep) {
        m_autosaveTickDeferred = true;
        return;
    }
    guarded([this] { autosaveStep(); });
}

void HarvestRun::documentComplete() {
    guarded([this] { markPageReady(); });
    if (waitingAtBlockPage() && !m_inStep) {
        step([this] { checkBlockAnswered(); });
    }
}

void HarvestRun::saveProgress() {
    guarded([this] { saveProgressAndConfirm(); });
}

void HarvestRun::autosave() {
    guarded([this] { writeAutosaveCheckpoint(); });
}

void HarvestRun::askAgainForBlockedPage() {
    step([this] {
        if (waitingAtBlockPage()) {
            requestBlockedPageAgain();
        }
    });
}

void HarvestRun::saveCheckpointNow() {
    guarded([this] { writeFullCheckpoint(); });
}

// Within a step (a question or a page read waiting in a nested event loop) the run's state is half
// changed: the finish waits until the step is over.
void HarvestRun::finishNow() {
    if (m_inStep) {
        m_finishNowDeferred = true;
        return;
    }
    guarded([this] {
        if (!inProgress()) {
            return;
        }
        const bool atBlockPage = waitingAtBlockPage();
        requestStop(); // finishes a run that waits at a block page itself
        if (!atBlockPage) {
            finishBecause(RunEnd::Stopped);
        }
    });
}

// The autosave timer runs from the first navigation until Stop or Finish, the pacing timer until
// Finish.
bool HarvestRun::inProgress() const {
    return m_ports.pacingTimer.isEnabled() || m_ports.autosaveTimer.isEnabled() || waitingAtBlockPage();
}

void HarvestRun::loadStartupFiles() {
    for (const std::string& problem : m_engines.problems()) {
        m_ports.observer.notice(RunNotice::EngineFileUnused, problem);
    }
    guarded([this] {
        loadKeywordList();
        loadCheckpoint(m_dataFolder, m_ports.settings, m_keywordCursor);
    });
}

// The keyword list file is written back at every exit. A file that could not be read, or whose
// text the editor cannot hold as it is (bytes that are no GBK text become "?" there), must not
// be replaced by what the editor shows: it stays untouched until the user changes the list.
void HarvestRun::loadKeywordList() {
    try {
        if (const auto text = loadKeywordListFile(m_dataFolder, m_ports.settings)) {
            if (std::string shown = m_ports.settings.keywordText(); shown != *text) {
                m_keywordTextKeepingFile = std::move(shown);
            }
        }
    } catch (...) {
        m_keywordTextKeepingFile = m_ports.settings.keywordText();
        throw;
    }
}

void HarvestRun::saveKeywordList() {
    guarded([this] {
        if (m_keywordTextKeepingFile && m_ports.settings.keywordText() == *m_keywordTextKeepingFile) {
            return;
        }
        saveKeywordListFile(m_dataFolder, m_ports.settings);
    });
}

std::vector<std::string> HarvestRun::keywordLines() const {
    return text::splitEditorLines(m_ports.settings.keywordText());
}

int HarvestRun::pacingIntervalMs() const {
    return std::clamp(m_ports.settings.pacingSeconds(), kMinPacingSeconds, kMaxPacingSeconds) * 1000;
}

void HarvestRun::showCounter() {
    m_ports.observer.resultCount(m_results->counter());
}

// Start.
void HarvestRun::beginRun() {
    RunObserver& observer = m_ports.observer;
    if (m_ports.environment.localAddress() == texts::kLoopbackAddress) {
        observer.notice(RunNotice::NotOnline, {});
        return;
    }
    if (keywordLines().empty()) {
        throw Error(std::string(texts::kKeywordListEmpty));
    }
    if (!takeStartRow()) {
        return;
    }
    m_results->clear();
    observer.started();
    if (!m_rows.takes(m_keywordCursor)) {
        // The rows taken lie past the list's end (a shard of a short list): nothing to search.
        finishBecause(RunEnd::Completed);
        return;
    }

    const Engine* engine = selectedEngine();
    m_currentUrl = takeKeywordLine(engine);
    if (engine != nullptr) {
        m_queryPrefix = engine->queryPrefix(m_currentUrl, KeywordForm::StartLine);
        m_pageIndex = engine->initialPageIndex();
    }

    m_stopFlag = false;
    m_morePages = true;
    m_failedLoads = 0;
    m_blockedPages = 0;
    m_waitingAtBlockPage = false;
    m_results->resetCounter();
    m_pageLines.clear();
    m_ports.pacingTimer.setIntervalMs(pacingIntervalMs());
    observer.lineCount(static_cast<std::int64_t>(keywordLines().size()));
    showCounter();
    observer.statusChanged(RunStatus::Cleaning);
    m_ports.environment.pause(kStartPauseMs);
    m_ports.environment.cleanBrowserData();
    observer.statusChanged(RunStatus::Searching);
    try {
        requestFirstPage();
    } catch (const std::exception&) {
        // The page cycle carries on with whatever the browser holds.
    }
}

bool HarvestRun::takeStartRow() {
    if (m_keywordCursor == -1) {
        m_keywordCursor = 0;
    }
    const auto entered = m_ports.questions.startRow(text::decimal(m_resumeRow.value_or(m_keywordCursor)));
    if (!entered) {
        return false;
    }
    m_keywordCursor = std::max(text::parseInt(*entered), 0);
    m_resumeRow.reset();
    const auto lineCount = static_cast<long long>(keywordLines().size());
    if (m_keywordCursor != 0 && m_keywordCursor >= lineCount) {
        m_ports.observer.notice(RunNotice::StartRowPastEnd, {});
        m_keywordCursor = 0;
    }
    moveToSelectedRow(static_cast<std::size_t>(lineCount));
    return true;
}

void HarvestRun::moveToSelectedRow(std::size_t lineCount) {
    if (const auto row = m_rows.firstFrom(m_keywordCursor, lineCount)) {
        m_keywordCursor = *row;
    } else if (const auto firstRow = m_rows.firstFrom(0, lineCount)) {
        m_ports.observer.notice(RunNotice::StartRowPastEnd, {});
        m_keywordCursor = *firstRow;
    }
}

std::string HarvestRun::takeKeywordLine(const Engine* engine) {
    const std::vector<std::string> lines = keywordLines();
    if (m_keywordCursor < 0 || static_cast<std::size_t>(m_keywordCursor) >= lines.size()) {
        throw Error(formatMessage("List index out of bounds (%s)", text::decimal(m_keywordCursor)));
    }
    const std::string line = text::trim(lines[static_cast<std::size_t>(m_keywordCursor)]);
    m_request.keyword = line;
    m_request.row = m_keywordCursor;
    ++m_keywordCursor;
    // Written now, not only at the end: a run killed outright (or a power cut) loses at most the
    // line in progress, and a checkpoint left by an earlier run never sends the next one elsewhere.
    writeFullCheckpoint();
    return encodeKeyword(engine, line);
}

const Engine* HarvestRun::selectedEngine() const {
    return m_engines.find(m_ports.settings.engineText());
}

// First navigation: the first result page of the run.
void HarvestRun::requestFirstPage() {
    if (!m_morePages || m_stopFlag) {
        finishBecause(m_stopFlag ? RunEnd::Stopped : RunEnd::Completed);
        return;
    }
    preparePageRequest();
    m_ports.autosaveTimer.setEnabled(true);
    requestPage();
}

void HarvestRun::preparePageRequest() {
    const Engine* engine = selectedEngine();
    if (engine != nullptr) {
        m_pageSuffix = engine->pageSuffix(m_pageIndex);
        m_currentUrl = m_queryPrefix + m_pageSuffix;
    }
    m_request.engine = m_ports.settings.engineText();
    m_request.url = m_currentUrl;
    m_request.page = engine != nullptr ? std::optional(engine->pageValue(m_pageIndex)) : std::nullopt;
    ++m_pageIndex;
    m_ports.observer.pageRequested(m_request);
    m_pageReady = false;
    m_waitTicks = 0;
}

void HarvestRun::requestPage() {
    navigateIgnoringErrors();
    m_ports.pacingTimer.setEnabled(true);
}

void HarvestRun::navigateIgnoringErrors() {
    try {
        m_ports.browser.navigate(m_currentUrl);
    } catch (const std::exception&) {
        // The page cycle later reads whatever document the browser then holds.
    }
}

// Stop: honoured when the page that is loading has been handled. A run that waits at a block page
// has no page loading: it finishes at once, its checkpoint on the line in progress.
void HarvestRun::requestStop() {
    m_stopFlag = true;
    m_ports.autosaveTimer.setEnabled(false);
    m_ports.observer.statusChanged(RunStatus::Stopping);
    if (waitingAtBlockPage()) {
        m_waitingAtBlockPage = false;
        finishBecause(RunEnd::Blocked);
    }
}

// Finish: the keyword cursor, the result list and its counter stay as they are.
void HarvestRun::finish() {
    m_ports.pacingTimer.setEnabled(false);
    m_ports.autosaveTimer.setEnabled(false);
    writeFullCheckpoint();
    m_ports.observer.statusChanged(RunStatus::Finished);
}

// Finish, then tell how the run ended (a failed checkpoint write tells nothing more:
// its error is shown instead).
void HarvestRun::finishBecause(RunEnd end, std::string problem) {
    // The line in progress was not searched when the pages failed or the engine blocked: the next
    // start proposes it again, as the checkpoint does for the next session.
    m_resumeRow =
        end == RunEnd::LoadsFailed || end == RunEnd::Blocked ? std::optional(m_keywordCursor - 1) : std::nullopt;
    finish();
    if (end == RunEnd::Completed) {
        markCheckpointsSearchedToEnd();
    }
    m_ports.observer.ended(end, problem);
}

} // namespace tarnwick::harvest
