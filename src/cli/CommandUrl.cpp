#include <optional>
#include <ostream>
#include <string>

#include "cli/Args.h"
#include "cli/Commands.h"
#include "cli/EngineChoice.h"
#include "text/Gbk.h"
#include "text/IntegerText.h"
#include "text/Lines.h"
#include "text/TextPrimitives.h"

namespace tarnwick::cli {

namespace {

void printHelp(std::ostream& out) {
    out << "Usage: tarnwick-cli url --engine TEXT [--later-line] [--page N] [--state-dir DIR] KEYWORD\n"
           "Prints the query URL a harvest run sends for the keyword line KEYWORD (UTF-8; converted to GBK,\n"
           "cut to 4096 bytes and trimmed, then percent-encoded: as GBK bytes for the four classic\n"
           "engines, as UTF-8 for engines that take UTF-8, such as Bing China, Sogou and 360 Search).\n\n"
           "Options:\n"
           "  --engine TEXT   the engine selector's text: one of the base URLs 'tarnwick-cli engines' prints,\n"
           "                  or an engine's short name ('tarnwick-cli engines --long'); any other text\n"
           "                  names no engine, and the encoded keyword alone is printed\n"
           "  --later-line    a keyword line after the run's start line (Yahoo China: \"/s?q=\" for \"/s?p=\";\n"
           "                  the first page index is 0)\n"
           "  --page N        the page index (default: the engine's first index, 0 with --later-line)\n"
           "  --state-dir DIR the folder whose engines.json adds or replaces engines (default: the\n"
           "                  desktop program's data folder)\n"
           "  --help          show this text\n";
}

int usageError(Streams& io, const std::string& message) {
    return cli::usageError(io, "url", message);
}

// The keyword as a run reads it from the keyword list: GBK, the editor's line cap, trimmed.
std::string keywordLine(const std::string& utf8) {
    const std::string gbkText = gbk::fromUtf8(utf8);
    return text::trim(std::string_view(gbkText).substr(0, text::kEditorLineCap));
}

} // namespace

int commandUrl(const std::vector<std::string>& args, Streams& io) {
    const Args parsed(args, {"--engine", "--page", "--state-dir"}, {"--later-line"});
    if (parsed.help()) {
        printHelp(io.out);
        return kExitOk;
    }
    if (!parsed.ok()) {
        return usageError(io, parsed.error());
    }
    const auto selector = parsed.value("--engine");
    if (!selector) {
        return usageError(io, "missing --engine");
    }
    if (parsed.positionals().size() != 1) {
        return usageError(io, "expects exactly one KEYWORD argument");
    }
    std::optional<int> pageIndex;
    if (const auto pageText = parsed.value("--page")) {
        pageIndex = text::tryParseInt(*pageText);
        if (!pageIndex || *pageIndex < 0) {
            return usageError(io, "bad --page '" + *pageText + "' (a page index from 0)");
        }
    }
    const harvest::EngineRegistry registry = loadEngines(parsed.value("--state-dir"), "url", io);
    const harvest::Engine* engine = registry.find(registry.selectorTextFor(*selector));
    harvest::TNMURL encoder;
    const std::string encoded = harvest::encodeKeyword(engine, encoder, keywordLine(parsed.positionals().front()));
    if (engine == nullptr) {
        io.out << encoded << '\n';
        return kExitOk;
    }
    const bool laterLine = parsed.flag("--later-line");
    const auto form = laterLine ? harvest::KeywordForm::LaterLine : harvest::KeywordForm::StartLine;
    const int page = pageIndex.value_or(laterLine ? 0 : engine->initialPageIndex());
    io.out << engine->queryPrefix(encoded, form) << engine->pageSuffix(page) << '\n';
    return kExitOk;
}

} // namespace tarnwick::cli
