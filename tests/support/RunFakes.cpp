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

harvest::PageContent FakeBrowser::readPage(harvest::PageLinks links) {
    linkRequests.push_back(links);
    if (!loadProblem.empty()) {
        return {harvest::PageState::LoadFailed, {}, {}, {}, loadProblem};
    }
    if (!document) {
        return {};
    }
    if (unreadable) {
        return {harvest::PageState::Unreadable, {}, address, {}, "no answer in time"};
    }
    return {harvest::PageState::Arrived,
            body,
            address,
            links == harvest::PageLinks::Read ? linkList : std::vector<std::string>{},
            {}};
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
    countShownBeforeEachPage.push_back(m_window.status(harvest::kPanelResultCount));
    return shown;
}

FakeRunWindow::FakeRunWindow() : engine(engineBaseUrl(harvest::EngineId::Baidu)) {}

void FakeRunWindow::setPacingSeconds(int seconds) {
    pacing = std::clamp(seconds, 1, 1000);
}

void FakeRunWindow::setStatusText(int panel, const std::string& text) {
    panels[panel] = text;
    if (panel == harvest::kPanelStatus) {
        statusHistory.push_back(text);
    }
}

std::string FakeRunWindow::status(int panel) const {
    const auto found = panels.find(panel);
    return found == panels.end() ? std::string() : found->second;
}

std::optional<std::string> FakeRunDialogs::promptStartRow(const std::string& initialText) {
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

void FakeRunDialogs::runEnded(harvest::RunEnd end, const std::string& problem) {
    ends.emplace_back(end, problem);
}

void FakeRunEnvironment::cleanBrowserData() {
    ++cleanings;
    if (whileCleaning) {
        whileCleaning();
    }
    if (window != nullptr) {
        statusDuringCleaning = window->status(6);
    }
}

std::string engineBaseUrl(harvest::EngineId id) {
    return harvest::classicEngine(id).baseUrl();
}

} // namespace tarnwick::testing
