#include "cli/Cli.h"

#include <ostream>

#include "cli/Commands.h"

namespace tarnwick::cli {

namespace {

void printUsage(std::ostream& out, const std::vector<Command>& commands) {
    out << "Usage: tarnwick-cli COMMAND [OPTIONS] [ARGS]\n"
           "Harvests contact details from search result pages; the desktop program's core on the command line.\n\n"
           "Commands:\n";
    for (const Command& command : commands) {
        out << "  " << command.name;
        for (std::size_t pad = std::string(command.name).size(); pad < 10; ++pad) {
            out << ' ';
        }
        out << command.summary << '\n';
    }
    out << "\nRun 'tarnwick-cli COMMAND --help' for a command's options.\n"
           "Exit status: 0 success, 1 a file that cannot be read or written, 2 bad usage.\n";
}

} // namespace

int usageError(Streams& io, const std::string& command, const std::string& message) {
    io.err << "tarnwick-cli " << command << ": " << message << "\nRun 'tarnwick-cli " << command
           << " --help' for usage.\n";
    return kExitUsage;
}

std::vector<Command> coreCommands() {
    return {
        {"url", "print the query URL a run sends for a keyword line", &commandUrl},
        {"extract", "extract contacts of one kind from page text", &commandExtract},
        {"engines", "print the engine base URLs", &commandEngines},
        {"merge", "merge text files into one sorted file without duplicate lines", &commandMerge},
        {"keywords", "build a keyword list from product and marker lines", &commandKeywords},
    };
}

int run(const std::vector<std::string>& args, Streams io, const std::vector<Command>& commands) {
    if (args.empty()) {
        printUsage(io.err, commands);
        return kExitUsage;
    }
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        printUsage(io.out, commands);
        return kExitOk;
    }
    for (const Command& command : commands) {
        if (args[0] == command.name) {
            const std::vector<std::string> rest(args.begin() + 1, args.end());
            return command.run(rest, io);
        }
    }
    io.err << "tarnwick-cli: unknown command '" << args[0] << "'\n";
    printUsage(io.err, commands);
    return kExitUsage;
}

} // namespace tarnwick::cli
