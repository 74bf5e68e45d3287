#pragma once

#include <string>
#include <vector>

#include "cli/Cli.h"

namespace tarnwick::shell::cli {

// "tarnwick-cli harvest": a whole harvest run with the desktop program's core and browser,
// headless. Needs the Qt build.
int commandHarvest(const std::vector<std::string>& args, tarnwick::cli::Streams& io);

// Its entry for tarnwick-cli's command table.
tarnwick::cli::Command harvestCommand();

} // namespace tarnwick::shell::cli
