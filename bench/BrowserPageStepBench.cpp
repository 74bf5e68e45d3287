// The page step of a run in the real browser: from the document-complete event of a 1 MB result
// page to the run's next Navigate. The tick that handles the page comes right at document
// complete, so the figure holds the snapshot of the page's text and links, its conversion to GBK,
// the next-page test, the extractor (e-mail addresses, or web addresses) and the building of the
// next request. Beside the wall time: the time the read waits for the browser (read_ms) and the
// CPU time the browser's own processes spend in the step (browser_cpu_ms; this process's own is
// the CPU column). The third argument, 1, has the run keep its pages in a results store as runs
// do (in a folder on the disk, each page's items there before the step goes on).
#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <unistd.h>
#include <vector>

#include "FixtureServer.h"
#include "harvest/HarvestRun.h"
#include "shell/browser/BrowserEngine.h"
#include "shell/browser/BrowserProfile.h"
#include "shell/browser/WebEngineBrowser.h"
#include "shell/cli/RunReporter.h"
#include "store/RunRecorder.h"
#include "support/TempDir.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace tarnwick;

// CPU time (user and system) of this process's descendants, the browser's processes, so far. The
// renderer does most of a page step's work; on a busy machine its CPU time says more than the
// wall clock.
std::chrono::duration<double, std::milli> browserProcessesCpu() {
    std::map<pid_t, std::vector<pid_t>> children;
    std::map<pid_t, double> ticks;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        std::ifstream file(entry.path() / "stat");
        std::string line;
        if (!std::getline(file, line) || line.rfind(')') == std::string::npos) {
            continue;
        }
        // After the command's closing parenthesis: state, ppid, then user and system time in
        // fields 14 and 15.
        std::istringstream fields(line.substr(line.rfind(')') + 2));
        std::string field;
        pid_t parent = 0;
        double user = 0;
        double system = 0;
        fields >> field >> parent;
        for (int skipped = 0; skipped < 9; ++skipped) {
            fields >> field;
        }
        fields >> user >> system;
        const pid_t pid = std::stoi(name);
        children[parent].push_back(pid);
        ticks[pid] = user + system;
    }
    double total = 0;
    std::vector<pid_t> open = children[::getpid()];
    while (!open.empty()) {
        const pid_t pid = open.back();
        open.pop_back();
        total += ticks[pid];
        open.insert(open.end(), children[pid].begin(), children[pid].end());
    }
    return std::chrono::duration<double>(total / static_cast<double>(::sysconf(_SC_CLK_TCK)));
}

// A page that has not come by then will not come: the benchmark ends instead of waiting for ever.
constexpr int kPageDeadlineMs = 30000;

// Timers whose ticks the benchmark gives by hand.
class ManualTimer : public harvest::Timer {
public:
    void setEnabled(bool on) override { m_enabled = on; }
    bool isEnabled() const override { return m_enabled; }
    void setIntervalMs(int milliseconds) override { m_interval = milliseconds; }
    int intervalMs() const override { return m_interval; }

private:
    bool m_enabled = false;
    int m_interval = 0;
};

// Online, no pause, no cleaning: the start of the run is not measured.
class QuietEnvironment : public harvest::RunEnvironment {
public:
    std::string localAddress() override { return "192.0.2.1"; }
    void cleanBrowserData() override {}
    void pause(int) override {}
};

// Notes when the run asks for the next page.
class TimedBrowser : public harvest::Browser {
public:
    explicit TimedBrowser(shell::WebEngineBrowser& browser) : m_browser(browser) {}
    void navigate(const std::string& url) override {
        m_lastNavigate = Clock::now();
        m_browser.navigate(url);
    }
    harvest::PageContent readPage(const harvest::PageQuery& query) override {
        const auto start = Clock::now();
        harvest::PageContent page = m_browser.readPage(query);
        m_readTime += Clock::now() - start;
        return page;
    }
    harvest::RedirectAnswer followRedirect(const std::string& url, const harvest::EngineAddressTest& engineAddress,
                                           int timeoutMs) override {
        return m_browser.followRedirect(url, engineAddress, timeoutMs);
    }
    Clock::time_point lastNavigate() const { return m_lastNavigate; }
    Clock::duration readTime() const { return m_readTime; }

private:
    shell::WebEngineBrowser& m_browser;
    Clock::time_point m_lastNavigate;
    Clock::duration m_readTime{};
};

