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

// Run control: the events that enter the core, Start, the first navigation, Stop and Finish.
namespace tarnwick::harvest {

namespace {

// The pause before the browser data is cleared at a run's start.
constexpr int kStartPauseMs = 500;

constexpr int kMinPacingSeconds = 1;
constexpr int kMaxPacingSeconds = 1000;

} // namespace

HarvestRun::HarvestRun(RunPorts ports, std::string dataFolder, ExtractorSet extractors)
    : m_ports(ports), m_dataFolder(std::move(dataFolder)), m_engines(m_dataFolder),
      m_extractors(std::move(extractors)) {
    m_ports.timer2.setIntervalMs(kAutosaveIntervalMs);
}

// An error escaping an event ends that event here and is shown; the program carries on.
template <typename Handler> void HarvestRun::guarded(Handler&& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        m_ports.dialogs.showFailure(failureMessage(error), systemReason(error));
    }
}

// Start and the page steps may wait inside (the start-row prompt, the browser's answer), and the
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
    if (std::exchange(m_timer2TickDeferred, false) && m_ports.timer2.isEnabled()) {
        timer2Tick();
    }
    if (std::exchange(m_timer1TickDeferred, false) && m_ports.timer1.isEnabled()) {
        timer1Tick();
    }
}

void HarvestRun::start() {
    step([this] { N2Click(); });
}

void HarvestRun::stop() {
    guarded([this] { N3Click(); });
}

void HarvestRun::timer1Tick() {
    if (m_inStep) {
        m_timer1TickDeferred = true;
        return;
    }
    step([this] { Timer1Timer(); });
}

void HarvestRun::timer2Tick() {
    if (m_inStep) {
        m_timer2TickDeferred = true;
        return;
    }
    guarded([this] { Timer2Timer(); });
}

void HarvestRun::documentComplete() {
    guarded([this] { WebBrowser1DocumentComplete(); });
    if (waitingAtBlockPage() && !m_inStep) {
        step([this] { checkBlockAnswered(); });
    }
}

void HarvestRun::saveProgress() {
    guarded([this] { SpeedButton8Click(); });
}

void HarvestRun::autosave() {
    guarded([this] { Button2Click(); });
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

// Within a step (a prompt or a page read waiting in a nested event loop) the run's state is half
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
        N3Click(); // finishes a run that waits at a block page itself
        if (!atBlockPage) {
            finishBecause(RunEnd::Stopped);
        }
    });
}

// Timer2 runs from the first navigation until Stop or Finish, Timer1 until Finish.
bool HarvestRun::inProgress() const {
    return m_ports.timer1.isEnabled() || m_ports.timer2.isEnabled() || waitingAtBlockPage();
}

void HarvestRun::loadStartupFiles() {
    for (const std::string& problem : m_engines.problems()) {
        // The window speaks Chinese; the file's name and the field stay as the file has them.
        m_ports.dialogs.message(std::string(texts::kEngineFileUnused) + "\n" + problem);
    }
    guarded([this] {
        loadKeywordList();
        loadCheckpoint(m_dataFolder, m_ports.window, m_keywordCursor);
    });
}

// The keyword list file is written back at every exit. A file that could not be read, or whose
// text the editor cannot hold as it is (bytes that are no GBK text become "?" there), must not
// be replaced by what the editor shows: it stays untouched until the user changes the list.
void HarvestRun::loadKeywordList() {
    try {
        if (const auto text = loadKeywordListFile(m_dataFolder, m_ports.window)) {
            if (std::string shown = m_ports.window.keywordText(); shown != *text) {
                m_keywordTextKeepingFile = std::move(shown);
            }
        }
    } catch (...) {
        m_keywordTextKeepingFile = m_ports.window.keywordText();
        throw;
    }
}

void HarvestRun::saveKeywordList() {
    guarded([this] {
        if (m_keywordTextKeepingFile && m_ports.window.keywordText() == *m_keywordTextKeepingFile) {
            return;
        }
        saveKeywordListFile(m_dataFolder, m_ports.window);
    });
}

std::vector<std::string> HarvestRun::keywordLines() const {
    return text::splitEditorLines(m_ports.window.keywordText());
}

int HarvestRun::pacingIntervalMs() const {
    return std::clamp(m_ports.window.pacingSeconds(), kMinPacingSeconds, kMaxPacingSeconds) * 1000;
}

void HarvestRun::showCounter() {
    m_ports.window.setStatusText(kPanelResultCount, text::decimal(m_results->counter()));
}

