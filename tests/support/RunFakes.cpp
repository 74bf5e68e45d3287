#include "support/RunFakes.h"

#include <algorithm>

#include "text/Error.h"

namespace tarnwick::testing {

void FakeTimer::setEnabled(bool on) {
    if (on && !m_enabled) {
        ++intervalsStarted;
    }
    m_enabled = on;
}

void FakeBrowser::navigate(const std::string& url) {
    navigated.push_back(url);
    document = false;
    loadProblem.clear();
    if (failNavigate) {
        throw Error("navigation failed");
    }
}

harvest::PageContent FakeBrowser::readPage(const harvest::PageQuery& query) {
    linkRequests.push_back(query.links);
    queries.push_back(query);
    harvest::PageContent content;
    if (!loadProblem.empty()) {
        content.state = harvest::PageState::LoadFailed;
        content.problem = loadProblem;
        return content;
    }
    if (!document) {
        return content;
    }
    if (unreadable) {
        content.state = harvest::PageState::Unreadable;
        content.address = address;
        content.problem = "no answer in time";
        return content;
    }
    content.state = harvest::PageState::Arrived;
    content.bodyText = body;
    content.address = address;
    if (query.links == harvest::PageLinks::Read) {
        content.links = linkList;
    }
    if (!query.pagerText.empty()) {
        content.pagerLinks = pagerLinkList;
    }
    if (query.results != nullptr) {
        content.resultLinks = resultLinkList;
        content.resultRulesProblem = resultRulesProblem;
    }
    return content;
}

harvest::RedirectAnswer FakeBrowser::followRedirect(const std::string& url,
                                                    const harvest::EngineAddressTest& engineAddress, int timeoutMs) {
    redirectsAsked.push_back({url, timeoutMs});
    const auto answer = redirects.find(url);
    if (answer == redirects.end()) {
        harvest::RedirectAnswer failed;
        failed.problem = "no such redirect";
        failed.elapsedMs = timeoutMs;
        return failed;
    }
    harvest::RedirectAnswer given = answer->second;
    if (given.outcome == harvest::RedirectAnswer::Outcome::Target && engineAddress(given.target)) {
        // As the real browser: a redirect that stays with the engine names no site.
        given.outcome = harvest::RedirectAnswer::Outcome::Failed;
        given.problem = "the redirect stayed with the engine";
    }
    return given;
}

void FakeBrowser::loadPage(const std::string& text) {
    document = true;
    body = text;
}

void FakeBrowser::failLoad(const std::string& problem) {
    loadProblem = problem;
}

std::vector<bool> FakePageKeeper::keepPage(std::span<const extract::ResultRecord> items) {
    if (whenKept) {
        whenKept();
    }
    std::vector<std::string> page;
    std::vector<bool> shown;
    for (const extract::ResultRecord& item : items) {
        page.push_back(std::string(extract::commandLineName(item.source.kind)) + ":" + item.value + " " +
                       std::to_string(item.source.row) + " " + std::to_string(item.source.page.value_or(-1)));
        shown.push_back(!keptOut.contains(item.value));
    }
    pages.push_back(std::move(page));
    countToldBeforeEachPage.push_back(m_events.results);
    return shown;
}

FakeRunSettings::FakeRunSettings() : engine(engineBaseUrl(harvest::EngineId::Baidu)) {}

void FakeRunSettings::setPacingSeconds(int seconds) {
    pacing = std::clamp(seconds, harvest::kMinPacingSeconds, harvest::kMaxPacingSeconds);
}

void RecordedEvents::notice(harvest::RunNotice notice, const std::string& detail) {
    notices.push_back(notice);
    noticeDetails.push_back(detail);
}

std::optional<harvest::RunStatus> RecordedEvents::status() const {
    return statuses.empty() ? std::nullopt : std::optional(statuses.back());
}

std::vector<std::int32_t> RecordedEvents::requestedRows() const {
    std::vector<std::int32_t> rows;
    for (const harvest::PageRequest& request : requests) {
        rows.push_back(request.row);
    }
    return rows;
}

std::optional<std::string> FakeQuestions::startRow(const std::string& initialText) {
    promptInitialTexts.push_back(initialText);
    if (whilePrompting) {
        whilePrompting();
    }
    if (promptAnswers.empty()) {
        return initialText;
    }
    auto answer = promptAnswers.front();
    promptAnswers.pop_front();
    return answer;
}

void FakeRunEnvironment::cleanBrowserData() {
    ++cleanings;
    if (whileCleaning) {
        whileCleaning();
    }
    if (events != nullptr) {
        statusDuringCleaning = events->status();
    }
}

std::string engineBaseUrl(harvest::EngineId id) {
    return harvest::classicEngine(id).baseUrl();
}

} // namespace tarnwick::testing
