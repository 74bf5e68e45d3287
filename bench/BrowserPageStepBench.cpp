// The page step of a run in the real browser: from the document-complete event of a 1 MB result
// page to the run's next Navigate. The tick that handles the page comes right at document
// complete, so the figure holds the snapshot of the page's text and links, its conversion to GBK,
// the next-page test, the e-mail extractor and the building of the next request.
#include <QApplication>
#include <QEventLoop>
#include <QWebEngineProfile>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <sstream>
#include <unistd.h>

#include "FixtureServer.h"
#include "harvest/HarvestRun.h"
#include "shell/browser/BrowserProfile.h"
#include "shell/browser/WebEngineBrowser.h"
#include "shell/cli/CliRunWindow.h"
#include "support/TempDir.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace tarnwick;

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
    harvest::PageContent readPage() override {
        const auto start = Clock::now();
        harvest::PageContent page = m_browser.readPage();
        m_readTime += Clock::now() - start;
        return page;
    }
    Clock::time_point lastNavigate() const { return m_lastNavigate; }
    Clock::duration readTime() const { return m_readTime; }

private:
    shell::WebEngineBrowser& m_browser;
    Clock::time_point m_lastNavigate;
    Clock::duration m_readTime{};
};

void BM_DocumentCompleteToNextNavigate(benchmark::State& state) {
    testing::FixtureServer server(true);
    if (!server.started()) {
        state.SkipWithError("the fixture server did not start");
        return;
    }
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", testing::engineResolverFlags(server.port()).toUtf8());
    testing::TempDir folder;
    std::unique_ptr<QWebEngineProfile> profile(
        shell::createBrowserProfile(QString::fromStdString(folder.path()), nullptr));
    auto browser = std::make_unique<shell::WebEngineBrowser>(profile.get());
    TimedBrowser timedBrowser(*browser);
    std::ostringstream messages;
    const auto report = cli::makeProgressReport(cli::ProgressMode::None, messages, false);
    shell::cli::CliRunWindow window(*report, [](const shell::cli::RunClosing&) {});
    window.setKeywordText("k1 kb" + std::to_string(state.range(0)) + " all");
    window.setEngineText("https://www.baidu.com");
    window.setContactKind(extract::ContactKind::Email);
    window.setPacingSeconds(1);
    ManualTimer timer1;
    ManualTimer timer2;
    QuietEnvironment environment;
    harvest::HarvestRun run({window, window, timedBrowser, timer1, timer2, environment}, folder.path());

    bool completed = false;
    QEventLoop loop;
    QObject::connect(browser.get(), &shell::WebEngineBrowser::documentComplete, [&] {
        run.documentComplete();
        completed = true;
        loop.quit();
    });
    run.start();
    for (auto _ : state) {
        while (!completed) {
            loop.exec();
        }
        completed = false;
        const Clock::time_point documentComplete = Clock::now();
        run.timer1Tick();
        state.SetIterationTime(std::chrono::duration<double>(timedBrowser.lastNavigate() - documentComplete).count());
    }
    state.counters["results_per_page"] =
        benchmark::Counter(static_cast<double>(run.results().counter()) / static_cast<double>(state.iterations()));
    state.counters["read_ms"] =
        benchmark::Counter(std::chrono::duration<double, std::milli>(timedBrowser.readTime()).count() /
                           static_cast<double>(state.iterations()));
    browser.reset();
}
BENCHMARK(BM_DocumentCompleteToNextNavigate)->Arg(1024)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX")) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
