#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "cli/Cli.h"
#include "harvest/EngineRegistry.h"

namespace tarnwick::cli {

// The engines a subcommand offers: the built-in ones and those of the engines.json in stateDir
// (the desktop program's data folder when empty). A file left unused is reported on stderr as
// "tarnwick-cli COMMAND: warning: ..."; the built-in engines stay usable.
harvest::EngineRegistry loadEngines(const std::optional<std::string>& stateDir, const std::string& command,
                                    Streams& io);

// The engines --engine names, as their base URLs: each given text is a base URL or a short name, or
// "all" for every engine in the selector's order; each engine once, where first named. A text that
// names no engine is returned instead.
struct UnknownEngine {
    std::string given;
};
std::variant<std::vector<std::string>, UnknownEngine> chooseEngines(const std::vector<std::string>& given,
                                                                    const harvest::EngineRegistry& engines);

} // namespace tarnwick::cli
