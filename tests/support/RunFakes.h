#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "harvest/Browser.h"
#include "harvest/ClassicEngines.h"
#include "harvest/Clock.h"
#include "harvest/Environment.h"
#include "harvest/HarvestRun.h"
#include "harvest/RunObserver.h"
#include "harvest/RunSettings.h"
#include "harvest/Timer.h"

// In-memory fakes of the harvest run's ports. Nothing here sleeps or touches the network: tests
// step the timers and deliver pages by hand.
namespace tarnwick::testing {

// A timer whose ticks the test fires. Switching it on from off starts a new interval (counted in
// intervalsStarted); switching on a running timer changes nothing.
class FakeTimer : public harvest::Timer {
public:
    void setEnabled(bool on) override;
    bool isEnabled() const override { return m_enabled; }
    void setIntervalMs(int milliseconds) override { m_intervalMs = milliseconds; }
    int intervalMs() const override { return m_intervalMs; }

    int intervalsStarted = 0;

private:
    bool m_enabled = false;
    int m_intervalMs = 1000;
};

// A browser that records navigations and serves the page the test put in place. A navigation
// leaves the requested page not arrived until the test loads one.
class FakeBrowser : public harvest::Browser {
public:
    void navigate(const std::string& url) override;
    // The links only when asked for, as the real browser: a page handler that needs them and does
    // not ask gets none.
    harvest::PageContent readPage(const harvest::PageQuery& query) override;
    // The answer put in place for url in redirects (one that failed when there is none).
    harvest::RedirectAnswer followRedirect(const std::string& url, const harvest::EngineAddressTest& engineAddress,
                                           int timeoutMs) override;

    // Puts the requested page in place: a document with this body text.
    void loadPage(const std::string& text);
    // The requested page failed to load.
    void failLoad(const std::string& problem);

    std::vector<std::string> navigated;
    bool document = false; // the requested page has arrived
    std::string body;
    std::string address;
    std::vector<std::string> linkList;
    std::vector<std::string> pagerLinkList;                   // the links the pager text labels
    std::vector<harvest::ResultLink> resultLinkList;          // the result links the rules pick
    std::string resultRulesProblem;                           // the rules could not be applied
    std::map<std::string, harvest::RedirectAnswer> redirects; // where each redirect link leads
    struct RedirectQuestion {
        std::string url;
        int timeoutMs;
    };
    std::vector<RedirectQuestion> redirectsAsked;
    std::vector<harvest::PageQuery> queries;      // what each read asked for
    std::string loadProblem;                      // not empty: the requested page failed with this problem
    bool failNavigate = false;                    // navigate throws tarnwick::Error
    bool unreadable = false;                      // the page's text cannot be read
    std::vector<harvest::PageLinks> linkRequests; // what each read asked for, one entry a read
    int pageReads() const { return static_cast<int>(linkRequests.size()); }
};

// The run's settings, with the window's design-time values (Baidu, 5 s, e-mail).
class FakeRunSettings : public harvest::RunSettings {
public:
    FakeRunSettings();

    std::string keywordText() const override { return keywords; }
    void setKeywordText(const std::string& text) override { keywords = showKeywords ? showKeywords(text) : text; }
    std::string engineText() const override { return engine; }
    void setEngineText(const std::string& text) override { engine = text; }
    int pacingSeconds() const override { return pacing; }
    void setPacingSeconds(int seconds) override; // clamps into 1..1000 as the spin edit does
    bool dedupe() const override { return dedupeOn; }
    void setDedupe(bool on) override { dedupeOn = on; }
    std::optional<extract::ContactKind> contactKind() const override { return kind; }
    // The kinds in "kinds" when set (a front end offering several), else the checked one.
    std::vector<extract::ContactKind> contactKinds() const override {
        return kinds.empty() ? harvest::RunSettings::contactKinds() : kinds;
    }
    void setContactKind(extract::ContactKind newKind) override { kind = newKind; }

