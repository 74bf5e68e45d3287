#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "cli/Cli.h"

namespace tarnwick::cli {

struct CliResult {
    int status;
    std::string out;
    std::string err;
};

// Runs "tarnwick-cli ARGS..." in-process with input as its standard input.
inline CliResult runCli(const std::vector<std::string>& args, const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    const int status = run(args, Streams{in, out, err}, coreCommands());
    return {status, out.str(), err.str()};
}

} // namespace tarnwick::cli
