#pragma once

#include <string>
#include <vector>

#include "cli/Cli.h"

namespace tarnwick::cli {

// The program that runs the subcommands that need the browser ("tarnwick-cli harvest" and
// "tarnwick-cli page"): it links Qt WebEngine, whose start-up costs every other subcommand tens of
// milliseconds. tarnwick-cli stays light and hands those over to it.
inline constexpr const char* kHarvestProgram = "tarnwick-cli-harvest";

// The first argument that tells the browser program to run "page" rather than a harvest.
inline constexpr const char* kPageCommandArgument = "page";

// Where that program is looked for: beside tarnwick-cli (the build tree), then in
// ../libexec/tarnwick/ (an installed copy). programFolder ends with '/'.
std::vector<std::string> harvestProgramCandidates(const std::string& programFolder);

// "tarnwick-cli harvest": replaces this process with the harvest program (same process id, so
// signals reach the run); returns only when it cannot be started.
int commandHarvestLauncher(const std::vector<std::string>& args, Streams& io);
// "tarnwick-cli page": the same, the arguments after "page".
int commandPageLauncher(const std::vector<std::string>& args, Streams& io);

// Their entries in the command table.
Command harvestLauncherCommand();
Command pageLauncherCommand();

} // namespace tarnwick::cli
