#include <exception>
#include <iostream>

#include "cli/HarvestLauncher.h"
#include "shell/cli/HarvestCommand.h"
#include "shell/cli/PageCommand.h"
#include "text/Error.h"

// "tarnwick-cli harvest" hands its arguments over to this program, and so does "tarnwick-cli page"
// after the word "page". What escapes the command (exhausted memory above all) ends it with a
// message and status 1, not with an abort.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    tarnwick::cli::Streams io{std::cin, std::cout, std::cerr};
    const bool page = !args.empty() && args.front() == tarnwick::cli::kPageCommandArgument;
    if (page) {
        args.erase(args.begin());
    }
    try {
        return page ? tarnwick::shell::cli::commandPage(args, io) : tarnwick::shell::cli::commandHarvest(args, io);
    } catch (const std::exception& error) {
        io.err << "tarnwick-cli " << (page ? "page" : "harvest") << ": " << tarnwick::failureMessage(error) << '\n';
        return tarnwick::cli::kExitFailure;
    }
}