void BM_DocumentCompleteToNextNavigate(benchmark::State& state) {
    // One server for the process: Chromium reads its flags, and so the port the engines' hosts
    // lead to, only once, and a repetition of the benchmark must find the server there again.
    static testing::FixtureServer server(true);
    if (!server.started()) {
        state.SkipWithError("the fixture server did not start");
        return;
    }
    // The engines' hosts lead to the fixture server; the headless run's own flags stay.
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
            testing::engineResolverFlags(server.port()).toUtf8() + ' ' + qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"));
    testing::TempDir folder;
    std::unique_ptr<QWebEngineProfile> profile(
        shell::createBrowserProfile(QString::fromStdString(folder.path()), nullptr));
    profile->settings()->setAttribute(QWebEngineSettings::AutoLoadImages, false);
    auto browser = std::make_unique<shell::WebEngineBrowser>(profile.get());
    TimedBrowser timedBrowser(*browser);
    std::ostringstream messages;
    const auto report = cli::makeProgressReport(cli::ProgressMode::None, messages, false);
    shell::cli::RunReporter reporter(*report, [](const shell::cli::RunClosing&) {});
    shell::cli::StartRowAnswer startRow;
    harvest::HeldRunSettings settings;
    settings.setKeywordText("k1 kb" + std::to_string(state.range(0)) + " all");
    settings.setEngineText("https://www.baidu.com");
    // 0: e-mail, read from the text; 1: web addresses, read from the results (or the links).
    settings.setContactKind(state.range(1) == 0 ? extract::ContactKind::Email : extract::ContactKind::WebAddress);
    settings.setPacingSeconds(1);
    ManualTimer pacingTimer;
    ManualTimer autosaveTimer;
    QuietEnvironment environment;
    harvest::HarvestRun run({settings, reporter, startRow, timedBrowser, pacingTimer, autosaveTimer, environment},
                            folder.path());
    store::RunRecorder recorder(folder.path(), [&state](const store::StoreProblem& problem) {
        state.SkipWithError(store::describeInEnglish(problem).c_str());
    });
    if (state.range(2) != 0) {
        recorder.beginRun({});
        run.results().setKeeper(&recorder);
    }

    bool completed = false;
    QEventLoop loop;
    QObject::connect(browser.get(), &shell::WebEngineBrowser::documentComplete, [&] {
        run.documentComplete();
        completed = true;
        loop.quit();
    });
    run.start();
    std::chrono::duration<double, std::milli> browserCpu{};
    for (auto _ : state) {
        QTimer deadline;
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
        deadline.start(kPageDeadlineMs);
        while (!completed && deadline.isActive()) {
            loop.exec();
        }
        if (!completed) {
            state.SkipWithError("no page came within the deadline");
            break;
        }
        completed = false;
        const Clock::time_point documentComplete = Clock::now();
        const auto browserCpuBefore = browserProcessesCpu();
        run.pacingTick();
        browserCpu += browserProcessesCpu() - browserCpuBefore;
        state.SetIterationTime(std::chrono::duration<double>(timedBrowser.lastNavigate() - documentComplete).count());
    }
    state.counters["results_per_page"] =
        benchmark::Counter(static_cast<double>(run.results().counter()) / static_cast<double>(state.iterations()));
    state.counters["read_ms"] =
        benchmark::Counter(std::chrono::duration<double, std::milli>(timedBrowser.readTime()).count() /
                           static_cast<double>(state.iterations()));
    state.counters["browser_cpu_ms"] = benchmark::Counter(browserCpu.count() / static_cast<double>(state.iterations()));
    browser.reset();
}
// Arguments: the page's size in kilobytes (112: about 1,000 e-mail addresses), whether web
// addresses are read (from the results, else e-mail addresses from the text), and whether the
// results store keeps each page.
BENCHMARK(BM_DocumentCompleteToNextNavigate)
    ->ArgNames({"kb", "web_addresses", "store"})
    ->Args({1024, 0, 0})
    ->Args({1024, 1, 0})
    ->Args({112, 0, 0})
    ->Args({112, 0, 1})
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // The browser as a headless run has it: full speed while hidden, one renderer, low-memory
    // settings, no images.
    shell::prepareBrowserEngine();
    shell::lightenHeadlessBrowser();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
