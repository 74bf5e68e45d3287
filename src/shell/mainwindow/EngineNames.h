#pragma once

#include <QString>
#include <string>

namespace tarnwick::harvest {
class Engine;
class EngineRegistry;
} // namespace tarnwick::harvest

namespace tarnwick::shell {

// The engine's name in the window: the built-in engines by their Chinese names (the closed ones
// marked so), an engine of a user's engines.json by its title. A user's entry that replaces a
// built-in one is the user's engine, named by its own title.
QString engineName(const harvest::Engine& engine);

// The name of the engine of that title among engines (a block page names its engine by title),
// or the title itself when none has it. Titles are GBK, as the core keeps its texts.
QString engineNameForTitle(const harvest::EngineRegistry& engines, const std::string& title);

} // namespace tarnwick::shell
