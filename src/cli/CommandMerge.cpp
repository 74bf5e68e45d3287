#include <ostream>

#include "cli/Args.h"
#include "cli/Commands.h"
#include "text/Gbk.h"
#include "tools/Merge.h"

namespace tarnwick::cli {

namespace {

void printMergeHelp(std::ostream& out) {
    out << "Usage: tarnwick-cli merge -o OUTPUT INPUT...\n"
           "Merges the lines of the INPUT files (GBK text; CR, LF or CR LF line breaks), in the order given,\n"
           "into OUTPUT: sorted as the user's locale sorts (LC_ALL, LC_COLLATE or LANG; the root order for\n"
           "C or POSIX), each line once ignoring letter case (the spelling met first is kept), each\n"
           "followed by CR LF, in GBK. Every input is read before OUTPUT is replaced, so OUTPUT may be one\n"
           "of the inputs; an input that cannot be read leaves OUTPUT untouched.\n"
           "Prints the completion text with the number of distinct lines on stdout, in UTF-8, also after\n"
           "a failure (then the lines gathered up to it).\n"
           "Exit status: 0 success, 1 a file that cannot be read or written, 2 bad usage.\n";
}

} // namespace

int commandMerge(const std::vector<std::string>& args, Streams& io) {
    const Args parsed(args, {"-o", "--output"}, {});
    if (parsed.help()) {
        printMergeHelp(io.out);
        return kExitOk;
    }
    const std::optional<std::string> output = parsed.value("-o") ? parsed.value("-o") : parsed.value("--output");
    if (!parsed.ok() || !output || parsed.positionals().empty()) {
        return usageError(io, "merge", parsed.ok() ? "needs -o OUTPUT and at least one INPUT" : parsed.error());
    }
    const tools::MergeOutcome outcome = tools::mergeFiles(parsed.positionals(), *output);
    if (outcome.error) {
        io.err << "tarnwick-cli merge: " << *outcome.error << '\n';
    }
    io.out << gbk::toUtf8(tools::mergeCompletionText(outcome.lineCount)) << '\n';
    return outcome.error ? kExitFailure : kExitOk;
}

} // namespace tarnwick::cli
