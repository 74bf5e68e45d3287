/*
 * Judges one result page the way a run would, but all at once. judgePage first checks for an empty
 * page and then for the engine's block markers; only then does it read the next-page sign and
 * gather items kind by kind. Text kinds go through the extractor that lineExtractor picks. Web
 * addresses go through addWebAddresses, which uses findResultAddresses when the engine has result
 * rules and every page link when it has none. pageQueryFor decides which links and result data the
 * browser collects for this judgement.
 */
#include "harvest/PageVerdicts.h"

#include <algorithm>

#include "harvest/PageAddresses.h"
#include "text/Lines.h"
#include "text/TextPrimitives.h"

namespace tarnwick::harvest {

namespace {

bool wantsWebAddresses(const std::vector<extract::ContactKind>& kinds) {
    return std::find(kinds.begin(), kinds.end(), extract::ContactKind::WebAddress) != kinds.end();
}

// Email and any kind not listed here fall through to the e-mail extractor; judgePage never asks
// this for WebAddress, since it handles that kind before.
const ExtractorSet::LineExtractor& lineExtractor(const ExtractorSet& extractors, extract::ContactKind kind) {
    switch (kind) {
    case extract::ContactKind::Fax:
        return extractors.faxNumbers;
    case extract::ContactKind::Mobile:
        return extractors.mobileNumbers;
    case extract::ContactKind::QQ:
        return extractors.qqNumbers;
    default:
        return extractors.emails;
    }
}

// Without result rules, every page link goes through the web-address extractor tagged "page link".
// With rules, a block met by a redirect is copied out with no items, so judgePage can drop the
// page. Otherwise the redirect count and last problem are kept, and each found address carries its
// origin's name.
void addWebAddresses(const Engine& engine, const PageContent& page, const ExtractorSet& extractors, Browser& browser,
                     int budgetMs, PageVerdicts& verdicts) {
    const ResultRules* rules = engine.resultRules();
    if (rules == nullptr) {
        extractors.webAddresses(page.address, page.links, [&verdicts](std::string_view item) {
            verdicts.items.push_back({extract::ContactKind::WebAddress, std::string(item),
                                      std::string(originName(AddressOrigin::PageLink))});
        });
        return;
    }
    verdicts.resultRulesProblem = page.resultRulesProblem;
    PageAddresses found = findResultAddresses(engine, *rules, page, browser, budgetMs);
    if (found.block) {
        verdicts.block = std::move(found.block);
        verdicts.blockAddress = std::move(found.blockAddress);
        return;
    }
    verdicts.unansweredRedirects = found.unanswered;
    verdicts.redirectProblem = std::move(found.problem);
    for (ResultAddress& address : found.addresses) {
        verdicts.items.push_back(
            {extract::ContactKind::WebAddress, std::move(address.address), std::string(originName(address.origin))});
    }
}

} // namespace

PageQuery pageQueryFor(const Engine* engine, const std::vector<extract::ContactKind>& kinds) {
    const bool webAddresses = wantsWebAddresses(kinds);
    const ResultRules* rules = engine != nullptr ? engine->resultRules() : nullptr;
    const bool pagerInLinks = engine != nullptr && engine->nextPageReadsLinks();
    // Links are read when the engine's pager reads them, or when web addresses are wanted and the
    // engine has no result rules, since every page link is then a candidate. For an engine with
    // rules and only e-mail wanted, links are skipped.
    PageQuery query(pagerInLinks || (webAddresses && rules == nullptr) ? PageLinks::Read : PageLinks::Skipped);
    if (engine != nullptr) {
        query.pagerText = std::string(engine->pagerLinkText());
        query.pagerLinks = std::string(engine->pagerLinkSelector());
    }
    query.results = webAddresses ? rules : nullptr;
    return query;
}

PageVerdicts judgePage(const Engine& engine, const PageContent& page, const std::vector<extract::ContactKind>& kinds,
                       const ExtractorSet& extractors, Browser& browser, int budgetMs) {
    PageVerdicts verdicts;
    if (text::trim(page.bodyText).empty()) {
        verdicts.empty = true;
        return verdicts;
    }
    const std::vector<std::string> lines = text::splitEditorLines(page.bodyText);
    if ((verdicts.block = engine.blockMatch(page.address, lines))) {
        verdicts.blockAddress = page.address;
        return verdicts;
    }
    verdicts.nextPage = engine.nextPageSign(ResultPage{page.address, lines, page.links, page.pagerLinks});
    for (const extract::ContactKind kind : kinds) {
        if (kind == extract::ContactKind::WebAddress) {
            addWebAddresses(engine, page, extractors, browser, budgetMs, verdicts);
            // A redirect that met the block page voids the whole page: items from earlier kinds
            // are cleared and later kinds are not read.
            if (verdicts.block) {
                verdicts.items.clear();
                return verdicts;
            }
            continue;
        }
        lineExtractor(extractors, kind)(lines, [&verdicts, kind](std::string_view item) {
            verdicts.items.push_back({kind, std::string(item), "text"});
        });
    }
    return verdicts;
}

} // namespace tarnwick::harvest
