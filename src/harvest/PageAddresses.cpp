#include "harvest/PageAddresses.h"

#include <algorithm>

#include "text/Lines.h"

namespace tarnwick::harvest {

namespace {

// What one redirect answered: the site's address, a block page, or nothing.
struct RedirectOutcome {
    std::optional<std::string> target;
    std::optional<BlockMatch> block;
    std::string address;
    std::string problem;
    int elapsedMs = 0;
};

RedirectOutcome askRedirect(const Engine& engine, const EngineDomains& domains, Browser& browser,
                            const std::string& link, int timeoutMs) {
    const RedirectAnswer answer = browser.followRedirect(
        link, [&domains](std::string_view address) { return domains.owns(address); }, timeoutMs);
    RedirectOutcome outcome;
    outcome.address = answer.address;
    outcome.elapsedMs = answer.elapsedMs;
    switch (answer.outcome) {
    case RedirectAnswer::Outcome::Target:
        if (isSiteAddress(answer.target)) {
            outcome.target = answer.target;
        } else {
            outcome.problem = "the redirect leads to no web address: " + answer.target;
        }
        break;
    case RedirectAnswer::Outcome::Page:
        outcome.block = engine.blockMatch(answer.address, text::splitEditorLines(answer.bodyText));
        outcome.problem = "the redirect leads nowhere: " + answer.address;
        break;
    case RedirectAnswer::Outcome::Failed:
        outcome.problem = answer.problem.empty() ? "the redirect gave no answer" : answer.problem;
        break;
    }
    return outcome;
}

} // namespace

PageAddresses findResultAddresses(const Engine& engine, const ResultRules& rules, const PageContent& page,
                                  Browser& browser, int budgetMs) {
    const EngineDomains domains(engine.baseUrl(), rules.domains);
    std::vector<ResultAddress> found;
    PageAddresses result;
    int remainingMs = budgetMs;
    for (ResultCandidate& candidate : resultCandidates(rules, domains, page.resultLinks)) {
        if (candidate.origin != AddressOrigin::Redirect) {
            found.push_back(std::move(candidate));
            continue;
        }
        if (remainingMs <= 0) {
            ++result.unanswered;
            result.problem = "no time left on the page to ask the engine's redirects";
            continue;
        }
        RedirectOutcome outcome =
            askRedirect(engine, domains, browser, candidate.address, std::min(kRedirectTimeoutMs, remainingMs));
        remainingMs -= std::max(outcome.elapsedMs, 1);
        if (outcome.block) {
            result.block = std::move(outcome.block);
            result.blockAddress = std::move(outcome.address);
            return result;
        }
        if (outcome.target) {
            found.push_back({*std::move(outcome.target), AddressOrigin::Redirect});
        } else {
            ++result.unanswered;
            result.problem = std::move(outcome.problem);
        }
    }
    result.addresses = distinctSiteAddresses(std::move(found), domains);
    return result;
}

} // namespace tarnwick::harvest
