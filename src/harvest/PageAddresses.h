#pragma once

#include <optional>
#include <string>
#include <vector>

#include "harvest/BlockMarkers.h"
#include "harvest/Browser.h"
#include "harvest/Engine.h"
#include "harvest/ResultAddresses.h"

// The web addresses of one result page of an engine with result rules: the site of each result,
// where the page names it, or where the engine's redirect leads when the page names it nowhere.
namespace tarnwick::harvest {

// How long one redirect may take to answer.
inline constexpr int kRedirectTimeoutMs = 10000;

struct PageAddresses {
    // Each result's site, once, in page order.
    std::vector<ResultAddress> addresses;
    // A redirect answered with the engine's block page (its address, and the marker it met): the
    // page is then to be treated as a block page, and addresses is empty.
    std::optional<BlockMatch> block;
    std::string blockAddress;
    // Redirects that gave no address (no answer in time, a failure, a page that leads nowhere, a
    // target that is no web address) and why the last of them did not.
    int unanswered = 0;
    std::string problem;
};

// Reads the result addresses of page (read with the engine's rules) and asks the engine's redirects
// of the results whose address the page does not name, one at a time, within budgetMs in all.
PageAddresses findResultAddresses(const Engine& engine, const ResultRules& rules, const PageContent& page,
                                  Browser& browser, int budgetMs);

} // namespace tarnwick::harvest
