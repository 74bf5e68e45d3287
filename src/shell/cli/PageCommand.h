#pragma once

#include <string>
#include <vector>

#include "cli/Cli.h"

namespace tarnwick::shell::cli {

// "tarnwick-cli page": a saved result page read in the headless browser as a run would read it.
// Runs in the program tarnwick-cli-harvest, which tarnwick-cli hands the subcommand over to.
int commandPage(const std::vector<std::string>& args, tarnwick::cli::Streams& io);

} // namespace tarnwick::shell::cli
