#pragma once

#include <string>
#include <vector>

#include "cli/Cli.h"

namespace tarnwick::shell::cli {

// "tarnwick-cli harvest": a whole harvest run with the desktop program's core and browser,
// headless. Needs the Qt build; runs in the program tarnwick-cli-harvest, which tarnwick-cli
// hands the subcommand over to.
int commandHarvest(const std::vector<std::string>& args, tarnwick::cli::Streams& io);

} // namespace tarnwick::shell::cli
