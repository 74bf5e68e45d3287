/*
 * Keeps the engines a run chooses from: the classic engines, then data engines read from
 * definition texts. Each text goes through parseEngineFile and then merge, which builds the new
 * data-engine list aside and swaps it in only when every check passes. Any fault becomes a GBK
 * message in m_problems instead. m_order points into classicEngines() and m_dataEngines, so
 * rebuildOrder must follow every merge.
 */
#include "harvest/EngineRegistry.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <utility>

#include "harvest/ClassicEngines.h"
#include "harvest/EngineFile.h"
#include "text/Error.h"
#include "text/Gbk.h"
#include "text/TextFile.h"

namespace tarnwick::harvest {

namespace {

// Far more than any list of engines needs; a larger file is no engine list.
constexpr std::size_t kMaxEngineFileBytes = 1 << 20;

// "FILE: fault (the file is not used)", in GBK.
std::string unusedFileText(const std::string& fileAndFault) {
    return gbk::fromUtf8(fileAndFault + " (the file is not used)");
}

std::string problemText(const std::string& fileName, const std::string& fault) {
    return unusedFileText(fileName + ": " + fault);
}

// A definition that would take the name or the base URL of a classic engine.
std::optional<EngineFileError> clashWithClassic(const EngineDefinition& definition, std::size_t index) {
    const std::string field = "engines[" + std::to_string(index) + "]";
    for (const ClassicEngine& classic : classicEngines()) {
        // The name is tested before the base URL, one classic engine at a time in their order, so
        // the first clash met is the one reported.
        if (definition.name == classic.shortName()) {
            return EngineFileError(field + ".name", "\"" + definition.name + "\" is the name of " + classic.title() +
                                                        ", which is built in and cannot be replaced");
        }
        if (definition.baseUrl == classic.baseUrl()) {
            return EngineFileError(field + ".base_url", "\"" + definition.baseUrl + "\" is the base URL of " +
                                                            classic.title() + ", which is built in");
        }
    }
    return std::nullopt;
}

} // namespace

// The built-in text is handled like a user's file. When it has a fault there are no data engines,
// but rebuildOrder still lists the classic engines.
EngineRegistry::EngineRegistry() {
    try {
        if (auto problem = merge(parseEngineFile(builtInEngineFile()))) {
            m_problems.push_back(problemText("built-in engines.json", *problem));
        }
    } catch (const EngineFileError& error) {
        m_problems.push_back(problemText("built-in engines.json", error.what()));
    }
    rebuildOrder();
}

// Delegating first lets the user's file replace built-in engines by name. "data" and "data/" both
// give "data/engines.json", and an empty folder gives the bare file name.
EngineRegistry::EngineRegistry(const std::string& dataFolder) : EngineRegistry() {
    std::string path = dataFolder;
    if (!path.empty() && path.back() != '/') {
        path += '/';
    }
    path += kEngineFileName;
    // Anything of that name is meant as the file; only its absence is quiet.
    std::error_code error;
    // Given an error_code, exists does not throw; a failed check returns false and skips the file
    // without a message.
    if (!std::filesystem::exists(path, error)) {
        return;
    }
    std::string json;
    try {
        // The reader's error text is used as it stands, without the file-name prefix that
        // problemText adds.
        json = textfile::readRegular(path, kMaxEngineFileBytes);
    } catch (const Error& unread) {
        m_problems.push_back(unusedFileText(unread.what()));
        return;
    }
    applyUserFile(path, json);
}

void EngineRegistry::applyUserFile(const std::string& fileName, std::string_view json) {
    try {
        if (auto problem = merge(parseEngineFile(json))) {
            m_problems.push_back(problemText(fileName, *problem));
        }
    } catch (const EngineFileError& error) {
        m_problems.push_back(problemText(fileName, error.what()));
    }
    rebuildOrder();
}

// Works on a copy of the current definitions, so an early return drops the copy and leaves the
// engines unchanged. The old DataEngine objects are destroyed only in the final loop.
std::optional<std::string> EngineRegistry::merge(std::vector<EngineDefinition> definitions) {
    std::vector<EngineDefinition> merged;
    for (const auto& engine : m_dataEngines) {
        merged.push_back(engine->definition());
    }
    // Where each definition of the file ends up in merged.
    std::vector<std::size_t> places;
    for (std::size_t i = 0; i < definitions.size(); ++i) {
        if (auto clash = clashWithClassic(definitions[i], i)) {
            return clash->what();
        }
        // The search also sees definitions added earlier from this same file, so a repeated name
        // replaces its earlier entry and both record the same place.
        const auto same = std::find_if(merged.begin(), merged.end(), [&](const EngineDefinition& known) {
            return known.name == definitions[i].name;
        });
        // Taken before push_back. With no match, same is end, so the place is the current size: 3
        // known definitions give place 3, where the new one then lands.
        places.push_back(static_cast<std::size_t>(same - merged.begin()));
        if (same == merged.end()) {
            merged.push_back(std::move(definitions[i]));
        } else {
            *same = std::move(definitions[i]);
        }
    }
    // Each placed definition is compared with every other entry, old or new, so no two data
    // engines end up sharing a base URL.
    for (std::size_t i = 0; i < places.size(); ++i) {
        const EngineDefinition& engine = merged[places[i]];
        for (const EngineDefinition& other : merged) {
            if (&other != &engine && other.baseUrl == engine.baseUrl) {
                return EngineFileError("engines[" + std::to_string(i) + "].base_url",
                                       "\"" + engine.baseUrl + "\" is also the base URL of \"" + other.name + "\"")
                    .what();
            }
        }
    }
    m_dataEngines.clear();
    for (EngineDefinition& definition : merged) {
        m_dataEngines.push_back(std::make_unique<const DataEngine>(std::move(definition)));
    }
    return std::nullopt;
}

void EngineRegistry::rebuildOrder() {
    // Classic engines come first, in the selector's order; merge keeps data engines from taking
    // their names or base URLs.
    m_order.clear();
    for (const ClassicEngine& classic : classicEngines()) {
        m_order.push_back(&classic);
    }
    for (const auto& engine : m_dataEngines) {
        m_order.push_back(engine.get());
    }
}

const Engine* EngineRegistry::find(std::string_view selectorText) const {
    for (const Engine* engine : m_order) {
        if (engine->baseUrl() == selectorText) {
            return engine;
        }
    }
    return nullptr;
}

const Engine* EngineRegistry::findByShortName(std::string_view shortName) const {
    for (const Engine* engine : m_order) {
        if (engine->shortName() == shortName) {
            return engine;
        }
    }
    return nullptr;
}

std::string EngineRegistry::selectorTextFor(std::string_view option) const {
    if (const Engine* engine = findByShortName(option)) {
        return engine->baseUrl();
    }
    return std::string(option);
}

std::optional<BlockedPage> EngineRegistry::blockedPage(const Engine* named, std::string_view pageAddress,
                                                       const std::vector<std::string>& pageLines) const {
    // Null means no engine is selected, so nothing counts as blocked; no other engine's markers
    // are consulted.
    if (named == nullptr) {
        return std::nullopt;
    }
    if (auto match = named->blockMatch(pageAddress, pageLines)) {
        return BlockedPage{named, *std::move(match)};
    }
    return std::nullopt;
}

} // namespace tarnwick::harvest
