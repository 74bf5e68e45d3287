#include <QApplication>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>

#include "cli/HarvestOptions.h"
#include "harvest/Checkpoint.h"
#include "harvest/DataFolder.h"
#include "harvest/DataFolderLock.h"
#include "harvest/EngineRegistry.h"
#include "harvest/HarvestRun.h"
#include "shell/QtRunEnvironment.h"
#include "shell/QtTimer.h"
#include "shell/browser/BrowserCleaner.h"
#include "shell/browser/BrowserEngine.h"
#include "shell/browser/BrowserProfile.h"
#include "shell/browser/WebEngineBrowser.h"
#include "shell/cli/BrowserDiagnostics.h"
#include "shell/cli/CliRunWindow.h"
#include "shell/cli/HarvestCommand.h"
#include "shell/cli/ResultOutput.h"
#include "shell/cli/StopSignals.h"
#include "text/Error.h"
#include "text/Gbk.h"
#include "text/Lines.h"
#include "text/TextFile.h"

namespace tarnwick::shell::cli {

namespace {

using tarnwick::cli::HarvestOptions;
using tarnwick::cli::kExitFailure;
using tarnwick::cli::kExitOk;
using tarnwick::cli::kExitUsage;
using tarnwick::cli::MessageLevel;
using tarnwick::cli::Streams;

constexpr int kExitBlocked = 3;
constexpr int kExitLoadsFailed = 4;
constexpr int kExitSignalBase = 128;

const char* const kCommand = "tarnwick-cli harvest: ";

int usageError(Streams& io, const std::string& message) {
    return tarnwick::cli::usageError(io, "harvest", message);
}

// What the run starts from: the options, over what the checkpoint restored, over the desktop
// program's design-time values (the window's defaults).
struct RunSettings {
    std::string keywordText;
    std::string engineText;
    std::optional<extract::ContactKind> kind;
    std::vector<extract::ContactKind> kinds; // several: every page is read for each
    std::optional<std::string> startRow;
    int paceSeconds = 5;
    bool dedupe = false;
};

void applySettings(const RunSettings& settings, CliRunWindow& window) {
    window.setKeywordText(settings.keywordText);
    window.setEngineText(settings.engineText);
    if (settings.kind) {
        window.setContactKind(*settings.kind);
    }
    window.setContactKinds(settings.kinds);
    window.setPacingSeconds(settings.paceSeconds);
    window.setDedupe(settings.dedupe);
    window.setStartRow(settings.startRow);
}

// The exit status of a run that came to its end.
int exitStatus(const RunClosing& closing, int stopSignal, bool outputFailed) {
    if (!closing.end || outputFailed) {
        return kExitFailure;
    }
    switch (*closing.end) {
    case harvest::RunEnd::Completed:
        return kExitOk;
    case harvest::RunEnd::Stopped:
    case harvest::RunEnd::Blocked:
        if (stopSignal != 0) {
            return kExitSignalBase + stopSignal;
        }
        return *closing.end == harvest::RunEnd::Blocked ? kExitBlocked : kExitOk;
    case harvest::RunEnd::LoadsFailed:
        return kExitLoadsFailed;
    }
    return kExitFailure;
}

// The headless run's reactions to a block page: stop there, or ask again after a pause.
void reactToBlockPage(const HarvestOptions& options, tarnwick::cli::ProgressReport& report, harvest::HarvestRun& run,
                      const std::string& engine, const std::string& address, int inARow) {
    report.message(MessageLevel::Warning, engine + " answered with its block page: " + address);
    if (options.onBlock == tarnwick::cli::OnBlock::Stop) {
        report.message(MessageLevel::Info,
                       "stopping; the checkpoint names the keyword line in progress, so a later run resumes there");
        run.stop();
        return;
    }
    const int seconds = tarnwick::cli::blockPauseSeconds(
        tarnwick::cli::firstBlockPauseSeconds(std::getenv("TARNWICK_BLOCK_PAUSE")), inARow);
    report.message(MessageLevel::Info, "waiting " + std::to_string(seconds) + " s before asking for the page again");
    QTimer::singleShot(seconds * 1000, QCoreApplication::instance(), [&run] { run.askAgainForBlockedPage(); });
}

// The run itself, once the options, the files and the folder are known to be good.
int runHarvest(const HarvestOptions& options, const RunSettings& settings, const std::string& stateDir,
               tarnwick::cli::ProgressReport& report) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (prepareBrowserEngine()) {
        report.message(MessageLevel::Warning, kRootWarning);
    }
    int argc = 1;
    char programName[] = "tarnwick-cli";
    char* argv[] = {programName, nullptr};
    QApplication app(argc, argv);

