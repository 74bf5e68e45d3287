#include "harvest/HarvestRun.h"

#include <algorithm>

#include "harvest/PageAddresses.h"
#include "harvest/PageVerdicts.h"
#include "harvest/RunTexts.h"
#include "text/Lines.h"
#include "text/TextPrimitives.h"

// The page cycle: the pacing timer waits for each requested page, the page handler reads it, hands it to
// the extractor and requests the next page, begins the next keyword line or finishes the run.
namespace tarnwick::harvest {

namespace {

// With several kinds each has a duplicate filter of its own, numbered after its kind from 1; a run
// of one kind keeps filter 0, which compares with everything listed.
std::uint8_t duplicateFilter(extract::ContactKind kind, bool severalKinds) {
    return severalKinds ? static_cast<std::uint8_t>(static_cast<int>(kind) + 1) : std::uint8_t{0};
}

// Ticks without the ready mark; the page is handled at the tick after these.
constexpr int kMaxWaitTicks = 10;

} // namespace

// The longest a page step may take: as long as the run waits for a page that never comes.
int HarvestRun::pageStepBoundMs() const {
    return pacingIntervalMs() * (kMaxWaitTicks + 1);
}

void HarvestRun::markPageReady() {
    m_pageReady = true;
}

// Pacing tick. The pacing timer stays off while the page handler runs, so it never runs twice at once.
// A tick counts as a wait whether or not the browser holds a document yet: a page that never
// brings one (a request that is never answered) is handled at the eleventh tick like a page that
// never finishes, so no run waits for ever.
void HarvestRun::pacingStep() {
    m_ports.pacingTimer.setEnabled(false);
    m_ports.pacingTimer.setIntervalMs(pacingIntervalMs());
    if (m_pageReady) {
        m_waitTicks = 0;
        handlePage();
    } else if (m_waitTicks >= kMaxWaitTicks) {
        m_waitTicks = 0;
        handlePage();
    } else {
        ++m_waitTicks;
        m_ports.pacingTimer.setEnabled(true);
    }
    keepHeldPage();
}

// The page just handled goes to the result list's keeper (the results store) and is listed. This
// comes after the next page was asked for, so that the store writes while the browser loads.
void HarvestRun::keepHeldPage() {
    if (m_results->releasePage() > 0) {
        showCounter();
    }
}

// Page handler. The page is read now, as it stands: only the requested page counts. A page that
// failed, never came, could not be read in time or came back without any text is asked for again.
void HarvestRun::handlePage() {
    const std::vector<extract::ContactKind> kinds = m_ports.settings.contactKinds();
    const PageContent page = m_ports.browser.readPage(pageQuery(kinds));
    if (page.state == PageState::NotArrived && m_pageReady) {
        // A completion that the requested page has not caught up with yet: keep waiting.
        m_pageReady = false;
        ++m_waitTicks;
        m_ports.pacingTimer.setEnabled(true);
        return;
    }
    if (page.state != PageState::Arrived) {
        handleFailedLoad(page);
        return;
    }
    if (text::trim(page.bodyText).empty()) {
        // An engine that will not serve a client answers with an empty page: no last page of results.
        PageContent empty = page;
        empty.problem = "the page came back empty";
        handleFailedLoad(empty);
        return;
    }
    std::vector<std::string> pageText = text::splitEditorLines(page.bodyText);
    if (waitIfBlocked(page.address, pageText)) {
        return;
    }
    std::optional<std::vector<ResultAddress>> resultAddresses;
    if (wantsWebAddresses(kinds)) {
        if (!readResultAddresses(page, resultAddresses)) {
            return;
        }
    }
    m_failedLoads = 0;
    m_blockedPages = 0;
    m_morePages = false;
    if (const Engine* engine = selectedEngine()) {
        detectMorePages(*engine, page, pageText);
        if (engine->pageLimitExceeded(m_pageIndex)) {
            m_morePages = false;
        }
        m_pageLines.insert(m_pageLines.end(), std::make_move_iterator(pageText.begin()),
                           std::make_move_iterator(pageText.end()));
    }
    // The page's items wait until the next page is asked for (keepHeldPage): then the results
    // store keeps them, while the browser loads, before any of them is listed or written.
    m_results->holdPage();
    runExtractors(kinds, page, resultAddresses);
    m_pageLines.clear();

    if (m_morePages) {
        if (m_stopFlag) {
            finishBecause(RunEnd::Stopped);
            return;
        }
        preparePageRequest();
        requestPage();
        return;
    }
    m_pageIndex = 0;
    const auto nextRow = m_rows.firstFrom(m_keywordCursor, keywordLines().size());
    if (!nextRow) {
        finishBecause(RunEnd::Completed);
        return;
    }
    if (m_stopFlag) {
        finishBecause(RunEnd::Stopped);
        return;
    }
    // The cursor stays one past the line just searched until the next one is taken: a Finish
    // before that names the line in progress, whatever rows the run skips.
    m_keywordCursor = *nextRow;
    beginNextKeywordLine();
}

// The sites of the page's results, for an engine whose rules say where its pages keep them
// (addresses stays empty for any other: every link of the page that is not the engine's counts).
// False when the engine's redirect answered with its block page: the run then waits at it.
bool HarvestRun::readResultAddresses(const PageContent& page, std::optional<std::vector<ResultAddress>>& addresses) {
    const Engine* engine = selectedEngine();
    const ResultRules* rules = engine != nullptr ? engine->resultRules() : nullptr;
    if (rules == nullptr) {
        return true;
    }
    if (!page.resultRulesProblem.empty()) {
        m_ports.observer.resultRulesFailed(engine->title(), page.resultRulesProblem);
    }
    PageAddresses found = findResultAddresses(*engine, *rules, page, m_ports.browser, pageStepBoundMs());
    if (found.block) {
        waitAtBlockPage(engine->title(), found.blockAddress);
        return false;
    }
    if (found.unanswered > 0) {
        m_ports.observer.redirectsUnanswered(engine->title(), found.unanswered, found.problem);
    }
    addresses = std::move(found.addresses);
    return true;
}

// A failed load is not a page without contacts: the same page is asked for again, and after a
// few failures in a row the run stops as Stop would, its checkpoint on the line in progress.
void HarvestRun::handleFailedLoad(const PageContent& page) {
    ++m_failedLoads;
    const std::string problem = page.problem.empty() ? "no answer" : page.problem;
    m_ports.observer.loadFailed(problem, m_failedLoads);
    if (m_stopFlag) {
        finishBecause(RunEnd::Stopped);
        return;
    }
    if (m_failedLoads >= kMaxFailedLoads) {
        requestStop();
        finishBecause(RunEnd::LoadsFailed, problem);
        return;
    }
    m_pageReady = false;
    m_waitTicks = 0;
    requestPage();
}

// A block page is no result page: its text is not harvested and its missing pager does not end
// the keyword line. The run waits with the pacing timer off until the page it asked for can be had. Each
// engine's pages are judged by its own markers only.
bool HarvestRun::waitIfBlocked(const std::string& address, const std::vector<std::string>& pageText) {
    const Engine* engine = selectedEngine();
    if (engine == nullptr || !engine->blockMatch(address, pageText)) {
        return false;
    }
    waitAtBlockPage(engine->title(), address);
    return true;
}

void HarvestRun::waitAtBlockPage(const std::string& engineTitle, const std::string& address) {
    if (m_stopFlag) {
        finishBecause(RunEnd::Stopped);
        return;
    }
    ++m_blockedPages;
    m_waitingAtBlockPage = true;
    m_ports.observer.statusChanged(RunStatus::Blocked);
    m_ports.observer.blocked(engineTitle, address, m_blockedPages);
}

// Once the browser shows a page that is no block page (a person passed the verification in the
// browser pane), the run asks again for the page it was blocked on and goes on.
void HarvestRun::checkBlockAnswered() {
    const PageContent page = m_ports.browser.readPage(PageLinks::Skipped);
    const Engine* engine = selectedEngine();
    if (!waitingAtBlockPage() || page.state != PageState::Arrived ||
        (engine != nullptr && engine->blockMatch(page.address, text::splitEditorLines(page.bodyText)))) {
        return;
    }
    requestBlockedPageAgain();
}

void HarvestRun::requestBlockedPageAgain() {
    m_waitingAtBlockPage = false;
    m_ports.observer.statusChanged(RunStatus::Searching);
    m_pageReady = false;
    m_waitTicks = 0;
    requestPage();
}

void HarvestRun::detectMorePages(const Engine& engine, const PageContent& page,
                                 const std::vector<std::string>& pageText) {
    if (engine.hasNextPage(ResultPage{page.address, pageText, page.links, page.pagerLinks})) {
        m_morePages = true;
    }
}

// Every later keyword line starts at page index 0 with the later-line keyword head. With no
// engine named, the browser is sent the encoded keyword line itself.
void HarvestRun::beginNextKeywordLine() {
    const Engine* engine = selectedEngine();
    m_currentUrl = takeKeywordLine(engine);
    if (engine != nullptr) {
        m_queryPrefix = engine->queryPrefix(m_currentUrl, KeywordForm::LaterLine);
    }
    preparePageRequest();
    requestPage();
}

bool HarvestRun::wantsWebAddresses(const std::vector<extract::ContactKind>& kinds) {
    return std::find(kinds.begin(), kinds.end(), extract::ContactKind::WebAddress) != kinds.end();
}

// The browser collects only what handling the page looks at: on a large result page the links
// cost the renderer as much as the text.
PageQuery HarvestRun::pageQuery(const std::vector<extract::ContactKind>& kinds) const {
    return pageQueryFor(selectedEngine(), kinds);
}

// The extractors of the chosen kinds, one after another on the same page. The result list learns
// first where the items come from; with several kinds each has a duplicate filter of its own.
void HarvestRun::runExtractors(const std::vector<extract::ContactKind>& kinds, const PageContent& page,
                               const std::optional<std::vector<ResultAddress>>& resultAddresses) {
    if (kinds.empty()) {
        return;
    }
    extract::ResultSource source{kinds.front(),  m_request.keyword, m_request.row,      m_request.engine,
                                 m_request.page, page.address,      m_ports.clock.now()};
    const bool severalKinds = kinds.size() > 1;
    for (const extract::ContactKind kind : kinds) {
        source.kind = kind;
        m_results->setSource(source, duplicateFilter(kind, severalKinds));
        runExtractor(kind, page, resultAddresses);
    }
}

void HarvestRun::runExtractor(extract::ContactKind kind, const PageContent& page,
                              const std::optional<std::vector<ResultAddress>>& resultAddresses) {
    const extract::ResultFn addResult = [this](std::string_view item) {
        const auto before = m_results->counter();
        m_results->addResult(item, m_ports.settings.dedupe());
        if (m_results->counter() != before) {
            showCounter();
        }
    };
    switch (kind) {
    case extract::ContactKind::Email:
        m_extractors.emails(m_pageLines, addResult);
        break;
    case extract::ContactKind::Fax:
        m_extractors.faxNumbers(m_pageLines, addResult);
        break;
    case extract::ContactKind::Mobile:
        m_extractors.mobileNumbers(m_pageLines, addResult);
        break;
    case extract::ContactKind::QQ:
        m_extractors.qqNumbers(m_pageLines, addResult);
        break;
    case extract::ContactKind::WebAddress: {
        if (resultAddresses) {
            for (const ResultAddress& address : *resultAddresses) {
                m_results->appendResult(address.address);
                showCounter();
            }
            break;
        }
        m_extractors.webAddresses(page.address, page.links, [this](std::string_view item) {
            m_results->appendResult(item);
            showCounter();
        });
        break;
    }
    }
}

} // namespace tarnwick::harvest
