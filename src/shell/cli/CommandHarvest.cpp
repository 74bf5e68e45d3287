#include <QApplication>
#include <QTimer>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <variant>
#include <vector>

#include "cli/EngineChoice.h"
#include "cli/HarvestOptions.h"
#include "cli/HarvestRecord.h"
#include "cli/HarvestStatus.h"
#include "formats/FileFormat.h"
#include "harvest/Checkpoint.h"
#include "harvest/Clock.h"
#include "harvest/DataFolder.h"
#include "harvest/DataFolderLock.h"
#include "harvest/EngineRegistry.h"
#include "shell/browser/BrowserEngine.h"
#include "shell/browser/BrowserProfile.h"
#include "shell/cli/BrowserDiagnostics.h"
#include "shell/cli/EngineRun.h"
#include "shell/cli/HarvestCommand.h"
#include "shell/cli/ResultOutput.h"
#include "shell/cli/StopSignals.h"
#include "store/RunRecorder.h"
#include "text/Error.h"
#include "text/Gbk.h"
#include "text/Lines.h"
#include "text/TextFile.h"

namespace tarnwick::shell::cli {

namespace {

using tarnwick::cli::HarvestOptions;
using tarnwick::cli::kExitFailure;
using tarnwick::cli::kExitUsage;
using tarnwick::cli::MessageLevel;
using tarnwick::cli::ProgressReport;
using tarnwick::cli::Streams;

const char* const kCommand = "tarnwick-cli harvest: ";

int usageError(Streams& io, const std::string& message) {
    return tarnwick::cli::usageError(io, "harvest", message);
}

// One engine's part of the run: its settings, and its short name when several engines search.
struct EngineTask {
    std::string name;
    EngineRunOptions settings;
    bool nothingLeft = false; // its rows were all searched by the run it would resume
};

// The headless run's reactions to a block page: stop there, or ask again after a pause.
void reactToBlockPage(const HarvestOptions& options, ProgressReport& report, harvest::HarvestRun& run,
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

// The engines' runs of one harvest: they share the browser profile, the result list (so one
// output and one duplicate filter per kind) and the reactions to signals and to a failed write.
class EngineRuns {
public:
    EngineRuns(const HarvestOptions& options, const std::vector<EngineTask>& tasks, const std::string& stateDir,
               QWebEngineProfile& profile, ProgressReport& report)
        : m_report(report) {
        for (const EngineTask& task : tasks) {
            ProgressReport* engineReport = &report;
            if (!task.name.empty()) { // one of several engines named
                m_engineReports.push_back(tarnwick::cli::makeEngineReport(report, task.name));
                engineReport = m_engineReports.back().get();
            }
            auto run =
                std::make_unique<EngineRun>(task.settings, stateDir, profile, *engineReport, [this] { runClosed(); });
            harvest::HarvestRun& harvestRun = run->run();
            harvestRun.selectRows(options.rows); // each engine's checkpoint stays within them
            run->reporter().onBlockPage([&options, engineReport, &harvestRun](const std::string& engine,
                                                                              const std::string& address, int inARow) {
                reactToBlockPage(options, *engineReport, harvestRun, engine, address, inARow);
            });
            if (!m_runs.empty()) {
                harvestRun.shareResultsWith(m_runs.front()->run());
            }
            m_runs.push_back(std::move(run));
        }
    }

    extract::ResultList& results() { return m_runs.front()->run().results(); }

    // Starts every engine, one after the other, before any of them handles a page.
    void start() {
        for (const auto& run : m_runs) {
            run->start();
        }
    }
    bool allClosed() const {
        return std::all_of(m_runs.begin(), m_runs.end(), [](const auto& run) { return run->closed(); });
    }

    // A signal: every run that is going stops after its page in progress, its place written first
    // (a second signal may end the process at any moment after this).
    void stopForSignal(int signal) {
        m_stopSignal = signal;
        forEachGoing([](harvest::HarvestRun& run) { run.saveCheckpointNow(); });
        forEachGoing([](harvest::HarvestRun& run) { run.stop(); });
    }
    // Nothing found from here on could be written: every run stops as Stop would, on its line in
    // progress, so a resume searches that line again.
    void stopForFailedOutput(const std::string& problem) {
        m_outputProblem = problem;
        m_report.message(MessageLevel::Error, problem);
        forEachGoing([](harvest::HarvestRun& run) { run.stop(); });
    }

    int status() const {
        std::vector<int> statuses;
        for (const auto& run : m_runs) {
            const auto& closing = run->closing();
            statuses.push_back(tarnwick::cli::harvestStatus(closing ? closing->end : std::nullopt, m_stopSignal,
                                                            !m_outputProblem.empty()));
        }
        return tarnwick::cli::combinedHarvestStatus(statuses);
    }

private:
    template <typename Action> void forEachGoing(Action&& action) {
        for (const auto& run : m_runs) {
            if (!run->closed()) {
                action(run->run());
            }
        }
    }

    void runClosed() {
        if (allClosed()) {
            m_report.close();
            QCoreApplication::exit(status());
        }
    }

    ProgressReport& m_report;
    std::vector<std::unique_ptr<ProgressReport>> m_engineReports;
    std::vector<std::unique_ptr<EngineRun>> m_runs;
    int m_stopSignal = 0;
    std::string m_outputProblem;
};

// The results store of the state folder records the run: it resumes the store's latest run unless
// the run starts afresh (--start). The store's problems are warnings; the run goes on without it.
std::unique_ptr<store::RunRecorder> startRecording(const HarvestOptions& options, const std::vector<EngineTask>& tasks,
                                                   const std::string& stateDir, ProgressReport& report) {
    auto recorder = std::make_unique<store::RunRecorder>(stateDir, [&report](const store::StoreProblem& problem) {
        report.message(MessageLevel::Warning, tarnwick::cli::storeProblemMessage(problem));
    });
    recorder->setNewOnly([newOnly = options.newOnly] { return newOnly; });
    std::optional<std::int64_t> resumes;
    if (recorder->open() && !options.startRow) {
        recorder->withStore([&resumes](store::ResultStore& store) { resumes = store.latestRun(); });
    }
    std::vector<std::string> engines;
    for (const EngineTask& task : tasks) {
        engines.push_back(task.settings.engineText);
    }
    const EngineRunOptions& first = tasks.front().settings;
    std::vector<extract::ContactKind> kinds = first.kinds;
    if (kinds.empty() && first.kind) {
        kinds.push_back(*first.kind);
    }
    recorder->beginRun(tarnwick::cli::describeHarvest(options, std::move(engines), std::move(kinds),
                                                      harvest::systemClock().now(), resumes));
    return recorder;
}

// The run itself, once the options, the files and the folder are known to be good.
int runHarvest(const HarvestOptions& options, const std::vector<EngineTask>& tasks, const std::string& stateDir,
               ProgressReport& report) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (prepareBrowserEngine()) {
        report.message(MessageLevel::Warning, kRootWarning);
    }
    lightenHeadlessBrowser();
    int argc = 1;
    char programName[] = "tarnwick-cli";
    char* argv[] = {programName, nullptr};
    QApplication app(argc, argv);

    std::unique_ptr<QWebEngineProfile> profile(createBrowserProfile(QString::fromStdString(stateDir), nullptr));
    // The run reads text and links only: images would cost memory, decoding and requests for nothing.
    profile->settings()->setAttribute(QWebEngineSettings::AutoLoadImages, options.images);
    EngineRuns runs(options, tasks, stateDir, *profile, report);
    ResultOutput output(options.outputFile, tarnwick::cli::appendsToOutput(options), options.format,
                        [&runs](const std::string& problem) { runs.stopForFailedOutput(problem); });
    if (!output.ok()) {
        report.message(MessageLevel::Error, output.problem());
        return kExitFailure;
    }
    runs.results().setObserver(&output);
    const std::unique_ptr<store::RunRecorder> recorder =
        options.store ? startRecording(options, tasks, stateDir, report) : nullptr;
    runs.results().setKeeper(recorder.get());
    StopSignals stopSignals([&runs](int signal) { runs.stopForSignal(signal); });

    runs.start();
    if (!runs.allClosed()) {
        app.exec();
    }
    runs.results().setKeeper(nullptr);
    runs.results().setObserver(nullptr);
    const int status = runs.status();
    if (recorder) {
        recorder->endRun(harvest::systemClock().now(), tarnwick::cli::runEnding(status));
    }
    return status;
}

std::optional<std::string> readKeywordText(const HarvestOptions& options, Streams& io) {
    try {
        const std::string bytes = textfile::read(options.keywordFile);
        return options.utf8Keywords ? gbk::fromUtf8(bytes) : bytes;
    } catch (const Error& error) {
        io.err << kCommand << gbk::toUtf8(messageWithReason(error)) << '\n';
        return std::nullopt;
    }
}

std::optional<std::string> prepareStateDir(const std::string& folder, Streams& io) {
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

// The format of the records an output already holds, when the run adds to it; none when it holds
// none (or is no regular file, such as standard output).
std::optional<formats::Format> formatHeld(const HarvestOptions& options) {
    if (!tarnwick::cli::appendsToOutput(options) || options.outputFile == "-") {
        return std::nullopt;
    }
    std::ifstream file(options.outputFile, std::ios::binary);
    std::error_code error;
    if (!file || !std::filesystem::is_regular_file(options.outputFile, error)) {
        return std::nullopt;
    }
    std::string head(4096, '\0');
    file.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(file.gcount()));
    return formats::formatOfContent(head);
}

// The base URLs of the engines --engine names; none for a text that names no engine, after
// listing the engines there are.
std::optional<std::vector<std::string>> chooseEngines(const std::vector<std::string>& given,
                                                      const harvest::EngineRegistry& engines, Streams& io) {
    auto chosen = tarnwick::cli::chooseEngines(given, engines);
    if (auto* baseUrls = std::get_if<std::vector<std::string>>(&chosen)) {
        return std::move(*baseUrls);
    }
    io.err << kCommand << "no engine is named '" << std::get<tarnwick::cli::UnknownEngine>(chosen).given
           << "'. The engines (short name, base URL):\n";
    for (const harvest::Engine* engine : engines.engines()) {
        io.err << "  " << engine->shortName() << "  " << engine->baseUrl() << '\n';
    }
    return std::nullopt;
}

// One engine's checkpoint: its file, and how messages name it.
struct CheckpointPlace {
    std::string fileName;
    std::string name;
};

// The task of one engine's run: the options first, then its checkpoint, then the window's
// defaults. A checkpoint line that cannot be read is a warning unless the run needs what it holds.
// None when the run cannot start; a task with nothingLeft when its checkpoint's run searched every
// row this run would take.
std::optional<EngineTask> settle(const HarvestOptions& options, const std::string& keywordText,
                                 const CheckpointPlace& place, const std::string& stateDir, Streams& io) {
    const harvest::CheckpointFields checkpoint = harvest::readCheckpointFields(stateDir, place.fileName);
    EngineTask task;
    EngineRunOptions& settings = task.settings;
    settings.keywordText = keywordText;
    settings.engineText = checkpoint.engineText.value_or(std::string());
    settings.kinds = options.kinds;
    settings.kind = options.kinds.empty() ? checkpoint.contactKind : std::optional(options.kinds.front());
    settings.paceSeconds = options.paceSeconds.value_or(checkpoint.pacingSeconds.value_or(settings.paceSeconds));
    settings.dedupe = options.dedupe.value_or(checkpoint.dedupe.value_or(false));
    settings.startRow = options.startRow;
    if (!settings.startRow && checkpoint.keywordCursor) {
        const std::int32_t row = std::max(*checkpoint.keywordCursor, 0);
        const std::size_t lines = text::splitEditorLines(keywordText).size();
        const auto resumed = tarnwick::cli::resumeRow(row, checkpoint.searchedToEnd, options.rows, lines);
        if (!options.rows.takes(row)) {
            io.err << kCommand << "warning: " << place.name << "'s keyword row " << row
                   << " is not one of this run's rows: starting at its first row\n";
        } else if (!resumed) {
            io.err << kCommand << place.name << ": the keyword list was searched to its end (row " << row
                   << " last): nothing to search; --start begins again\n";
            task.nothingLeft = true;
        }
        settings.startRow = std::to_string(resumed.value_or(row));
    }
    const bool cursorLost = !options.startRow && !checkpoint.keywordCursor && !checkpoint.problems.empty();
    for (const std::string& problem : checkpoint.problems) {
        io.err << kCommand << (cursorLost ? "error" : "warning") << ": " << place.name << ": " << gbk::toUtf8(problem)
               << '\n';
    }
    if (cursorLost) {
        io.err << kCommand << place.name << "'s keyword line cannot be read: give --start\n";
        return std::nullopt;
    }
    return task;
}

// The checkpoint a run of one engine resumes from: the engine's own or "tarnwick.ini", whichever
// was written last; "tarnwick.ini" when the engine has neither (the place the window would propose
// for it). Without --engine the engine is the one "tarnwick.ini" names.
std::string singleEngineCheckpoint(const std::vector<std::string>& engineTexts, const harvest::EngineRegistry& engines,
                                   const std::string& stateDir) {
    const std::string engineText = engineTexts.empty()
                                       ? harvest::readCheckpointFields(stateDir).engineText.value_or(std::string())
                                       : engineTexts.front();
    const harvest::Engine* engine = engines.find(engineText);
    if (engine == nullptr) {
        return harvest::kCheckpointFileName;
    }
    return harvest::engineCheckpointToResume(stateDir, engine->shortName(), engine->baseUrl())
        .value_or(harvest::kCheckpointFileName);
}

// What planning the runs came to: the runs to make, or why there are none (said on standard error).
struct RunPlan {
    enum class Outcome {
        Ready,
        Failed,     // a checkpoint could not be used
        NeedsOption // the checkpoint leaves out what an option must give
    };
    Outcome outcome = Outcome::Ready;
    std::vector<EngineTask> tasks;
};

// What each engine's run starts from. One engine (or none named: the checkpoint's) keeps the
// checkpoint "tarnwick.ini" and its engine's own; several engines keep one checkpoint each.
RunPlan planRuns(const HarvestOptions& options, const std::string& keywordText,
                 const std::vector<std::string>& engineTexts, const harvest::EngineRegistry& engines,
                 const std::string& stateDir, Streams& io) {
    std::vector<EngineTask> tasks;
    if (engineTexts.size() <= 1) {
        auto task = settle(options, keywordText,
                           {singleEngineCheckpoint(engineTexts, engines, stateDir), "the checkpoint"}, stateDir, io);
        if (!task) {
            return {RunPlan::Outcome::Failed, {}};
        }
        EngineRunOptions& settings = task->settings;
        if (!engineTexts.empty()) {
            settings.engineText = engineTexts.front();
        }
        if (settings.engineText.empty()) {
            io.err << kCommand << "the checkpoint names no engine: give --engine\n";
            return {RunPlan::Outcome::NeedsOption, {}};
        }
        if (const harvest::Engine* engine = engines.find(settings.engineText)) {
            settings.alsoCheckpointFileName = harvest::engineCheckpointFileName(engine->shortName());
        }
        tasks.push_back(std::move(*task));
    } else {
        for (const std::string& engineText : engineTexts) {
            const harvest::Engine& engine = *engines.find(engineText);
            const std::string fileName = harvest::engineCheckpointFileName(engine.shortName());
            const std::string resumeFrom =
                harvest::engineCheckpointToResume(stateDir, engine.shortName(), engine.baseUrl()).value_or(fileName);
            auto task = settle(options, keywordText, {resumeFrom, "the checkpoint " + resumeFrom}, stateDir, io);
            if (!task) {
                return {RunPlan::Outcome::Failed, {}};
            }
            task->name = engine.shortName();
            task->settings.engineText = engineText;
            task->settings.checkpointFileName = fileName;
            tasks.push_back(std::move(*task));
        }
    }
    if (const std::size_t lines = text::splitEditorLines(keywordText).size();
        lines > 0 && !options.rows.firstFrom(0, lines)) {
        io.err << kCommand << "warning: --lines and --shard take no row of the " << lines
               << "-line keyword list: nothing to search\n";
    }
    for (const EngineTask& task : tasks) {
        if (!task.settings.kind && !task.nothingLeft) {
            io.err << kCommand << "the checkpoint "
                   << (task.name.empty() ? std::string() : harvest::engineCheckpointFileName(task.name) + " ")
                   << "names no contact kind: give --kind\n";
            return {RunPlan::Outcome::NeedsOption, {}};
        }
    }
    return {RunPlan::Outcome::Ready, std::move(tasks)};
}

// Usage is checked before the state folder is touched: a command line that is refused changes
// nothing, not even the lock file.
int harvestWith(const HarvestOptions& options, Streams& io) {
    if (options.outputFile != "-" && sameFile(options.keywordFile, options.outputFile)) {
        return usageError(io, "-o is the keyword list; the results would replace it");
    }
    if (const auto held = formatHeld(options); held && *held != options.format) {
        return usageError(io, "-o " + options.outputFile + " holds " + formats::formatName(*held) +
                                  " results, and this run would add " + formats::formatName(options.format) +
                                  " to them: give --format " + formats::formatName(*held) +
                                  ", or --start without --append to begin the file afresh");
    }
    const std::string folder = options.stateDir.empty() ? harvest::defaultDataFolder() : options.stateDir;
    const harvest::EngineRegistry engines(folder);
    for (const std::string& problem : engines.problems()) {
        io.err << kCommand << "warning: " << gbk::toUtf8(problem) << '\n';
    }
    const auto engineTexts = chooseEngines(options.engines, engines, io);
    if (!engineTexts) {
        return kExitUsage;
    }
    const auto stateDir = prepareStateDir(folder, io);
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
    const auto keywordText = readKeywordText(options, io);
    if (!keywordText) {
        return kExitFailure;
    }
    RunPlan plan = planRuns(options, *keywordText, *engineTexts, engines, *stateDir, io);
    if (plan.outcome == RunPlan::Outcome::Failed) {
        return kExitFailure;
    }
    if (plan.outcome == RunPlan::Outcome::NeedsOption) {
        return kExitUsage;
    }
    std::vector<EngineTask>& tasks = plan.tasks;
    std::erase_if(tasks, [](const EngineTask& task) { return task.nothingLeft; });
    if (tasks.empty()) {
        return tarnwick::cli::kExitOk; // every engine's rows were searched to their end before
    }
    BrowserDiagnostics diagnostics(options.verbose);
    const auto report =
        tarnwick::cli::makeProgressReport(options.progress, diagnostics.report(), diagnostics.reportsToTerminal());
    return runHarvest(options, tasks, *stateDir, *report);
}

} // namespace

int commandHarvest(const std::vector<std::string>& args, Streams& io) {
    return tarnwick::cli::parseAndRun<HarvestOptions>(args, io, "harvest", tarnwick::cli::parseHarvestOptions,
                                                      harvestWith);
}

} // namespace tarnwick::shell::cli
