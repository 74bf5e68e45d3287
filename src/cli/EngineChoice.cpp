#include "cli/EngineChoice.h"

#include <ostream>

#include "harvest/DataFolder.h"
#include "text/Gbk.h"

namespace tarnwick::cli {

harvest::EngineRegistry loadEngines(const std::optional<std::string>& stateDir, const std::string& command,
                                    Streams& io) {
    harvest::EngineRegistry registry(stateDir.value_or(harvest::defaultDataFolder()));
    for (const std::string& problem : registry.problems()) {
        io.err << "tarnwick-cli " << command << ": warning: " << gbk::toUtf8(problem) << '\n';
    }
    return registry;
}

} // namespace tarnwick::cli
