#pragma once

#include <optional>
#include <string>

#include "cli/Cli.h"
#include "harvest/EngineRegistry.h"

namespace tarnwick::cli {

// The engines a subcommand offers: the built-in ones and those of the engines.json in stateDir
// (the desktop program's data folder when empty). A file left unused is reported on stderr as
// "tarnwick-cli COMMAND: warning: ..."; the built-in engines stay usable.
harvest::EngineRegistry loadEngines(const std::optional<std::string>& stateDir, const std::string& command,
                                    Streams& io);

} // namespace tarnwick::cli