    std::string keywords;
    // What the editor makes of a text it is given (the real one turns bytes that are no GBK text
    // into "?"); unset: the text as it is.
    std::function<std::string(const std::string&)> showKeywords;
    std::string engine;
    int pacing = 5;
    bool dedupeOn = false;
    std::optional<extract::ContactKind> kind = extract::ContactKind::Email;
    std::vector<extract::ContactKind> kinds;
};

// The run's events, recorded in order as they come.
class RecordedEvents : public harvest::RunObserver {
public:
    void started() override { ++starts; }
    void lineCount(std::int64_t count) override { lines = count; }
    void statusChanged(harvest::RunStatus status) override { statuses.push_back(status); }
    void resultCount(std::int64_t count) override { results = count; }
    void pageRequested(const harvest::PageRequest& request) override { requests.push_back(request); }
    void blocked(const std::string& engineTitle, const std::string& address, int inARow) override {
        blocks.push_back(engineTitle + " " + address + " " + std::to_string(inARow));
    }
    void ended(harvest::RunEnd end, const std::string& problem) override { ends.emplace_back(end, problem); }
    void notice(harvest::RunNotice notice, const std::string& detail) override;
    void failed(const std::string& message, const std::string& /*systemReason*/) override { errors.push_back(message); }

    // The latest status (none before the first).
    std::optional<harvest::RunStatus> status() const;
    // The rows of the pages requested, one entry a request.
    std::vector<std::int32_t> requestedRows() const;

    int starts = 0;
    std::optional<std::int64_t> lines;   // the line count told
    std::optional<std::int64_t> results; // the result count told last
    std::vector<harvest::RunStatus> statuses;
    std::vector<harvest::PageRequest> requests;
    std::vector<std::string> blocks; // "engine title, address, in a row" of each block page met
    std::vector<std::pair<harvest::RunEnd, std::string>> ends;
    std::vector<harvest::RunNotice> notices;
    std::vector<std::string> noticeDetails;
    std::vector<std::string> errors;
};

// The start-row question: answers queued by the test, every question recorded.
class FakeQuestions : public harvest::RunQuestions {
public:
    std::optional<std::string> startRow(const std::string& proposed) override;

    // Answers in order; none = cancel. An empty queue accepts the proposed text.
    std::deque<std::optional<std::string>> promptAnswers;
    std::vector<std::string> promptInitialTexts;
    // Runs while the question is open (its nested event loop delivers timer ticks).
    std::function<void()> whilePrompting;
};

class FakeRunEnvironment : public harvest::RunEnvironment {
public:
    std::string localAddress() override { return address; }
    void cleanBrowserData() override;
    void pause(int milliseconds) override { pauses.push_back(milliseconds); }

    std::string address = "192.168.1.20";
    int cleanings = 0;
    // Runs while the cleaner works.
    std::function<void()> whileCleaning;
    std::vector<int> pauses;
    // The status the run had told when the cleaner ran (set when events is given).
    const RecordedEvents* events = nullptr;
    std::optional<harvest::RunStatus> statusDuringCleaning;
};

// The results store as the run's result list sees it: every page it is given, each item as
// "kind:value row page", and the result count told when it came; the values it is told to keep out
// of the list.
class FakePageKeeper : public extract::PageKeeper {
public:
    explicit FakePageKeeper(const RecordedEvents& events) : m_events(events) {}
    std::vector<bool> keepPage(std::span<const extract::ResultRecord> items) override;

    std::set<std::string> keptOut;
    std::vector<std::vector<std::string>> pages;
    std::vector<std::optional<std::int64_t>> countToldBeforeEachPage;
    // Runs when a page comes, before it is kept.
    std::function<void()> whenKept;

private:
    const RecordedEvents& m_events;
};

// A clock the test sets.
class FakeClock : public harvest::Clock {
public:
    std::chrono::sys_seconds now() const override { return time; }
    std::chrono::sys_seconds time{};
};

// All the fakes of a run, wired together.
struct RunFakes {
    RunFakes() { environment.events = &events; }
    harvest::RunPorts ports() {
        return {settings, events, questions, browser, pacingTimer, autosaveTimer, environment, clock};
    }

    FakeRunSettings settings;
    RecordedEvents events;
    FakeQuestions questions;
    FakeBrowser browser;
    FakeTimer pacingTimer;
    FakeTimer autosaveTimer;
    FakeRunEnvironment environment;
    FakeClock clock;
};

// A request for a page of the keyword row (nothing else said about it).
inline harvest::PageRequest pageOfRow(std::int32_t row) {
    harvest::PageRequest request;
    request.row = row;
    return request;
}

// The base URL of a classic engine, as the selector holds it.
std::string engineBaseUrl(harvest::EngineId id);

} // namespace tarnwick::testing
