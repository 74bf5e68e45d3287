/*
 * Implements the engines command: parses --long and --state-dir, loads the engine registry for
 * that folder and prints each engine's base URL a line, or with --long a table of short name, base
 * URL and title, in the registry's order.
 */
#include <algorithm>
#include <iomanip>
#include <ostream>

#include "cli/Commands.h"
#include "cli/EngineChoice.h"
#include "text/Gbk.h"

namespace tarnwick::cli {

namespace {

// Each column is as wide as its longest entry plus two: for short names of 5 and 6 bytes the first
// column is 8 wide. The title is passed through gbk::toUtf8 before printing.
void printLong(std::ostream& out, const std::vector<const harvest::Engine*>& engines) {
    std::size_t nameWidth = 0;
    std::size_t urlWidth = 0;
    for (const harvest::Engine* engine : engines) {
        nameWidth = std::max(nameWidth, engine->shortName().size());
        urlWidth = std::max(urlWidth, engine->baseUrl().size());
    }
    for (const harvest::Engine* engine : engines) {
        // std::left stays set on the stream while setw applies to one output only, so setw is
        // given before each of the two padded fields.
        out << std::left << std::setw(static_cast<int>(nameWidth + 2)) << engine->shortName()
            << std::setw(static_cast<int>(urlWidth + 2)) << engine->baseUrl() << gbk::toUtf8(engine->title()) << '\n';
    }
}

int execute(const EnginesOptions& options, Streams& io) {
    const harvest::EngineRegistry registry = loadEngines(options.stateDir, "engines", io);
    if (options.longListing) {
        printLong(io.out, registry.engines());
        return kExitOk;
    }
    for (const harvest::Engine* engine : registry.engines()) {
        io.out << engine->baseUrl() << '\n';
    }
    return kExitOk;
}

} // namespace

Parsed<EnginesOptions> parseEnginesArgs(const std::vector<std::string>& args) {
    const auto app = makeCommandApp(
        "tarnwick-cli engines", "tarnwick-cli engines [--long] [--state-dir DIR]",
        "Prints the engine base URLs, one a line, in the selector's order: Baidu, Google Hong Kong, Soso,\n"
        "Yahoo China, Bing China, Sogou, 360 Search, then the engines a user's engines.json adds.");
    EnginesOptions options;
    app->add_flag("--long", options.longListing,
                  "each engine's short name (what --engine also accepts), base URL and name")
        ->disable_flag_override();
    app->add_option("--state-dir", options.stateDir,
                    "the folder whose engines.json adds or replaces engines (default: the\n"
                    "desktop program's data folder)")
        ->type_name("DIR");
    // A stop (help text or a parse error) is returned in place of the options.
    if (auto stop = parseArgs(*app, args)) {
        return *stop;
    }
    return options;
}

int commandEngines(const std::vector<std::string>& args, Streams& io) {
    return parseAndRun<EnginesOptions>(args, io, "engines", parseEnginesArgs, execute);
}

} // namespace tarnwick::cli
