#include <iostream>

#include "shell/cli/HarvestCommand.h"

// "tarnwick-cli harvest" hands its arguments over to this program.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    tarnwick::cli::Streams io{std::cin, std::cout, std::cerr};
    return tarnwick::shell::cli::commandHarvest(args, io);
}
