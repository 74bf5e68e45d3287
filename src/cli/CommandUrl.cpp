#include <optional>
#include <ostream>
#include <string>

#include "cli/Commands.h"
#include "cli/EngineChoice.h"
#include "text/Gbk.h"
#include "text/IntegerText.h"
#include "text/Lines.h"
#include "text/TextPrimitives.h"

namespace tarnwick::cli {

namespace {

// The keyword as a run reads it from the keyword list: GBK, the editor's line cap, trimmed.
std::string keywordLine(const std::string& utf8) {
    const std::string gbkText = gbk::fromUtf8(utf8);
    return text::trim(std::string_view(gbkText).substr(0, text::kEditorLineCap));
}

int execute(const UrlOptions& options, Streams& io) {
    const harvest::EngineRegistry registry = loadEngines(options.stateDir, "url", io);
    const harvest::Engine* engine = registry.find(registry.selectorTextFor(options.engineText));
    const std::string encoded = harvest::encodeKeyword(engine, keywordLine(options.keyword));
    if (engine == nullptr) {
        io.out << encoded << '\n';
        return kExitOk;
    }
    const auto form = options.laterLine ? harvest::KeywordForm::LaterLine : harvest::KeywordForm::StartLine;
    const int page = options.pageIndex.value_or(options.laterLine ? 0 : engine->initialPageIndex());
    io.out << engine->queryPrefix(encoded, form) << engine->pageSuffix(page) << '\n';
    return kExitOk;
}

} // namespace

Parsed<UrlOptions> parseUrlArgs(const std::vector<std::string>& args) {
    const auto app = makeCommandApp(
        "tarnwick-cli url", "tarnwick-cli url --engine TEXT [--later-line] [--page N] [--state-dir DIR] KEYWORD",
        "Prints the query URL a harvest run sends for the keyword line KEYWORD (UTF-8; converted to GBK,\n"
        "cut to 4096 bytes and trimmed, then percent-encoded: as GBK bytes for the four classic\n"
        "engines, as UTF-8 for engines that take UTF-8, such as Bing China, Sogou and 360 Search).");
    UrlOptions options;
    std::optional<std::string> engine;
    std::optional<std::string> page;
    std::vector<std::string> keywords;
    app->add_option("--engine", engine,
                    "the engine selector's text: one of the base URLs 'tarnwick-cli engines' prints,\n"
                    "or an engine's short name ('tarnwick-cli engines --long'); any other text\n"
                    "names no engine, and the encoded keyword alone is printed")
        ->type_name("TEXT");
    app->add_flag("--later-line", options.laterLine,
                  "a keyword line after the run's start line (Yahoo China: \"/s?q=\" for \"/s?p=\";\n"
                  "the first page index is 0)")
        ->disable_flag_override();
    app->add_option("--page", page, "the page index (default: the engine's first index, 0 with --later-line)")
        ->type_name("N");
    app->add_option("--state-dir", options.stateDir,
                    "the folder whose engines.json adds or replaces engines (default: the\n"
                    "desktop program's data folder)")
        ->type_name("DIR");
    app->add_option("KEYWORD", keywords, "the keyword line")->type_name("");
    if (auto stop = parseArgs(*app, args)) {
        return *stop;
    }
    if (!engine) {
        return ParseStop::usage("missing --engine");
    }
    if (keywords.size() != 1) {
        return ParseStop::usage("expects exactly one KEYWORD argument");
    }
    options.engineText = *engine;
    options.keyword = keywords.front();
    if (page) {
        options.pageIndex = text::tryParseInt(*page);
        if (!options.pageIndex || *options.pageIndex < 0) {
            return ParseStop::usage("bad --page '" + *page + "' (a page index from 0)");
        }
    }
    return options;
}

int commandUrl(const std::vector<std::string>& args, Streams& io) {
    return parseAndRun<UrlOptions>(args, io, "url", parseUrlArgs, execute);
}

} // namespace tarnwick::cli
