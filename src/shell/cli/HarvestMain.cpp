#include <exception>
#include <iostream>

#include "shell/cli/HarvestCommand.h"
#include "text/Error.h"

// "tarnwick-cli harvest" hands its arguments over to this program. What escapes the command
// (exhausted memory above all) ends it with a message and status 1, not with an abort.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    tarnwick::cli::Streams io{std::cin, std::cout, std::cerr};
    try {
        return tarnwick::shell::cli::commandHarvest(args, io);
    } catch (const std::exception& error) {
        io.err << "tarnwick-cli harvest: " << tarnwick::failureMessage(error) << '\n';
        return tarnwick::cli::kExitFailure;
    }
}
