#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "harvest/BlockMarkers.h"
#include "harvest/QueryEncoder.h"
#include "harvest/ResultRules.h"

// The search engine as the harvest run sees it: everything engine-specific the run asks for.
namespace tarnwick::harvest {

// Which keyword head a query prefix uses: the start line of a run, or a later keyword line
// (they differ for Yahoo China only: "/s?p=" then "/s?q=").
enum class KeywordForm { StartLine, LaterLine };

// No links: what a page read without them holds.
const std::vector<std::string>& noLinks();

// A loaded result page as the engine's rules read it: its address, its text lines (GBK, each cut
// to 4096 bytes), its links (absolute addresses) and the links its pager text labels.
struct ResultPage {
    std::string_view address;
    const std::vector<std::string>& lines;
    const std::vector<std::string>& links;
    const std::vector<std::string>& pagerLinks = noLinks();
};

// What showed that a further result page follows.
struct NextPageSign {
    enum class Kind {
        Text,     // a page line (the pager as the page's text shows it)
        Link,     // a link to a later page of the same search
        NoFooter, // the page does not end with the footer of the engine's last page
    };
    Kind kind;
    std::string evidence; // the page line or the link
};

// "text", "link", "no footer".
std::string_view signName(NextPageSign::Kind kind);

// One search engine: its identity, the query address of each result page, the page limit,
// the next-page test and the block page test. The query address of a page is the query prefix
// (built when a keyword line is begun) followed by the page suffix (built for each page).
class Engine {
public:
    virtual ~Engine() = default;

    // Scheme and host without a trailing slash. The engine applies exactly when the engine
    // selector's text equals it, byte for byte; it is also what the checkpoint file records.
    virtual const std::string& baseUrl() const = 0;
    // The name the command line accepts for it: lower-case letters and digits ("baidu").
    virtual const std::string& shortName() const = 0;
    // The engine's name for people ("Bing China").
    virtual const std::string& title() const = 0;

    // The trimmed keyword line (GBK), percent-encoded in the character set the engine's queries
    // carry.
    virtual std::string encodeKeyword(std::string_view keywordLine) const = 0;
    // Base URL, keyword head, encoded keyword and page key.
    virtual std::string queryPrefix(std::string_view encodedKeyword, KeywordForm form) const = 0;
    // The number a page index is asked for with.
    virtual long long pageValue(int pageIndex) const = 0;
    // What follows the page value in the query address (may be empty).
    virtual const std::string& pageTail() const = 0;
    // The page index of the first page of a run's start line (every later line begins at 0).
    virtual int initialPageIndex() const = 0;
    // The page measure of a page index, tested against the page limit when a page has been read
    // (the page index then already points past it).
    virtual long long pageMeasure(int pageIndex) const = 0;
    virtual long long pageLimit() const = 0;

    // What shows a link to a further result page of the same keyword line on the page, if anything.
    virtual std::optional<NextPageSign> nextPageSign(const ResultPage& page) const = 0;
    // Whether the next-page test looks at all of the page's links (otherwise they need not be read).
    virtual bool nextPageReadsLinks() const = 0;
    // GBK; not empty: the next-page test looks at the links this text labels (ResultPage::pagerLinks),
    // among those the CSS selector pagerLinkSelector names (all links when it is empty).
    virtual std::string_view pagerLinkText() const { return {}; }
    virtual std::string_view pagerLinkSelector() const { return {}; }

    // Which links of the page are results and where each names its site; none: any link of the
    // page that is not the engine's own is taken.
    virtual const ResultRules* resultRules() const { return nullptr; }

    // The signs of the engine's block page.
    virtual const BlockMarkers& blockMarkers() const = 0;

    bool hasNextPage(const ResultPage& page) const { return nextPageSign(page).has_value(); }
    // The page value in plain decimal followed by the page tail.
    std::string pageSuffix(int pageIndex) const;
    // Whether the page measure of pageIndex is above the page limit.
    bool pageLimitExceeded(int pageIndex) const { return pageMeasure(pageIndex) > pageLimit(); }
    // Which block marker the page meets, if any.
    std::optional<BlockMatch> blockMatch(std::string_view pageAddress,
                                         const std::vector<std::string>& pageLines) const {
        return blockMarkers().match(pageAddress, pageLines);
    }
};

// The keyword line encoded for the engine; with no engine, as it stands (GBK), which is what a run
// sends when the selector text names no engine.
std::string encodeKeyword(const Engine* engine, std::string_view keywordLine);

} // namespace tarnwick::harvest
