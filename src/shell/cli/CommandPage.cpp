#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWebEngineProfile>
#include <memory>
#include <ostream>

#include "cli/PageOptions.h"
#include "cli/PageReport.h"
#include "harvest/DataFolder.h"
#include "harvest/EngineRegistry.h"
#include "harvest/PageVerdicts.h"
#include "shell/QtText.h"
#include "shell/browser/BrowserEngine.h"
#include "shell/browser/WebEngineBrowser.h"
#include "shell/cli/BrowserDiagnostics.h"
#include "shell/cli/PageCommand.h"
#include "text/Error.h"
#include "text/Gbk.h"
#include "text/TextFile.h"

namespace tarnwick::shell::cli {

namespace {

using tarnwick::cli::kExitFailure;
using tarnwick::cli::kExitOk;
using tarnwick::cli::kExitUsage;
using tarnwick::cli::PageOptions;
using tarnwick::cli::Streams;

const char* const kCommand = "tarnwick-cli page: ";

// How long the page may take to be shown, and how long its redirects may take in all.
constexpr int kShowTimeoutMs = 60000;
constexpr int kRedirectBudgetMs = 60000;

// The address a run asks for the first page of the keyword line "test".
std::string firstQueryAddress(const harvest::Engine& engine) {
    const std::string keyword = harvest::encodeKeyword(&engine, tarnwick::cli::kPageTestKeyword);
    return engine.queryPrefix(keyword, harvest::KeywordForm::StartLine) + engine.pageSuffix(engine.initialPageIndex());
}

const harvest::Engine* chooseEngine(const harvest::EngineRegistry& engines, const std::string& given, Streams& io) {
    if (const harvest::Engine* engine = engines.find(engines.selectorTextFor(given))) {
        return engine;
    }
    io.err << kCommand << "no engine is named '" << given << "'. The engines (short name, base URL):\n";
    for (const harvest::Engine* engine : engines.engines()) {
        io.err << "  " << engine->shortName() << "  " << engine->baseUrl() << '\n';
    }
    return nullptr;
}

// Shows the page in the headless browser and reads it as a run would; none when it cannot be.
std::optional<harvest::PageContent> readShownPage(WebEngineBrowser& browser, const QByteArray& html,
                                                  const std::string& address, const harvest::PageQuery& query) {
    QEventLoop loop;
    bool shown = false;
    QObject::connect(&browser, &WebEngineBrowser::documentComplete, &loop, [&loop, &shown] {
        shown = true;
        loop.quit();
    });
    QTimer::singleShot(kShowTimeoutMs, &loop, &QEventLoop::quit);
    browser.showContent(html, QUrl(fromGbk(address)));
    if (!shown) {
        loop.exec();
    }
    if (!shown) {
        return std::nullopt;
    }
    harvest::PageContent page = browser.readPage(query);
    if (page.state != harvest::PageState::Arrived) {
        return std::nullopt;
    }
    return page;
}

int judgeWith(const PageOptions& options, Streams& io) {
    const std::string stateDir = options.stateDir.empty() ? harvest::defaultDataFolder() : options.stateDir;
    const harvest::EngineRegistry engines(stateDir);
    for (const std::string& problem : engines.problems()) {
        io.err << kCommand << "warning: " << gbk::toUtf8(problem) << '\n';
    }
    const harvest::Engine* engine = chooseEngine(engines, options.engine, io);
    if (engine == nullptr) {
        return kExitUsage;
    }
    std::string html;
    try {
        html = textfile::read(options.pageFile);
    } catch (const Error& error) {
        io.err << kCommand << gbk::toUtf8(error.what()) << '\n';
        return kExitFailure;
    }
    const std::string address = options.address ? gbk::fromUtf8(*options.address) : firstQueryAddress(*engine);

    BrowserDiagnostics diagnostics(false);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    prepareBrowserEngine();
    lightenHeadlessBrowser();
    int argc = 1;
    char programName[] = "tarnwick-cli";
    char* argv[] = {programName, nullptr};
    QApplication app(argc, argv);
    // A profile of its own in memory: the page is judged apart from any run's cookies and history.
    QWebEngineProfile profile;
    WebEngineBrowser browser(&profile);
    const harvest::PageQuery query = harvest::pageQueryFor(engine, options.kinds);
    const auto page = readShownPage(browser, QByteArray::fromStdString(html), address, query);
    if (!page) {
        io.err << kCommand << "the browser could not show or read the page " << options.pageFile << '\n';
        return kExitFailure;
    }
    const harvest::PageVerdicts verdicts =
        harvest::judgePage(*engine, *page, options.kinds, harvest::standardExtractors(), browser, kRedirectBudgetMs);
    const tarnwick::cli::PageReportHeader header{options.pageFile,    page->address,     engine->title(),
                                                 engine->shortName(), engine->baseUrl(), options.kinds};
    tarnwick::cli::writePageReport(io.out, options.format, header, verdicts);
    io.out.flush();
    return io.out ? kExitOk : kExitFailure;
}

} // namespace

int commandPage(const std::vector<std::string>& args, Streams& io) {
    return tarnwick::cli::parseAndRun<PageOptions>(args, io, "page", tarnwick::cli::parsePageOptions, judgeWith);
}

} // namespace tarnwick::shell::cli
