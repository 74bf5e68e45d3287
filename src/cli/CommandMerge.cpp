#include <ostream>

#include "cli/Commands.h"
#include "text/Gbk.h"
#include "tools/Merge.h"

namespace tarnwick::cli {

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
        "a failure (then the lines gathered up to it).");
    MergeOptions options;
    app->add_option("-o,--output", options.output, "the merged file")->type_name("OUTPUT");
    app->add_option("INPUT", options.inputs, "the files to merge")->type_name("");
    if (auto stop = parseArgs(*app, args)) {
        return *stop;
    }
    if (options.output.empty() || options.inputs.empty()) {
        return ParseStop::usage("needs -o OUTPUT and at least one INPUT");
    }
    return options;
}

int commandMerge(const std::vector<std::string>& args, Streams& io) {
    return parseAndRun<MergeOptions>(args, io, "merge", parseMergeArgs, [](const MergeOptions& options, Streams& io) {
        const tools::MergeOutcome outcome = tools::mergeFiles(options.inputs, options.output);
        if (outcome.warning) {
            io.err << "tarnwick-cli merge: warning: " << *outcome.warning << '\n';
        }
        if (outcome.error) {
            io.err << "tarnwick-cli merge: " << *outcome.error << '\n';
        }
        io.out << gbk::toUtf8(tools::mergeCompletionText(outcome.lineCount)) << '\n';
        return outcome.error ? kExitFailure : kExitOk;
    });
}

} // namespace tarnwick::cli
