#include <ostream>

#include "cli/Commands.h"
#include "formats/FileFormat.h"
#include "text/Gbk.h"
#include "tools/Merge.h"
#include "tools/RecordMerge.h"

namespace tarnwick::cli {

namespace {

// The format the file names agree on: txt when none names one.
std::variant<formats::Format, std::string> formatOfNames(const MergeOptions& options) {
    std::optional<std::pair<formats::Format, std::string>> named;
    std::vector<std::string> paths = options.inputs;
    paths.push_back(options.output);
    for (const std::string& path : paths) {
        const auto format = formats::formatOfFileName(path);
        if (!format) {
            continue;
        }
        if (named && named->first != *format) {
            return "the file names disagree on the format (" + named->second + ", " + path + "): give --format";
        }
        named.emplace(*format, path);
    }
    return named ? named->first : formats::Format::Txt;
}

} // namespace

Parsed<MergeOptions> parseMergeArgs(const std::vector<std::string>& args) {
    const auto app = makeCommandApp(
        "tarnwick-cli merge", "tarnwick-cli merge -o OUTPUT INPUT...",
        "Merges the lines of the INPUT files (GBK text; CR, LF or CR LF line breaks), in the order given,\n"
        "into OUTPUT: sorted as the user's locale sorts (LC_ALL, LC_COLLATE or LANG; the root order for\n"
        "C or POSIX, and with a warning for a locale that has no collation), each line once ignoring\n"
        "letter case (the spelling met first is kept), each followed by CR LF, in GBK. Every input is\n"
        "read before OUTPUT is replaced, so OUTPUT may be one of the inputs; an input that cannot be read\n"
        "leaves OUTPUT untouched.\n"
        "Prints the completion text with the number of distinct lines on stdout, in UTF-8, also after\n"
        "a failure (then the lines gathered up to it).\n\n"
        "Result records: with csv or jsonl files (the outputs of harvest or extract, of runs over parts\n"
        "of one keyword list say) the records are merged instead: in the order met, each kind and value\n"
        "once (compared byte for byte), keeping the first record as it stood, with where it was found.\n"
        "csv files must have the same columns; OUTPUT gets the first header row. The format is --format,\n"
        "or the one the file names end in (.txt, .csv, .jsonl); names that end otherwise say nothing,\n"
        "and names that disagree are refused. The count printed is then that of the records.");
    MergeOptions options;
    std::optional<std::string> format;
    app->add_option("-o,--output", options.output, "the merged file")->type_name("OUTPUT");
    app->add_option("--format", format, "txt (lines), csv or jsonl (records); default: from the file names")
        ->type_name("FORMAT");
    app->add_option("INPUT", options.inputs, "the files to merge")->type_name("");
    if (auto stop = parseArgs(*app, args)) {
        return *stop;
    }
    if (options.output.empty() || options.inputs.empty()) {
        return ParseStop::usage("needs -o OUTPUT and at least one INPUT");
    }
    if (format) {
        const auto named = formats::formatFromName(*format);
        if (!named) {
            return ParseStop::usage("bad --format '" + *format + "' (txt, csv or jsonl)");
        }
        options.format = *named;
        return options;
    }
    auto fromNames = formatOfNames(options);
    if (const auto* problem = std::get_if<std::string>(&fromNames)) {
        return ParseStop::usage(*problem);
    }
    options.format = std::get<formats::Format>(fromNames);
    return options;
}

int commandMerge(const std::vector<std::string>& args, Streams& io) {
    return parseAndRun<MergeOptions>(
        args, io, "merge", parseMergeArgs, [](const MergeOptions& options, Streams& streams) {
            const tools::MergeOutcome outcome =
                options.format == formats::Format::Txt
                    ? tools::mergeFiles(options.inputs, options.output)
                    : tools::mergeRecordFiles(options.inputs, options.output, options.format);
            if (outcome.warning) {
                streams.err << "tarnwick-cli merge: warning: " << *outcome.warning << '\n';
            }
            if (outcome.error) {
                streams.err << "tarnwick-cli merge: " << *outcome.error
                            << (outcome.errorReason.empty() ? "" : ": " + outcome.errorReason) << '\n';
            }
            streams.out << gbk::toUtf8(tools::mergeCompletionText(outcome.lineCount)) << '\n';
            return outcome.error ? kExitFailure : kExitOk;
        });
}

} // namespace tarnwick::cli
