#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The four search engines a harvest run can use and the building of their query URLs.
// An engine applies exactly when the engine selector's text equals its base URL, byte for byte.
namespace tarnwick::harvest {

enum class EngineId { Baidu, GoogleHongKong, Soso, YahooChina };

// Which keyword head a query prefix uses: the start line of a run, or a later keyword line
// (they differ for Yahoo China only: "/s?p=" then "/s?q=").
enum class KeywordForm { StartLine, LaterLine };

struct Engine {
    EngineId id;
    std::string_view baseUrl;
    std::string_view keywordHead;      // start line of a run
    std::string_view laterKeywordHead; // every later keyword line
    std::string_view pageKey;
    std::string_view pageTail;
    int pageValueFactor;   // page value = page index times this
    int initialPageIndex;  // page index of the start line's first page
    int pageLimit;         // the last page measure that may still be requested
    int pageMeasureFactor; // page measure = page index times this, tested against pageLimit
};

// The engines in the selector's order: Baidu, Google Hong Kong, Soso, Yahoo China.
const std::array<Engine, 4>& engines();

// The engine the selector text names, or none.
const Engine* engineFor(std::string_view selectorText);

// Engine base URL + keyword head + encoded keyword + page key; none when no engine is named.
std::optional<std::string> buildQueryPrefix(std::string_view selectorText, std::string_view encodedKeyword,
                                            KeywordForm form);

// Page value in plain decimal followed by the page tail; none when no engine is named.
std::optional<std::string> buildPageSuffix(std::string_view selectorText, int pageIndex);

// The page index of the start line's first page; none when no engine is named.
std::optional<int> initialPageIndex(std::string_view selectorText);

// Whether the page measure of pageIndex is above the engine's page limit.
bool pageLimitExceeded(const Engine& engine, int pageIndex);

// Percent-encodes text byte by byte: ASCII letters and digits stay, space becomes "+", every
// other byte becomes "%" and two upper-case hexadecimal digits. No character-set conversion.
std::string encodeQueryText(std::string_view input);

// The URL encoder component: set InputString, read the encoded result.
class TNMURL {
public:
    // Operation, ErrMsg. Receives "Error during encode" should encoding ever fail.
    using TOnErrorEvent = std::function<void(TNMURL& sender, const std::string& operation, const std::string& errMsg)>;

    std::string InputString;
    TOnErrorEvent OnError;

    // The encoded form of InputString, computed anew at each read. Should encoding fail
    // (memory exhausted), the input text unencoded.
    std::string encoded();
};

} // namespace tarnwick::harvest
