#include <iostream>

#include "cli/Cli.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    tarnwick::cli::Streams io{std::cin, std::cout, std::cerr};
    return tarnwick::cli::run(args, io, tarnwick::cli::coreCommands());
}
