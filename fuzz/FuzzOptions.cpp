// Feeds arbitrary command lines (arguments cut at NUL bytes) to the option parser of every
// subcommand. No option text may crash, hang or throw out of a parser; each gives options that
// keep their rules, or help text, or a usage error with its reason.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "FuzzSupport.h"
#include "cli/Commands.h"

namespace {

using namespace tarnwick;
using namespace tarnwick::cli;
using fuzz::require;

constexpr std::size_t kMostArguments = 16;

// The options parsed, none when parsing stopped.
template <typename Options> const Options* checkStop(const Parsed<Options>& parsed) {
    if (const auto* stop = std::get_if<ParseStop>(&parsed)) {
        require(stop->status == kExitOk || stop->status == kExitUsage, "parsing stops for help or bad usage");
        require(!stop->text.empty(), "a stop says why");
        return nullptr;
    }
    return &std::get<Options>(parsed);
}

void checkUrl(const std::vector<std::string>& args) {
    const Parsed<UrlOptions> parsed = parseUrlArgs(args);
    if (const auto* options = checkStop(parsed)) {
        require(!options->pageIndex || *options->pageIndex >= 0, "a page index is from 0");
    }
}

void checkExtract(const std::vector<std::string>& args) {
    const Parsed<ExtractOptions> parsed = parseExtractArgs(args);
    if (const auto* options = checkStop(parsed)) {
        const auto& kinds = options->kinds;
        require(!kinds.empty(), "extract has a kind");
        require(std::find(kinds.begin(), kinds.end(), extract::ContactKind::WebAddress) == kinds.end(),
                "page text yields no web addresses");
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            require(std::find(kinds.begin(), kinds.begin() + static_cast<std::ptrdiff_t>(i), kinds[i]) ==
                        kinds.begin() + static_cast<std::ptrdiff_t>(i),
                    "each kind is named once");
        }
        require(!options->output.empty(), "extract has an output");
    }
}

void checkMerge(const std::vector<std::string>& args) {
    const Parsed<MergeOptions> parsed = parseMergeArgs(args);
    if (const auto* options = checkStop(parsed)) {
        require(!options->output.empty() && !options->inputs.empty(), "merge has an output and inputs");
    }
}

void checkKeywords(const std::vector<std::string>& args) {
    const Parsed<KeywordsOptions> parsed = parseKeywordsArgs(args);
    if (const auto* options = checkStop(parsed)) {
        require(!options->products.empty() && !options->markers.empty() && !options->output.empty(),
                "keywords has its three files");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string_view> parts =
        fuzz::splitAtNul(std::string_view(reinterpret_cast<const char*>(data), size), kMostArguments);
    const std::vector<std::string> args(parts.begin(), parts.end());
    checkUrl(args);
    checkExtract(args);
    checkStop(parseEnginesArgs(args));
    checkMerge(args);
    checkKeywords(args);
    return 0;
}
