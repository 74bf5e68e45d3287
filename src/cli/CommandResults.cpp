#include <algorithm>
#include <array>
#include <charconv>
#include <memory>
#include <ostream>

#include "cli/Commands.h"
#include "formats/OutputSink.h"
#include "formats/Records.h"
#include "harvest/DataFolder.h"
#include "harvest/DataFolderLock.h"
#include "store/ResultStore.h"
#include "text/Error.h"

namespace tarnwick::cli {

namespace {

const char* const kCommand = "tarnwick-cli results";

const char* const kDescription =
    "Every harvest (the desktop program's and 'tarnwick-cli harvest') keeps the items it finds in the\n"
    "results store \"tarnwick-results.sqlite\" of its data folder, with where each was found and the\n"
    "run that found it. These actions read it while a harvest writes to it:\n"
    "  runs    one line a run, fields separated by tabs: id, start, end, how it ended (completed,\n"
    "          stopped, blocked, loads failed, failed, signal N, interrupted: the program was killed;\n"
    "          unfinished: it is still going, or was killed and not noticed yet), engines, kinds, items\n"
    "  export  the items of a run (the latest unless --run or --all), in the order found\n"
    "  forget  removes a run and its items\n"
    "Times are UTC.";

const char* const kExportDescription =
    "Writes the stored items of a run (by default the latest) or of all runs, in the order found.\n\n"
    "Formats, as 'tarnwick-cli harvest' writes them:\n"
    "  txt    the item alone, one a line, GBK with CR LF\n"
    "  csv    RFC 4180, UTF-8, a header row: kind,value,keyword,row,engine,page,url,found_at\n"
    "  jsonl  one JSON object a line, UTF-8, with the same fields";

const std::string kStateDirHelp = "the data folder whose store is read (default: the desktop program's)";

std::unique_ptr<CLI::App> runsApp(ResultsOptions& options) {
    auto app = makeCommandApp("tarnwick-cli results runs", "tarnwick-cli results runs [--state-dir DIR]",
                              "Lists the store's runs, one a line.");
    app->add_option("--state-dir", options.stateDir, kStateDirHelp)->type_name("DIR");
    return app;
}

struct ExportValues {
    std::optional<std::string> run;
    std::optional<std::string> kinds;
    std::optional<std::string> since;
    std::string format = "txt";
};

std::unique_ptr<CLI::App> exportApp(ResultsOptions& options, ExportValues& given) {
    auto app = makeCommandApp("tarnwick-cli results export",
                              "tarnwick-cli results export [--run N | --all] [--kind KINDS] [--since DATE] "
                              "[--new-only] [--format txt|csv|jsonl] [-o FILE] [--state-dir DIR]",
                              kExportDescription);
    app->add_option("--run", given.run, "the run's id ('tarnwick-cli results runs' lists them)")->type_name("N");
    app->add_flag("--all", options.allRuns, "the items of every run")->disable_flag_override();
    app->add_option("--kind", given.kinds, "email, fax, mobile, qq or http, a comma-separated list of them, or all")
        ->type_name("KINDS");
    app->add_option("--since", given.since,
                    "only items found at or after DATE (2026-12-13 or 2026-12-13T09:30:05Z, UTC)")
        ->type_name("DATE");
    app->add_flag("--new-only", options.newOnly, "only items whose kind and value no earlier run found")
        ->disable_flag_override();
    app->add_option("--format", given.format, "txt (default), csv or jsonl")->type_name("FORMAT");
    app->add_option("-o,--output", options.output,
                    "write to FILE, which is replaced only when all went well\n"
                    "(default and \"-\": standard output)")
        ->type_name("FILE");
    app->add_option("--state-dir", options.stateDir, kStateDirHelp)->type_name("DIR");
    return app;
}

std::unique_ptr<CLI::App> forgetApp(ResultsOptions& options, std::optional<std::string>& run) {
    auto app =
        makeCommandApp("tarnwick-cli results forget", "tarnwick-cli results forget --run N --yes [--state-dir DIR]",
                       "Removes a run and its items from the store. Without --yes it says what it would\n"
                       "remove and removes nothing (exit status 2). A run still going is not removed.");
    app->add_option("--run", run, "the run's id")->type_name("N")->required();
    app->add_flag("--yes", options.confirmed, "remove it")->disable_flag_override();
    app->add_option("--state-dir", options.stateDir, kStateDirHelp)->type_name("DIR");
    return app;
}

std::string overallHelp() {
    ResultsOptions options;
    ExportValues given;
    std::optional<std::string> run;
    return "Usage: tarnwick-cli results ACTION [OPTIONS]\n" + std::string(kDescription) + "\n\n" +
           runsApp(options)->help() + "\n" + exportApp(options, given)->help() + "\n" + forgetApp(options, run)->help();
}

std::optional<std::int64_t> runNumber(std::string_view text) {
    std::int64_t number = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    if (text.empty() || text.front() == '-' || error != std::errc() || stop != end || number < 1) {
        return std::nullopt;
    }
    return number;
}

std::optional<std::string> checkExport(const ExportValues& given, ResultsOptions& options) {
    if (given.run) {
        options.run = runNumber(*given.run);
        if (!options.run) {
            return "bad --run '" + *given.run + "' (a run's id: a whole number from 1)";
        }
    }
    if (options.run && options.allRuns) {
        return std::string("--run and --all exclude each other");
    }
    if (given.kinds) {
        auto kinds = parseKinds(*given.kinds, KindScope::Harvest);
        if (const auto* message = std::get_if<std::string>(&kinds)) {
            return *message;
        }
        options.kinds = std::get<std::vector<extract::ContactKind>>(std::move(kinds));
    }
    if (given.since) {
        const auto time = formats::parseIsoUtcTime(*given.since);
        if (!time) {
            return "bad --since '" + *given.since + "' (a date 2026-12-13 or a time 2026-12-13T09:30:05Z, UTC)";
        }
        options.since = formats::isoUtcTime(*time);
    }
    const auto format = formats::formatFromName(given.format);
    if (!format) {
        return "bad --format '" + given.format + "' (txt, csv or jsonl)";
    }
    options.format = *format;
    if (options.output.empty()) {
        return std::string("-o needs a file name (or \"-\" for standard output)");
    }
    return std::nullopt;
}

std::string folderOf(const ResultsOptions& options) {
    return options.stateDir.value_or(harvest::defaultDataFolder());
}

// The folder's store, or none after saying why not.
std::unique_ptr<store::ResultStore> openStore(const ResultsOptions& options, Streams& io) {
    store::OpenedStore opened = store::ResultStore::openExisting(folderOf(options));
    if (!opened.store) {
        io.err << kCommand << ": " << store::describeInEnglish(*opened.problem) << '\n';
    }
    return std::move(opened.store);
}

void listRuns(store::ResultStore& resultStore, std::ostream& out) {
    for (const store::RunSummary& run : resultStore.runs()) {
        out << run.id << '\t' << run.started << '\t' << run.ended.value_or("-") << '\t'
            << run.ending.value_or("unfinished") << '\t' << run.engines << '\t' << run.kinds << '\t' << run.items
            << '\n';
    }
}

std::unique_ptr<formats::OutputSink> openOutput(const ResultsOptions& options, Streams& io) {
    if (options.output == "-") {
        return std::make_unique<formats::StreamOutput>(io.out);
    }
    return std::make_unique<formats::ReplacingFileOutput>(options.output);
}

void exportItems(store::ResultStore& resultStore, const ResultsOptions& options, Streams& io) {
    store::ExportQuery query{options.run, options.kinds, options.since, options.newOnly};
    if (!query.run && !options.allRuns) {
        query.run = resultStore.latestRun().value_or(0);
    }
    const std::unique_ptr<formats::OutputSink> output = openOutput(options, io);
    const auto writer = formats::makeRecordWriter(options.format, *output, formats::harvestFieldNames());
    resultStore.exportItems(query, [&writer](const store::StoredItem& item) {
        const std::array<formats::FieldValue, 8> values{
            formats::FieldValue::utf8Text(item.kind),
            formats::FieldValue::utf8Text(item.value),
            formats::FieldValue::utf8Text(item.keyword),
            formats::FieldValue::integer(item.row),
            formats::FieldValue::utf8Text(item.engine),
            item.page ? formats::FieldValue::integer(*item.page) : formats::FieldValue::none(),
            formats::FieldValue::utf8Text(item.url),
            formats::FieldValue::utf8Text(item.foundAt),
        };
        writer->write(values);
    });
    output->finish();
}

// A run still going keeps its items: it is the run of a program that holds the folder.
int forgetRun(store::ResultStore& resultStore, const ResultsOptions& options, Streams& io) {
    const auto runs = resultStore.runs();
    const auto run = std::find_if(runs.begin(), runs.end(), [&options](const auto& r) { return r.id == options.run; });
    if (run == runs.end()) {
        io.err << kCommand << " forget: there is no run " << *options.run << " in " << resultStore.path() << '\n';
        return kExitFailure;
    }
    if (!options.confirmed) {
        io.err << kCommand << " forget: this removes run " << run->id << " (" << run->started << ", " << run->items
               << " items) from " << resultStore.path() << "; give --yes to remove it\n";
        return kExitUsage;
    }
    if (!run->ended) {
        const harvest::DataFolderLock lock(folderOf(options));
        if (!lock.held()) {
            io.err << kCommand << " forget: run " << run->id << " has not ended and the data folder is in use"
                   << (lock.holder() != 0 ? " (process " + std::to_string(lock.holder()) + ")" : std::string())
                   << "; nothing was removed\n";
            return kExitFailure;
        }
    }
    resultStore.forget(run->id);
    return kExitOk;
}

int execute(const ResultsOptions& options, Streams& io) {
    try {
        const auto resultStore = openStore(options, io);
        if (!resultStore) {
            return kExitFailure;
        }
        switch (options.action) {
        case ResultsAction::Runs:
            listRuns(*resultStore, io.out);
            return kExitOk;
        case ResultsAction::Export:
            exportItems(*resultStore, options, io);
            return kExitOk;
        case ResultsAction::Forget:
            return forgetRun(*resultStore, options, io);
        }
    } catch (const Error& error) {
        io.err << kCommand << ": " << error.what() << '\n';
    }
    return kExitFailure;
}

} // namespace

Parsed<ResultsOptions> parseResultsArgs(const std::vector<std::string>& args) {
    if (args.empty()) {
        return ParseStop::usage("an action is needed: runs, export or forget");
    }
    if (args.front() == "-h" || args.front() == "--help" || args.front() == "help") {
        return ParseStop::help(overallHelp());
    }
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    ResultsOptions options;
    if (args.front() == "runs") {
        options.action = ResultsAction::Runs;
        if (auto stop = parseArgs(*runsApp(options), rest)) {
            return *stop;
        }
        return options;
    }
    if (args.front() == "export") {
        options.action = ResultsAction::Export;
        ExportValues given;
        if (auto stop = parseArgs(*exportApp(options, given), rest)) {
            return *stop;
        }
        if (auto problem = checkExport(given, options)) {
            return ParseStop::usage(*problem);
        }
        return options;
    }
    if (args.front() == "forget") {
        options.action = ResultsAction::Forget;
        std::optional<std::string> run;
        if (auto stop = parseArgs(*forgetApp(options, run), rest)) {
            return *stop;
        }
        options.run = runNumber(*run);
        if (!options.run) {
            return ParseStop::usage("bad --run '" + *run + "' (a run's id: a whole number from 1)");
        }
        return options;
    }
    return ParseStop::usage("unknown action '" + args.front() + "' (runs, export or forget)");
}

int commandResults(const std::vector<std::string>& args, Streams& io) {
    return parseAndRun<ResultsOptions>(args, io, "results", parseResultsArgs, execute);
}

} // namespace tarnwick::cli
