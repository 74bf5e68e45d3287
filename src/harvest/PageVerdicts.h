#pragma once

#include <optional>
#include <string>
#include <vector>

#include "extract/ContactKind.h"
#include "harvest/Browser.h"
#include "harvest/Engine.h"
#include "harvest/ExtractorSet.h"

// What a harvest run makes of one result page of an engine, all at once: for a person checking
// an engine's rules against a page the engine serves today.
namespace tarnwick::harvest {

// What a page handler reads of a page besides its text, for an engine (none: no engine named) and
// the kinds the page is read for.
PageQuery pageQueryFor(const Engine* engine, const std::vector<extract::ContactKind>& kinds);

struct FoundItem {
    extract::ContactKind kind;
    std::string value;
    std::string foundBy; // "text" for the kinds read from the page's text; for web addresses how
};

struct PageVerdicts {
    // No text at all: a run asks for the page again, as for a failed load.
    bool empty = false;
    // The engine's block page, and the address it was seen at (the page's own, or where one of its
    // redirects led).
    std::optional<BlockMatch> block;
    std::string blockAddress;
    std::optional<NextPageSign> nextPage;
    std::vector<FoundItem> items;
    std::string resultRulesProblem;
    int unansweredRedirects = 0;
    std::string redirectProblem;
};

// Judges page (read with pageQueryFor(&engine, kinds)) as a run would: an empty page or a block
// page yields nothing more; otherwise the next-page sign and the items of every kind, in the kinds'
// order. Redirects are asked through browser within budgetMs.
PageVerdicts judgePage(const Engine& engine, const PageContent& page, const std::vector<extract::ContactKind>& kinds,
                       const ExtractorSet& extractors, Browser& browser, int budgetMs);

} // namespace tarnwick::harvest