// Start (Search button).
void HarvestRun::N2Click() {
    RunWindow& window = m_ports.window;
    if (m_ports.environment.localAddress() == texts::kLoopbackAddress) {
        m_ports.dialogs.information(std::string(texts::kNotOnline));
        return;
    }
    if (keywordLines().empty()) {
        throw Error(std::string(texts::kKeywordListEmpty));
    }
    if (!takeStartRow()) {
        return;
    }
    window.repaint();
    m_results->clear();
    m_ports.dialogs.runStarted();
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
    m_results->clear();
    m_pageLines.clear();
    window.setSearchEnabled(false);
    window.setStopEnabled(true);
    m_ports.timer1.setIntervalMs(pacingIntervalMs());
    window.setStatusText(kPanelLineCount, text::decimal(static_cast<long long>(keywordLines().size())));
    showCounter();
    window.setStatusText(kPanelStatus, std::string(texts::kCleaning));
    m_ports.environment.pause(kStartPauseMs);
    m_ports.environment.cleanBrowserData();
    window.setStatusText(kPanelStatus, std::string(texts::kSearching));
    try {
        Button1Click();
    } catch (const std::exception&) {
        // The page cycle carries on with whatever the browser holds.
    }
}

bool HarvestRun::takeStartRow() {
    if (m_keywordCursor == -1) {
        m_keywordCursor = 0;
    }
    const auto entered = m_ports.dialogs.promptStartRow(text::decimal(m_resumeRow.value_or(m_keywordCursor)));
    if (!entered) {
        return false;
    }
    m_keywordCursor = std::max(text::parseInt(*entered), 0);
    m_resumeRow.reset();
    const auto lineCount = static_cast<long long>(keywordLines().size());
    if (m_keywordCursor != 0 && m_keywordCursor >= lineCount) {
        m_ports.dialogs.message(std::string(texts::kStartRowPastEnd));
        m_keywordCursor = 0;
    }
    moveToSelectedRow(static_cast<std::size_t>(lineCount));
    return true;
}

void HarvestRun::moveToSelectedRow(std::size_t lineCount) {
    if (const auto row = m_rows.firstFrom(m_keywordCursor, lineCount)) {
        m_keywordCursor = *row;
    } else if (const auto firstRow = m_rows.firstFrom(0, lineCount)) {
        m_ports.dialogs.message(std::string(texts::kStartRowPastEnd));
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
    return encodeKeyword(engine, m_NMURL1, line);
}

const Engine* HarvestRun::selectedEngine() const {
    return m_engines.find(m_ports.window.engineText());
}

// First navigation: the first result page of the run.
void HarvestRun::Button1Click() {
    if (!m_morePages || m_stopFlag) {
        finishBecause(m_stopFlag ? RunEnd::Stopped : RunEnd::Completed);
        return;
    }
    preparePageRequest();
    m_ports.timer2.setEnabled(true);
    requestPage();
}

void HarvestRun::preparePageRequest() {
    const Engine* engine = selectedEngine();
    if (engine != nullptr) {
        m_pageSuffix = engine->pageSuffix(m_pageIndex);
        m_currentUrl = m_queryPrefix + m_pageSuffix;
    }
    m_request.engine = m_ports.window.engineText();
    m_request.page = engine != nullptr ? std::optional(engine->pageValue(m_pageIndex)) : std::nullopt;
    ++m_pageIndex;
    m_ports.window.setStatusText(kPanelCurrentLine, text::decimal(m_keywordCursor));
    m_ports.window.showLineInProgress(m_request.row);
    m_pageReadyMark = 0;
    m_waitTicks = 0;
}

void HarvestRun::requestPage() {
    navigateIgnoringErrors();
    m_ports.timer1.setEnabled(true);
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
void HarvestRun::N3Click() {
    m_stopFlag = true;
    m_ports.timer2.setEnabled(false);
    m_ports.window.setStatusText(kPanelStatus, std::string(texts::kStopping));
    m_ports.window.setSearchEnabled(true);
    m_ports.window.setStopEnabled(false);
    if (waitingAtBlockPage()) {
        m_waitingAtBlockPage = false;
        finishBecause(RunEnd::Blocked);
    }
}

// Finish: the keyword cursor, the result list and its counter stay as they are.
void HarvestRun::BitBtn1Click() {
    m_ports.timer1.setEnabled(false);
    m_ports.timer2.setEnabled(false);
    writeFullCheckpoint();
    m_ports.window.setStatusText(kPanelStatus, std::string(texts::kFinished));
    m_ports.window.repaint();
    m_ports.window.setSearchEnabled(true);
    m_ports.window.setStopEnabled(false);
}

// Finish, then tell the window how the run ended (a failed checkpoint write tells nothing more:
// its error is shown instead).
void HarvestRun::finishBecause(RunEnd end, std::string problem) {
    // The line in progress was not searched when the pages failed or the engine blocked: the next
    // start proposes it again, as the checkpoint does for the next session.
    m_resumeRow =
        end == RunEnd::LoadsFailed || end == RunEnd::Blocked ? std::optional(m_keywordCursor - 1) : std::nullopt;
    BitBtn1Click();
    if (end == RunEnd::Completed) {
        markCheckpointsSearchedToEnd();
    }
    m_ports.dialogs.runEnded(end, problem);
}

} // namespace tarnwick::harvest
