#include <algorithm>
#include <iomanip>
#include <ostream>

#include "cli/Args.h"
#include "cli/Commands.h"
#include "cli/EngineChoice.h"

namespace tarnwick::cli {

namespace {

void printHelp(std::ostream& out) {
    out << "Usage: tarnwick-cli engines [--long] [--state-dir DIR]\n"
           "Prints the engine base URLs, one a line, in the selector's order: Baidu, Google Hong Kong, Soso,\n"
           "Yahoo China, Bing China, Sogou, 360 Search, then the engines a user's engines.json adds.\n\n"
           "Options:\n"
           "  --long          each engine's short name (what --engine also accepts), base URL and name\n"
           "  --state-dir DIR the folder whose engines.json adds or replaces engines (default: the\n"
           "                  desktop program's data folder)\n"
           "  --help          show this text\n";
}

void printLong(std::ostream& out, const std::vector<const harvest::Engine*>& engines) {
    std::size_t nameWidth = 0;
    std::size_t urlWidth = 0;
    for (const harvest::Engine* engine : engines) {
        nameWidth = std::max(nameWidth, engine->shortName().size());
        urlWidth = std::max(urlWidth, engine->baseUrl().size());
    }
    for (const harvest::Engine* engine : engines) {
        out << std::left << std::setw(static_cast<int>(nameWidth + 2)) << engine->shortName()
            << std::setw(static_cast<int>(urlWidth + 2)) << engine->baseUrl() << engine->title() << '\n';
    }
}

} // namespace

int commandEngines(const std::vector<std::string>& args, Streams& io) {
    const Args parsed(args, {"--state-dir"}, {"--long"});
    if (parsed.help()) {
        printHelp(io.out);
        return kExitOk;
    }
    if (!parsed.ok() || !parsed.positionals().empty()) {
        return usageError(io, "engines", parsed.ok() ? "takes no arguments" : parsed.error());
    }
    const harvest::EngineRegistry registry = loadEngines(parsed.value("--state-dir"), "engines", io);
    if (parsed.flag("--long")) {
        printLong(io.out, registry.engines());
        return kExitOk;
    }
    for (const harvest::Engine* engine : registry.engines()) {
        io.out << engine->baseUrl() << '\n';
    }
    return kExitOk;
}

} // namespace tarnwick::cli
