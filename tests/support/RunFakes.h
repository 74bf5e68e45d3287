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
#include "harvest/RunWindow.h"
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

// The main window's controls, with the design-time values (Baidu, 5 s, e-mail).
class FakeRunWindow : public harvest::RunWindow {
public:
    FakeRunWindow();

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
        return kinds.empty() ? harvest::RunWindow::contactKinds() : kinds;
    }
    void setContactKind(extract::ContactKind newKind) override { kind = newKind; }
    void setSearchEnabled(bool enabled) override { searchEnabled = enabled; }
    void setStopEnabled(bool enabled) override { stopEnabled = enabled; }
    void setStatusText(int panel, const std::string& text) override;
    void repaint() override { ++repaints; }
    void showLineInProgress(std::int32_t row) override { linesInProgress.push_back(row); }

    // The text of a status panel ("" when never written).
    std::string status(int panel) const;

    std::string keywords;
    // What the editor makes of a text it is given (the real one turns bytes that are no GBK text
    // into "?"); unset: the text as it is.
    std::function<std::string(const std::string&)> showKeywords;
    std::string engine;
    int pacing = 5;
    bool dedupeOn = false;
    std::optional<extract::ContactKind> kind = extract::ContactKind::Email;
    std::vector<extract::ContactKind> kinds;
    bool searchEnabled = true;
    bool stopEnabled = true;
    std::map<int, std::string> panels;
    std::vector<std::string> statusHistory; // panel 6 texts in order
    int repaints = 0;
    std::vector<std::int32_t> linesInProgress; // one entry a page request
};

// Message boxes and the prompt: answers queued by the test, everything shown recorded.
class FakeRunDialogs : public harvest::RunDialogs {
public:
    void information(const std::string& text) override { informations.push_back(text); }
    void message(const std::string& text) override { messages.push_back(text); }
    std::optional<std::string> promptStartRow(const std::string& initialText) override;
    void showError(const std::string& message) override { errors.push_back(message); }
    void runStarted() override { ++starts; }
    void runEnded(harvest::RunEnd end, const std::string& problem) override;
    void pageBlocked(const std::string& engineTitle, const std::string& address, int inARow) override {
        blocks.push_back(engineTitle + " " + address + " " + std::to_string(inARow));
    }

    // Answers of the start-row prompt in order; none = cancel. An empty queue accepts the
    // proposed text.
    std::deque<std::optional<std::string>> promptAnswers;
    std::vector<std::string> promptInitialTexts;
    std::vector<std::string> informations;
    std::vector<std::string> messages;
    std::vector<std::string> errors;
    int starts = 0;
    std::vector<std::pair<harvest::RunEnd, std::string>> ends;
    std::vector<std::string> blocks; // "engine title, address, in a row" of each block page met
    // Runs while the start-row prompt is open (its nested event loop delivers timer ticks).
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
    // The status text panel 6 showed when the cleaner ran (set when window is given).
    const FakeRunWindow* window = nullptr;
    std::string statusDuringCleaning;
};

// The results store as the run's result list sees it: every page it is given, each item as
// "kind:value row page", and the result count the window showed when it came; the values it is
// told to keep out of the list.
class FakePageKeeper : public extract::PageKeeper {
public:
    explicit FakePageKeeper(const FakeRunWindow& window) : m_window(window) {}
    std::vector<bool> keepPage(std::span<const extract::ResultRecord> items) override;

    std::set<std::string> keptOut;
    std::vector<std::vector<std::string>> pages;
    std::vector<std::string> countShownBeforeEachPage;
    // Runs when a page comes, before it is kept.
    std::function<void()> whenKept;

private:
    const FakeRunWindow& m_window;
};

// A clock the test sets.
class FakeClock : public harvest::Clock {
public:
    std::chrono::sys_seconds now() const override { return time; }
    std::chrono::sys_seconds time{};
};

// All the fakes of a run, wired together.
struct RunFakes {
    RunFakes() { environment.window = &window; }
    harvest::RunPorts ports() { return {window, dialogs, browser, timer1, timer2, environment, clock}; }

    FakeRunWindow window;
    FakeRunDialogs dialogs;
    FakeBrowser browser;
    FakeTimer timer1;
    FakeTimer timer2;
    FakeRunEnvironment environment;
    FakeClock clock;
};

// The base URL of a classic engine, as the selector holds it.
std::string engineBaseUrl(harvest::EngineId id);

} // namespace tarnwick::testing
