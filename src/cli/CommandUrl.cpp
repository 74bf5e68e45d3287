#include <optional>
#include <ostream>
#include <string>

#include "cli/Args.h"
#include "cli/Commands.h"
#include "harvest/Engines.h"
#include "text/Gbk.h"
#include "text/IntegerText.h"
#include "text/Lines.h"
#include "text/TextPrimitives.h"

namespace tarnwick::cli {

namespace {

void printHelp(std::ostream& out) {
    out << "Usage: tarnwick-cli url --engine TEXT [--later-line] [--page N] KEYWORD\n"
           "Prints the query URL a harvest run sends for the keyword line KEYWORD (UTF-8; sent as GBK,\n"
           "cut to 4096 bytes and trimmed, then percent-encoded).\n\n"
           "Options:\n"
           "  --engine TEXT   the engine selector's text: one of the base URLs 'tarnwick-cli engines' prints;\n"
           "                  any other text names no engine, and the encoded keyword alone is printed\n"
           "  --later-line    a keyword line after the run's start line (Yahoo China: \"/s?q=\" for \"/s?p=\";\n"
           "                  the first page index is 0)\n"
           "  --page N        the page index (default: the engine's first index, 0 with --later-line)\n"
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
    const Args parsed(args, {"--engine", "--page"}, {"--later-line"});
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
    const bool laterLine = parsed.flag("--later-line");
    std::optional<int> pageIndex = laterLine ? 0 : harvest::initialPageIndex(*selector).value_or(0);
    if (const auto pageText = parsed.value("--page")) {
        pageIndex = text::tryParseInt(*pageText);
        if (!pageIndex || *pageIndex < 0) {
            return usageError(io, "bad --page '" + *pageText + "' (a page index from 0)");
        }
    }
    const std::string encoded = harvest::encodeQueryText(keywordLine(parsed.positionals().front()));
    const auto form = laterLine ? harvest::KeywordForm::LaterLine : harvest::KeywordForm::StartLine;
    const auto prefix = harvest::buildQueryPrefix(*selector, encoded, form);
    const auto suffix = harvest::buildPageSuffix(*selector, *pageIndex);
    if (!prefix || !suffix) {
        io.out << encoded << '\n';
        return kExitOk;
    }
    io.out << *prefix << *suffix << '\n';
    return kExitOk;
}

} // namespace tarnwick::cli
