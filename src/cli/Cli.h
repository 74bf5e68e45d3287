#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tarnwick::cli {

// Exit statuses shared by every subcommand.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1; // a file that cannot be read or written, a failed run
inline constexpr int kExitUsage = 2;   // bad usage

struct Streams {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
};

using CommandFunction = int (*)(const std::vector<std::string>& args, Streams& io);

struct Command {
    const char* name;
    const char* summary;
    CommandFunction run;
};

// Reports bad usage of a subcommand on stderr ("tarnwick-cli NAME: MESSAGE" and where to find
// its usage) and returns kExitUsage.
int usageError(Streams& io, const std::string& command, const std::string& message);

// Runs "tarnwick-cli ARGS..." (args without the program name) with the given streams and the
// commands available in this build; returns the exit status.
int run(const std::vector<std::string>& args, Streams io, const std::vector<Command>& commands);

// The subcommands that need no browser.
std::vector<Command> coreCommands();

} // namespace tarnwick::cli
