#include "cli/EngineChoice.h"

#include <algorithm>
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

std::variant<std::vector<std::string>, UnknownEngine> chooseEngines(const std::vector<std::string>& given,
                                                                    const harvest::EngineRegistry& engines) {
    std::vector<std::string> chosen;
    const auto choose = [&chosen](const std::string& baseUrl) {
        if (std::find(chosen.begin(), chosen.end(), baseUrl) == chosen.end()) {
            chosen.push_back(baseUrl);
        }
    };
    for (const std::string& text : given) {
        if (text == "all") {
            for (const harvest::Engine* engine : engines.engines()) {
                choose(engine->baseUrl());
            }
            continue;
        }
        const std::string selectorText = engines.selectorTextFor(text);
        if (engines.find(selectorText) == nullptr) {
            return UnknownEngine{text};
        }
        choose(selectorText);
    }
    return chosen;
}

} // namespace tarnwick::cli
