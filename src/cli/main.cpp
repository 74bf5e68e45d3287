/*
 * Entry point of the command-line tool: it passes the arguments after the program name, the
 * standard streams and the command table to cli::run, whose result is the exit status.
 */
#include <iostream>

#include "cli/Cli.h"
#ifdef TARNWICK_WITH_QT
#include "cli/HarvestLauncher.h"
#endif

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    tarnwick::cli::Streams io{std::cin, std::cout, std::cerr};
    std::vector<tarnwick::cli::Command> commands = tarnwick::cli::coreCommands();
#ifdef TARNWICK_WITH_QT
    // Qt builds add the two launcher commands after the core ones.
    commands.push_back(tarnwick::cli::harvestLauncherCommand());
    commands.push_back(tarnwick::cli::pageLauncherCommand());
#endif
    return tarnwick::cli::run(args, io, commands);
}
