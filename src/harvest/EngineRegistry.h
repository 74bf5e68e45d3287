#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "harvest/DataEngine.h"
#include "harvest/Engine.h"

namespace tarnwick::harvest {

// A block page and the engine whose markers it met.
struct BlockedPage {
    const Engine* engine;
    BlockMatch match;
};

// Every engine a run can use, in the selector's order: the four classic engines, the engines of
// the built-in engines.json (Bing China, Sogou, 360 Search), then the engines a user's
// engines.json adds. A user's file may also replace the built-in file's engines by name; the
// classic four stay as they are. The selector, "tarnwick-cli engines" and the short names the
// command line accepts all come from here.
class EngineRegistry {
public:
    // The classic engines and the built-in ones.
    EngineRegistry();
    // The same, with dataFolder's engines.json applied when there is one.
    explicit EngineRegistry(const std::string& dataFolder);
    EngineRegistry(EngineRegistry&&) noexcept = default;
    EngineRegistry& operator=(EngineRegistry&&) noexcept = default;
    EngineRegistry(const EngineRegistry&) = delete;
    EngineRegistry& operator=(const EngineRegistry&) = delete;

    // Adds the engines of a user's engines.json text and replaces those of the same name. A file
    // with any fault changes nothing: a message naming the file (fileName, as given) and the
    // field goes to problems(), and the engines stay as they were.
    void applyUserFile(const std::string& fileName, std::string_view json);

    // In the selector's order.
    const std::vector<const Engine*>& engines() const { return m_order; }

    // The engine whose base URL equals the selector text byte for byte; none for any other text.
    const Engine* find(std::string_view selectorText) const;
    const Engine* findByShortName(std::string_view shortName) const;
    // What an --engine option selects: the base URL of the engine of that short name, else the
    // option's text itself (a base URL, or a text that names no engine).
    std::string selectorTextFor(std::string_view option) const;

    // Why a definition file was left unused (GBK), in the order met.
    const std::vector<std::string>& problems() const { return m_problems; }

    // Whether the page is a block page of the named engine, by that engine's own markers only:
    // another engine's broad markers must not stop it. named may be null (no engine: never).
    std::optional<BlockedPage> blockedPage(const Engine* named, std::string_view pageAddress,
                                           const std::vector<std::string>& pageLines) const;

private:
    // Adds or replaces; a problem message when the definitions clash with the classic engines or
    // with each other (nothing changes then).
    std::optional<std::string> merge(std::vector<EngineDefinition> definitions);
    void rebuildOrder();

    std::vector<std::unique_ptr<const DataEngine>> m_dataEngines;
    std::vector<const Engine*> m_order;
    std::vector<std::string> m_problems;
};

// The engines.json text compiled into the program (UTF-8).
std::string_view builtInEngineFile();

} // namespace tarnwick::harvest
