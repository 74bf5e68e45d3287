#include <QApplication>
#include <QWebEngineProfile>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <unistd.h>

#include "cli/Args.h"
#include "harvest/DataFolder.h"
#include "harvest/HarvestRun.h"
#include "shell/QtRunEnvironment.h"
#include "shell/QtTimer.h"
#include "shell/browser/BrowserCleaner.h"
#include "shell/browser/BrowserProfile.h"
#include "shell/browser/WebEngineBrowser.h"
#include "shell/cli/CliRunWindow.h"
#include "shell/cli/HarvestCommand.h"
#include "shell/cli/InterruptWatcher.h"
#include "shell/cli/ResultFileWriter.h"
#include "text/Error.h"
#include "text/Gbk.h"
#include "text/IntegerText.h"
#include "text/TextFile.h"

namespace tarnwick::shell::cli {

namespace {

using tarnwick::cli::Args;
using tarnwick::cli::kExitFailure;
using tarnwick::cli::kExitOk;
using tarnwick::cli::kExitUsage;
using tarnwick::cli::Streams;

void printHelp(std::ostream& out) {
    out << "Usage: tarnwick-cli harvest --keywords FILE -o FILE [OPTIONS]\n"
           "Runs a whole harvest headless: every keyword line from the start row to the end of the list is\n"
           "searched with the chosen engine in the program's browser, and the contacts of the chosen kind\n"
           "found on the result pages are written to the output file as they are found.\n\n"
           "Options:\n"
           "  --keywords FILE      the keyword list, one search per line (GBK)\n"
           "  --encoding gbk|utf-8 the keyword list's encoding (default gbk)\n"
           "  --engine TEXT        the engine selector's text: a base URL that 'tarnwick-cli engines' prints,\n"
           "                       or an engine's short name ('tarnwick-cli engines --long')\n"
           "  --kind KIND          email, fax, mobile, qq or http\n"
           "  --start N            the keyword line to start at, from 0 (default: where the checkpoint says\n"
           "                       the last run stopped, as the desktop program proposes)\n"
           "  --pace SECONDS       seconds between page steps, 1 to 1000\n"
           "  --dedupe, --no-dedupe  drop or keep items already found in this run\n"
           "  -o FILE              the results: emptied at the run's start, then one item a line, GBK,\n"
           "                       CR LF line ends, each written and flushed when found\n"
           "  --state-dir DIR      the folder of the checkpoint \"tarnwick.ini\", the browser profile and a\n"
           "                       user's \"engines.json\" (default: the desktop program's data folder)\n"
           "  --help               show this text\n\n"
           "--engine, --kind, --pace and the de-duplicate option default to the checkpoint's values, as the\n"
           "desktop program restores them; --engine and --kind are needed when it holds none. The run ends\n"
           "when the list is exhausted and writes the checkpoint, so the next harvest without --start\n"
           "resumes there. Ctrl-C stops the run after the page that is loading (its contacts are kept and\n"
           "the checkpoint written); a second Ctrl-C ends at once. Progress goes to stderr.\n"
           "Proxies: http_proxy, https_proxy and no_proxy are honoured.\n"
           "Exit status: 0 the run finished, 1 a file that cannot be read or written or a run that could not\n"
           "start or failed, 2 bad usage.\n";
}

int usageError(Streams& io, const std::string& message) {
    return tarnwick::cli::usageError(io, "harvest", message);
}

std::optional<extract::ContactKind> kindFromOption(const std::string& word) {
    static const std::pair<const char*, extract::ContactKind> kinds[] = {{"email", extract::ContactKind::Email},
                                                                         {"fax", extract::ContactKind::Fax},
                                                                         {"mobile", extract::ContactKind::Mobile},
                                                                         {"qq", extract::ContactKind::QQ},
                                                                         {"http", extract::ContactKind::WebAddress}};
    for (const auto& [name, kind] : kinds) {
        if (word == name) {
            return kind;
        }
    }
    return std::nullopt;
}

// The options after checking, applied over what the checkpoint restored.
struct HarvestOptions {
    std::string keywordFile;
    bool utf8Keywords = false;
    std::optional<std::string> engineText;
    std::optional<extract::ContactKind> kind;
    std::optional<std::string> startRow;
    std::optional<int> paceSeconds;
    std::optional<bool> dedupe;
    std::string outputFile;
    std::string stateDir;
};

// Checks the options; an error message when they are unusable.
std::optional<std::string> parseOptions(const Args& parsed, HarvestOptions& options) {
    if (!parsed.ok()) {
        return parsed.error();
    }
    if (!parsed.positionals().empty()) {
        return "takes no arguments besides the options";
    }
    const auto keywords = parsed.value("--keywords");
    const auto output = parsed.value("-o");
    if (!keywords || !output) {
        return "--keywords and -o are required";
    }
    options.keywordFile = *keywords;
    options.outputFile = *output;
    const std::string encoding = parsed.value("--encoding").value_or("gbk");
    if (encoding != "gbk" && encoding != "utf-8") {
        return "bad --encoding '" + encoding + "' (gbk or utf-8)";
    }
    options.utf8Keywords = encoding == "utf-8";
    options.engineText = parsed.value("--engine");
    if (const auto kind = parsed.value("--kind")) {
        options.kind = kindFromOption(*kind);
        if (!options.kind) {
            return "bad --kind '" + *kind + "' (email, fax, mobile, qq or http)";
        }
    }
    if (const auto start = parsed.value("--start")) {
        if (!text::tryParseInt(*start)) {
            return "bad --start '" + *start + "' (a keyword line number from 0)";
        }
        options.startRow = start;
    }
    if (const auto pace = parsed.value("--pace")) {
        const auto seconds = text::tryParseInt(*pace);
        if (!seconds || *seconds < 1 || *seconds > 1000) {
            return "bad --pace '" + *pace + "' (1 to 1000 seconds)";
        }
        options.paceSeconds = *seconds;
    }
    if (parsed.flag("--dedupe") && parsed.flag("--no-dedupe")) {
        return "--dedupe and --no-dedupe exclude each other";
    }
    if (parsed.flag("--dedupe") || parsed.flag("--no-dedupe")) {
        options.dedupe = parsed.flag("--dedupe");
    }
    options.stateDir = parsed.value("--state-dir").value_or(std::string());
    return std::nullopt;
}

void applyOptions(const HarvestOptions& options, const std::string& keywordText, const harvest::EngineRegistry& engines,
                  CliRunWindow& window) {
    window.setKeywordText(keywordText);
    if (options.engineText) {
        window.setEngineText(engines.selectorTextFor(*options.engineText));
    }
    if (options.kind) {
        window.setContactKind(*options.kind);
    }
    if (options.paceSeconds) {
        window.setPacingSeconds(*options.paceSeconds);
    }
    if (options.dedupe) {
        window.setDedupe(*options.dedupe);
    }
    window.setStartRow(options.startRow);
}

// The browser runs without a display; Chromium's sandbox cannot start as root.
void prepareHeadlessBrowser() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX")) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

// The run itself, once the options and files are known to be good.
int runHarvest(const HarvestOptions& options, const std::string& keywordText, const std::string& stateDir,
               Streams& io) {
    prepareHeadlessBrowser();
    int argc = 1;
    char programName[] = "tarnwick-cli";
    char* argv[] = {programName, nullptr};
    QApplication app(argc, argv);

    int exitStatus = kExitOk;
    bool ended = false;
    CliRunWindow window(io.err, [&](int status) {
        if (!ended) {
            ended = true;
            exitStatus = status;
            QCoreApplication::exit(status);
        }
    });

    const QString stateFolder = QString::fromStdString(stateDir);
    std::unique_ptr<QWebEngineProfile> profile(createBrowserProfile(stateFolder, nullptr));
    auto browser = std::make_unique<WebEngineBrowser>(profile.get());
    BrowserCleaner cleaner(*browser->page());
    QtRunEnvironment environment(cleaner);
    std::unique_ptr<harvest::HarvestRun> run;
    QtTimer timer1([&] { run->timer1Tick(); });
    QtTimer timer2([&] { run->timer2Tick(); });
    run = std::make_unique<harvest::HarvestRun>(
        harvest::RunPorts{window, window, *browser, timer1, timer2, environment}, stateDir);
    QObject::connect(browser.get(), &WebEngineBrowser::documentComplete, [&] { run->documentComplete(); });

    run->loadStartupFiles();
    if (window.failed()) {
        return kExitFailure;
    }
    applyOptions(options, keywordText, run->engines(), window);
    if (window.engineText().empty() || !window.contactKind()) {
        io.err << "tarnwick-cli harvest: the checkpoint names no "
               << (window.engineText().empty() ? "engine: give --engine" : "contact kind: give --kind") << '\n';
        return kExitUsage;
    }

    ResultFileWriter writer(options.outputFile, io.err);
    if (!writer.ok()) {
        return kExitFailure;
    }
    run->results().setObserver(&writer);
    InterruptWatcher interrupts([&] { run->stop(); });

    run->start();
    if (!ended && !timer1.isEnabled()) {
        io.err << "tarnwick-cli harvest: the run did not start\n";
        return kExitFailure;
    }
    if (!ended) {
        app.exec();
    }
    run->results().setObserver(nullptr);
    run.reset();
    browser.reset();
    return writer.ok() ? exitStatus : kExitFailure;
}

std::optional<std::string> readKeywordText(const HarvestOptions& options, Streams& io) {
    try {
        const std::string bytes = textfile::read(options.keywordFile);
        return options.utf8Keywords ? gbk::fromUtf8(bytes) : bytes;
    } catch (const Error& error) {
        io.err << "tarnwick-cli harvest: " << gbk::toUtf8(error.what()) << '\n';
        return std::nullopt;
    }
}

std::optional<std::string> prepareStateDir(const HarvestOptions& options, Streams& io) {
    std::string folder = options.stateDir.empty() ? harvest::defaultDataFolder() : options.stateDir;
    std::error_code failure;
    std::filesystem::create_directories(folder, failure);
    if (folder.empty() || !std::filesystem::is_directory(folder)) {
        io.err << "tarnwick-cli harvest: cannot use the state folder '" << folder << "'\n";
        return std::nullopt;
    }
    return folder;
}

} // namespace

int commandHarvest(const std::vector<std::string>& args, Streams& io) {
    const Args parsed(args,
                      {"--keywords", "--encoding", "--engine", "--kind", "--start", "--pace", "-o", "--state-dir"},
                      {"--dedupe", "--no-dedupe"});
    if (parsed.help()) {
        printHelp(io.out);
        return kExitOk;
    }
    HarvestOptions options;
    if (const auto problem = parseOptions(parsed, options)) {
        return usageError(io, *problem);
    }
    const auto keywordText = readKeywordText(options, io);
    if (!keywordText) {
        return kExitFailure;
    }
    const auto stateDir = prepareStateDir(options, io);
    if (!stateDir) {
        return kExitFailure;
    }
    return runHarvest(options, *keywordText, *stateDir, io);
}

} // namespace tarnwick::shell::cli