    std::unique_ptr<harvest::HarvestRun> run;
    bool runStarted = false;
    int stopSignal = 0;
    std::string outputProblem;
    std::optional<int> status;
    CliRunWindow window(report, [&](const RunClosing& closing) {
        if (!closing.end && runStarted) {
            // A failure halted the run: its place is kept all the same.
            run->saveCheckpointNow();
        }
        status = exitStatus(closing, stopSignal, !outputProblem.empty());
        QCoreApplication::exit(*status);
    });
    applySettings(settings, window);

    const QString stateFolder = QString::fromStdString(stateDir);
    std::unique_ptr<QWebEngineProfile> profile(createBrowserProfile(stateFolder, nullptr));
    auto browser = std::make_unique<WebEngineBrowser>(profile.get());
    browser->page()->setVisible(true); // no view shows it, but it is the page being worked on
    browser->page()->onEvent([&](const QString& event) { report.message(MessageLevel::Info, event.toStdString()); });
    BrowserCleaner cleaner(*browser->page());
    QtRunEnvironment environment(cleaner);
    QtTimer timer1([&] { run->timer1Tick(); });
    QtTimer timer2([&] { run->timer2Tick(); });
    run = std::make_unique<harvest::HarvestRun>(
        harvest::RunPorts{window, window, *browser, timer1, timer2, environment}, stateDir);
    run->selectRows(options.rows);
    QObject::connect(browser.get(), &WebEngineBrowser::documentComplete, [&] { run->documentComplete(); });

    ResultOutput output(options.outputFile, tarnwick::cli::appendsToOutput(options), options.format,
                        [&](const std::string& problem) {
                            // Nothing found from here on could be written: the run stops as Stop
                            // would, on the line in progress, so a resume searches that line again.
                            outputProblem = problem;
                            report.message(MessageLevel::Error, problem);
                            run->stop();
                        });
    if (!output.ok()) {
        report.message(MessageLevel::Error, output.problem());
        return kExitFailure;
    }
    run->results().setObserver(&output);
    window.onBlockPage([&](const std::string& engine, const std::string& address, int inARow) {
        reactToBlockPage(options, report, *run, engine, address, inARow);
    });
    StopSignals stopSignals([&](int signal) {
        // The run's place first: a second signal may end the process at any moment after this.
        stopSignal = signal;
        run->saveCheckpointNow();
        run->stop();
    });

