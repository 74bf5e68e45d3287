#pragma once

#include <string>
#include <vector>

#include "cli/Cli.h"

namespace tarnwick::cli {

// The program that runs "tarnwick-cli harvest": it holds the browser, so it links Qt WebEngine,
// whose start-up costs every other subcommand tens of milliseconds. tarnwick-cli stays light and
// hands a harvest over to it.
inline constexpr const char* kHarvestProgram = "tarnwick-cli-harvest";

// Where that program is looked for: beside tarnwick-cli (the build tree), then in
// ../libexec/tarnwick/ (an installed copy). programFolder ends with '/'.
std::vector<std::string> harvestProgramCandidates(const std::string& programFolder);

// "tarnwick-cli harvest": replaces this process with the harvest program (same process id, so
// signals reach the run); returns only when it cannot be started.
int commandHarvestLauncher(const std::vector<std::string>& args, Streams& io);

// Its entry in the command table.
Command harvestLauncherCommand();

} // namespace tarnwick::cli
