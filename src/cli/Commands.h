#pragma once

#include <string>
#include <vector>

#include "cli/Cli.h"

// One function per subcommand, each in its own file.
namespace tarnwick::cli {

int commandUrl(const std::vector<std::string>& args, Streams& io);
int commandExtract(const std::vector<std::string>& args, Streams& io);
int commandEngines(const std::vector<std::string>& args, Streams& io);
int commandMerge(const std::vector<std::string>& args, Streams& io);
int commandKeywords(const std::vector<std::string>& args, Streams& io);

} // namespace tarnwick::cli
