/*
 * Gives engines their display names. An engine that equals the program's own registry entry for
 * its short name gets a fixed UTF-8 name from kBuiltInNames. Any other engine is named by its GBK
 * title.
 */
#include "shell/mainwindow/EngineNames.h"

#include <array>
#include <string_view>

#include "harvest/EngineRegistry.h"
#include "shell/QtText.h"

namespace tarnwick::shell {

namespace {

struct BuiltInName {
    std::string_view shortName;
    const char* name; // UTF-8
};

// Looked up by short name, and only for engines that isBuiltIn accepts.
constexpr std::array kBuiltInNames{
    BuiltInName{"baidu", "百度"},          BuiltInName{"google", "谷歌香港"},
    BuiltInName{"soso", "搜搜（已关闭）"}, BuiltInName{"yahoo", "雅虎中国（已关闭）"},
    BuiltInName{"bing", "必应"},           BuiltInName{"sogou", "搜狗"},
    BuiltInName{"so360", "360搜索"},
};

// Whether the engine is the program's own entry of its short name, not a user's replacement.
bool isBuiltIn(const harvest::Engine& engine) {
    // Built once on first use and kept as the reference for comparison.
    static const harvest::EngineRegistry builtIn;
    const harvest::Engine* own = builtIn.findByShortName(engine.shortName());
    // Short name, base URL and title must all match. A user entry sharing only the short name
    // counts as the user's.
    return own != nullptr && own->baseUrl() == engine.baseUrl() && own->title() == engine.title();
}

} // namespace

QString engineName(const harvest::Engine& engine) {
    if (isBuiltIn(engine)) {
        for (const BuiltInName& entry : kBuiltInNames) {
            if (entry.shortName == engine.shortName()) {
                return QString::fromUtf8(entry.name);
            }
        }
    }
    // Also reached when a built-in short name has no row in the table.
    return fromGbk(engine.title());
}

QString engineNameForTitle(const harvest::EngineRegistry& engines, const std::string& title) {
    // The first engine with that title decides the name.
    for (const harvest::Engine* engine : engines.engines()) {
        if (engine->title() == title) {
            return engineName(*engine);
        }
    }
    return fromGbk(title);
}

} // namespace tarnwick::shell