    run->start();
    runStarted = timer1.isEnabled();
    if (!status && !runStarted) {
        report.message(MessageLevel::Error, "the run did not start");
        return kExitFailure;
    }
    if (!status) {
        app.exec();
    }
    run->results().setObserver(nullptr);
    run.reset();
    browser.reset();
    return status.value_or(kExitFailure);
}

std::optional<std::string> readKeywordText(const HarvestOptions& options, Streams& io) {
    try {
        const std::string bytes = textfile::read(options.keywordFile);
        return options.utf8Keywords ? gbk::fromUtf8(bytes) : bytes;
    } catch (const Error& error) {
        io.err << kCommand << gbk::toUtf8(error.what()) << '\n';
        return std::nullopt;
    }
}

std::optional<std::string> prepareStateDir(const HarvestOptions& options, Streams& io) {
    std::string folder = options.stateDir.empty() ? harvest::defaultDataFolder() : options.stateDir;
    std::error_code failure;
    std::filesystem::create_directories(folder, failure);
    if (folder.empty() || !std::filesystem::is_directory(folder)) {
        io.err << kCommand << "cannot use the state folder '" << folder << "'\n";
        return std::nullopt;
    }
    return folder;
}

bool sameFile(const std::string& first, const std::string& second) {
    std::error_code error;
    return first == second || std::filesystem::equivalent(first, second, error);
}

// The engine's base URL for --engine (a base URL or a short name); none for a text that names
// no engine, after listing the engines there are.
std::optional<std::string> chooseEngine(const std::string& option, const harvest::EngineRegistry& engines,
                                        Streams& io) {
    const std::string selectorText = engines.selectorTextFor(option);
    if (engines.find(selectorText) != nullptr) {
        return selectorText;
    }
    io.err << kCommand << "no engine is named '" << option << "'. The engines (short name, base URL):\n";
    for (const harvest::Engine* engine : engines.engines()) {
        io.err << "  " << engine->shortName() << "  " << engine->baseUrl() << '\n';
    }
    return std::nullopt;
}

// The settings of the run: the options first, then the checkpoint, then the window's defaults.
// A checkpoint line that cannot be read is a warning unless the run needs what it holds.
std::optional<RunSettings> settle(const HarvestOptions& options, std::string keywordText,
                                  const harvest::CheckpointFields& checkpoint, Streams& io) {
    RunSettings settings;
    settings.keywordText = std::move(keywordText);
    settings.engineText = checkpoint.engineText.value_or(std::string());
    settings.kinds = options.kinds;
    settings.kind = options.kinds.empty() ? checkpoint.contactKind : std::optional(options.kinds.front());
    settings.paceSeconds = options.paceSeconds.value_or(checkpoint.pacingSeconds.value_or(settings.paceSeconds));
    settings.dedupe = options.dedupe.value_or(checkpoint.dedupe.value_or(false));
    settings.startRow = options.startRow;
    if (!settings.startRow && checkpoint.keywordCursor) {
        const std::int32_t row = std::max(*checkpoint.keywordCursor, 0);
        const std::int32_t resumed = tarnwick::cli::resumeRow(row, options.rows);
        if (resumed != row) {
            io.err << kCommand << "warning: the checkpoint's keyword row " << row
                   << " is not one of this run's rows: starting at its first row\n";
        }
        settings.startRow = std::to_string(resumed);
    }
    const bool cursorLost = !options.startRow && !checkpoint.keywordCursor && !checkpoint.problems.empty();
    for (const std::string& problem : checkpoint.problems) {
        io.err << kCommand << (cursorLost ? "error" : "warning") << ": the checkpoint: " << gbk::toUtf8(problem)
               << '\n';
    }
    if (cursorLost) {
        io.err << kCommand << "the checkpoint's keyword line cannot be read: give --start\n";
        return std::nullopt;
    }
    if (const std::size_t lines = text::splitEditorLines(settings.keywordText).size();
        lines > 0 && !options.rows.firstFrom(0, lines)) {
        io.err << kCommand << "warning: --lines and --shard take no row of the " << lines
               << "-line keyword list: nothing to search\n";
    }
    return settings;
}

int harvestWith(const HarvestOptions& options, Streams& io) {
    if (options.outputFile != "-" && sameFile(options.keywordFile, options.outputFile)) {
        return usageError(io, "-o is the keyword list; the results would replace it");
    }
    const auto stateDir = prepareStateDir(options, io);
    if (!stateDir) {
        return kExitFailure;
    }
    const harvest::DataFolderLock lock(*stateDir);
    if (!lock.held()) {
        io.err << kCommand;
        if (lock.problem().empty()) {
            io.err << "the data folder " << *stateDir << " is in use by another Tarnwick program (process "
                   << lock.holder() << "); nothing was changed\n";
        } else {
            io.err << "cannot lock the data folder: " << lock.problem() << '\n';
        }
        return kExitFailure;
    }
    const harvest::EngineRegistry engines(*stateDir);
    for (const std::string& problem : engines.problems()) {
        io.err << kCommand << "warning: " << gbk::toUtf8(problem) << '\n';
    }
    std::optional<std::string> engineText;
    if (options.engine) {
        engineText = chooseEngine(*options.engine, engines, io);
        if (!engineText) {
            return kExitUsage;
        }
    }
    auto keywordText = readKeywordText(options, io);
    if (!keywordText) {
        return kExitFailure;
    }
    auto settings = settle(options, std::move(*keywordText), harvest::readCheckpointFields(*stateDir), io);
    if (!settings) {
        return kExitFailure;
    }
    if (engineText) {
        settings->engineText = *engineText;
    }
    if (settings->engineText.empty() || !settings->kind) {
        io.err << kCommand << "the checkpoint names no "
               << (settings->engineText.empty() ? "engine: give --engine" : "contact kind: give --kind") << '\n';
        return kExitUsage;
    }
    BrowserDiagnostics diagnostics(options.verbose);
    const auto report =
        tarnwick::cli::makeProgressReport(options.progress, diagnostics.report(), diagnostics.reportsToTerminal());
    return runHarvest(options, *settings, *stateDir, *report);
}

} // namespace

int commandHarvest(const std::vector<std::string>& args, Streams& io) {
    return tarnwick::cli::parseAndRun<HarvestOptions>(args, io, "harvest", tarnwick::cli::parseHarvestOptions,
                                                      harvestWith);
}

} // namespace tarnwick::shell::cli
