#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "harvest/ResultRules.h"

namespace tarnwick::harvest {

// Where the page the run asked for stands when the page handler reads it.
enum class PageState {
    Arrived,    // a document of the requested page is there (its load finished or not)
    NotArrived, // nothing of the requested page yet; whatever the browser shows is an older page
    LoadFailed, // the requested page could not be loaded (no answer, a refused or dropped connection)
    Unreadable, // the requested page is there, but its text could not be read in time
};

// Whether a read brings the page's links. On a large result page collecting them costs the
// browser as much as the text does, and only the web address extractor and the pager tests of
// some engines use them.
enum class PageLinks { Skipped, Read };

// What a read collects besides the page's text and address.
struct PageQuery {
    PageQuery(PageLinks linksWanted = PageLinks::Skipped) : links(linksWanted) {} // NOLINT: a plain links read
    // Every link's address.
    PageLinks links = PageLinks::Skipped;
    // GBK; not empty: the addresses of the links whose text, title or label holds it (a pager's
    // next-page link), whatever links says; of the links pagerLinks (a CSS selector) names, when
    // it is not empty.
    std::string pagerText;
    std::string pagerLinks;
    // Not null: the page's result links as these rules pick them, with the attributes they name.
    const ResultRules* results = nullptr;
};

// A result link as the engine's rules pick it: its address and, for each of the rules' address
// attributes in order, the attribute's value ("" where the element or the attribute is missing).
struct ResultLink {
    std::string address;
    std::vector<std::string> attributes;
};

// The requested page as the page handler reads it. Texts are GBK; what the browser holds in
// Unicode is converted with "?" for characters GBK lacks.
struct PageContent {
    PageState state = PageState::NotArrived;
    // The rendered text of the page's body element (empty for a page without a body, and unless
    // the page has arrived).
    std::string bodyText;
    // The page's address; empty unless the page has arrived.
    std::string address;
    // The absolute target addresses of the document's link elements, in document order; empty
    // unless the read asked for them.
    std::vector<std::string> links;
    // The links labelled with the query's pager text, in document order.
    std::vector<std::string> pagerLinks;
    // The result links the query's rules pick, in document order.
    std::vector<ResultLink> resultLinks;
    // Why the result rules could not be applied (a selector the browser refuses); empty otherwise.
    std::string resultRulesProblem;
    // Why the page failed or could not be read, in the browser's words (for messages and logs).
    std::string problem;
};

// Where one of an engine's redirect links leads, asked without loading the site it leads to.
struct RedirectAnswer {
    enum class Outcome {
        Target, // it leads to target
        Page,   // it answered with a page that leads nowhere (address and bodyText): a block page?
        Failed, // no answer in time, or the request failed (problem)
    };
    Outcome outcome = Outcome::Failed;
    std::string target;
    std::string address;
    std::string bodyText;
    std::string problem;
    // How long the question took.
    int elapsedMs = 0;
};

// Whether an address belongs to the engine (its redirects may pass through several of its own
// addresses before they name the site).
using EngineAddressTest = std::function<bool(std::string_view address)>;

// The embedded browser as the harvest run sees it. Document-complete events reach the run
// through HarvestRun::documentComplete(), and only for the latest navigation.
class Browser {
public:
    virtual ~Browser() = default;

    // Starts loading url (ASCII) and returns at once. May throw; the run ignores its errors.
    virtual void navigate(const std::string& url) = 0;

    // The page of the latest navigate() as it is now: read when asked, so text a page's script
    // adds after its load is there, and never an older page that is still on screen. Waits a
    // bounded time for the browser's answer; never throws.
    virtual PageContent readPage(const PageQuery& query) = 0;

    // Asks the engine's redirect link url where it leads: the first address outside the engine
    // (engineAddress tells) that its server's redirects, a refresh or a script of its answer go
    // to, which is not loaded. Waits at most timeoutMs; never throws. Leaves the page of the
    // latest navigation as it is.
    virtual RedirectAnswer followRedirect(const std::string& url, const EngineAddressTest& engineAddress,
                                          int timeoutMs) = 0;
};

} // namespace tarnwick::harvest
