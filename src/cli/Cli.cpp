/*
 * Dispatches a command line: with no arguments it prints help to stderr, with "help" to stdout,
 * with a leading dash it parses only the program's own options, and otherwise it hands the
 * arguments after the name to the command of that name. Unknown commands and bad options end with
 * kExitUsage, and a std::exception escaping a command ends it with kExitFailure.
 */
#include "cli/Cli.h"

#include <ostream>

#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "text/Error.h"

namespace tarnwick::cli {

namespace {

constexpr std::size_t kCommandColumn = 10;

std::string commandList(const std::vector<Command>& commands) {
    std::string list = "Commands:\n";
    for (const Command& command : commands) {
        const std::string name = command.name;
        // Names are padded to kCommandColumn, so summaries line up twelve columns in, and a longer
        // name keeps at least one space: "url" gets 7 spaces, a 12-byte name gets 1.
        list += "  " + name + std::string(kCommandColumn - std::min(name.size(), kCommandColumn - 1), ' ') +
                command.summary + '\n';
    }
    return list + "\nRun 'tarnwick-cli COMMAND --help' for a command's options.";
}

// The program's own options (--help, --version) stand alone; everything from the command on is
// the command's.
std::unique_ptr<CLI::App> programApp(const std::vector<Command>& commands) {
    auto app = makeCommandApp("tarnwick-cli", "tarnwick-cli COMMAND [OPTIONS] [ARGS]",
                              "Harvests contact details from search result pages; the desktop program's core on the "
                              "command line.");
    // The command list is placed before the app's own footer text.
    app->footer(commandList(commands) + "\n\n" + app->get_footer());
    app->set_version_flag("--version", versionText("tarnwick-cli"), "show the version");
    return app;
}

// A command's own errors are its to report; whatever else escapes it (exhausted memory above all)
// ends it with a message and status 1, not with an abort and a core dump.
int runCommand(const Command& command, const std::vector<std::string>& args, Streams& io) {
    try {
        // Only std::exception is caught; anything else thrown passes on.
        return command.run(args, io);
    } catch (const std::exception& error) {
        io.err << "tarnwick-cli " << command.name << ": " << messageWithReason(error) << '\n';
        return kExitFailure;
    }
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
        {"extract", "extract contacts of some kinds from page text", &commandExtract},
        {"engines", "print the engine base URLs", &commandEngines},
        {"merge", "merge text files into one sorted file without duplicate lines", &commandMerge},
        {"keywords", "build a keyword list from product and marker lines", &commandKeywords},
        {"results", "list the runs of the results store, export their items, forget a run", &commandResults},
    };
}

int run(const std::vector<std::string>& args, Streams io, const std::vector<Command>& commands) {
    const auto app = programApp(commands);
    if (args.empty()) {
        io.err << app->help();
        return kExitUsage;
    }
    if (args[0] == "help") {
        io.out << app->help();
        return kExitOk;
    }
    if (args[0].starts_with('-')) {
        // Only args[0] is parsed, so "--version extract" just prints the version; a parse that
        // ends with no stop has no command to run and becomes the usage error "a command is
        // needed".
        const auto stop = parseArgs(*app, {args[0]}).value_or(ParseStop::usage("a command is needed"));
        // A stop with status kExitOk carries text for stdout; any other is reported on stderr as
        // bad usage.
        if (stop.status == kExitOk) {
            io.out << stop.text;
            return kExitOk;
        }
        io.err << "tarnwick-cli: " << stop.text << "\nRun 'tarnwick-cli --help' for usage.\n";
        return kExitUsage;
    }
    // Names are matched exactly, the first match in list order winning.
    for (const Command& command : commands) {
        if (args[0] == command.name) {
            return runCommand(command, std::vector<std::string>(args.begin() + 1, args.end()), io);
        }
    }
    io.err << "tarnwick-cli: unknown command '" << args[0] << "'\n" << app->help();
    return kExitUsage;
}

} // namespace tarnwick::cli
