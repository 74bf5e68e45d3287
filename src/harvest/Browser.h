#pragma once

#include <string>
#include <vector>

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
    // Why the page failed or could not be read, in the browser's words (for messages and logs).
    std::string problem;
};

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
    virtual PageContent readPage(PageLinks links) = 0;
};

} // namespace tarnwick::harvest
