#include "harvest/HarvestRun.h"
#include "text/Lines.h"

// The page cycle: Timer1 waits for each requested page, the page handler reads it, hands it to
// the extractor and requests the next page, begins the next keyword line or finishes the run.
namespace tarnwick::harvest {

namespace {

// Set by the document-complete event; any non-zero value means the page is ready.
constexpr int kPageReady = 9;

// Ticks that found a document but no ready mark; the page is handled at the tick after these.
constexpr int kMaxWaitTicks = 10;

} // namespace

void HarvestRun::WebBrowser1DocumentComplete() {
    m_pageReadyMark = kPageReady;
}

// Pacing tick. Timer1 stays off while the page handler runs, so it never runs twice at once.
void HarvestRun::Timer1Timer() {
    if (!m_ports.browser.hasDocument()) {
        return;
    }
    m_ports.timer1.setEnabled(false);
    m_ports.timer1.setIntervalMs(pacingIntervalMs());
    if (m_pageReadyMark != 0) {
        m_waitTicks = 0;
        handlePage();
    } else if (m_waitTicks >= kMaxWaitTicks) {
        m_waitTicks = 0;
        handlePage();
    } else {
        ++m_waitTicks;
        m_ports.timer1.setEnabled(true);
    }
}

// Page handler. An error while reading the page leaves Timer1 off: the run halts until Stop.
void HarvestRun::handlePage() {
    if (!m_ports.browser.hasDocument()) {
        m_ports.timer1.setEnabled(true);
        return;
    }
    std::vector<std::string> pageText = text::splitEditorLines(m_ports.browser.bodyText());
    m_morePages = false;
    if (const Engine* engine = selectedEngine()) {
        detectMorePages(*engine, pageText);
        if (engine->pageLimitExceeded(m_pageIndex)) {
            m_morePages = false;
        }
        m_pageLines.insert(m_pageLines.end(), std::make_move_iterator(pageText.begin()),
                           std::make_move_iterator(pageText.end()));
    }
    runExtractors();
    m_pageLines.clear();

    if (m_morePages) {
        if (m_stopFlag) {
            BitBtn1Click();
            return;
        }
        preparePageRequest();
        requestPage();
        return;
    }
    m_pageIndex = 0;
    if (m_keywordCursor >= static_cast<long long>(keywordLines().size()) || m_stopFlag) {
        BitBtn1Click();
        return;
    }
    beginNextKeywordLine();
}

// An engine whose pager shows only in the links is handed the page's address and links too.
void HarvestRun::detectMorePages(const Engine& engine, const std::vector<std::string>& pageText) {
    std::string address;
    std::vector<std::string> links;
    if (engine.pagerInLinks()) {
        address = m_ports.browser.pageAddress();
        links = m_ports.browser.links();
    }
    if (engine.hasNextPage(ResultPage{address, pageText, links})) {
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

// The extractors of the chosen kinds, one after another on the same page. The result list learns
// first where the items come from; with several kinds each has a duplicate filter of its own.
void HarvestRun::runExtractors() {
    const std::vector<extract::ContactKind> kinds = m_ports.window.contactKinds();
    if (kinds.empty()) {
        return;
    }
    extract::ResultSource source{kinds.front(),      m_request.keyword, m_request.row,
                                 m_request.engine,   m_request.page,    m_ports.browser.pageAddress(),
                                 m_ports.clock.now()};
    const bool severalKinds = kinds.size() > 1;
    for (const extract::ContactKind kind : kinds) {
        source.kind = kind;
        m_results.setSource(source, severalKinds ? static_cast<std::uint8_t>(static_cast<int>(kind) + 1) : 0);
        runExtractor(kind, severalKinds);
    }
}

void HarvestRun::runExtractor(extract::ContactKind kind, bool severalKinds) {
    const extract::ResultFn addResult = [this](std::string_view item) {
        const auto before = m_results.counter();
        m_results.AddResult(item, m_ports.window.dedupe());
        if (m_results.counter() != before) {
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
        const std::string pageAddress = m_ports.browser.pageAddress();
        const std::vector<std::string> links = m_ports.browser.links();
        // The extractor empties the list it is given for its taken addresses: with other kinds
        // still to read the page, it gets a list of its own.
        std::vector<std::string> ownTakenAddresses;
        m_extractors.webAddresses(pageAddress, links, severalKinds ? ownTakenAddresses : m_pageLines,
                                  [this](std::string_view item) {
                                      m_results.AppendResult(item);
                                      showCounter();
                                  });
        break;
    }
    }
}

} // namespace tarnwick::harvest
