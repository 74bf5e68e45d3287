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
#include "cli/HarvestOptions.h"
#include "formats/Records.h"
#include "text/IntegerText.h"

namespace {

using namespace tarnwick;
using namespace tarnwick::cli;
using fuzz::require;

// Passed to splitAtNul as the most parts one input is cut into.
constexpr std::size_t kMostArguments = 16;

// The options parsed, none when parsing stopped.
template <typename Options> const Options* checkStop(const Parsed<Options>& parsed) {
    // A stop must carry either the ok status (help) or the usage status, along with non-empty
    // text. Any other status fails the input.
    if (const auto* stop = std::get_if<ParseStop>(&parsed)) {
        require(stop->status == kExitOk || stop->status == kExitUsage, "parsing stops for help or bad usage");
        require(!stop->text.empty(), "a stop says why");
        return nullptr;
    }
    return &std::get<Options>(parsed);
}

// Each kind is counted over the whole list, so a kind named twice fails the check. An empty list
// passes.
void requireEachOnce(const std::vector<extract::ContactKind>& kinds) {
    for (const extract::ContactKind kind : kinds) {
        require(std::count(kinds.begin(), kinds.end(), kind) == 1, "each kind is named once");
    }
}

void checkUrl(const std::vector<std::string>& args) {
    const Parsed<UrlOptions> parsed = parseUrlArgs(args);
    if (const auto* options = checkStop(parsed)) {
        // An absent page index passes. A given one must not be negative.
        require(!options->pageIndex || *options->pageIndex >= 0, "a page index is from 0");
    }
}

void checkExtract(const std::vector<std::string>& args) {
    const Parsed<ExtractOptions> parsed = parseExtractArgs(args);
    if (const auto* options = checkStop(parsed)) {
        const auto& kinds = options->kinds;
        require(!kinds.empty(), "extract has a kind");
        // extract must refuse the web-address kind.
        require(std::find(kinds.begin(), kinds.end(), extract::ContactKind::WebAddress) == kinds.end(),
                "page text yields no web addresses");
        requireEachOnce(kinds);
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

void checkHarvest(const std::vector<std::string>& args) {
    const Parsed<HarvestOptions> parsed = parseHarvestOptions(args);
    if (const auto* options = checkStop(parsed)) {
        // An absent pace passes. A given one must lie in 1..1000, so 0 or 1001 must have stopped
        // parsing.
        require(!options->paceSeconds || (*options->paceSeconds >= 1 && *options->paceSeconds <= 1000),
                "a pace is 1 to 1000 seconds");
        // The start row stays text but must parse as an integer.
        require(!options->startRow || text::tryParseInt(*options->startRow), "a start row is a number");
        requireEachOnce(options->kinds);
    }
}

void checkResults(const std::vector<std::string>& args) {
    const Parsed<ResultsOptions> parsed = parseResultsArgs(args);
    if (const auto* options = checkStop(parsed)) {
        // Optionals are checked only when set: a run id must be from 1, and since must parse as an
        // ISO UTC time. Forget is the only action that requires a run.
        require(!(options->run && options->allRuns), "one run or all");
        require(!options->run || *options->run >= 1, "a run's id is from 1");
        require(options->action != ResultsAction::Forget || options->run, "forget names a run");
        require(!options->since || formats::parseIsoUtcTime(*options->since), "since is a time");
        requireEachOnce(options->kinds);
        require(!options->output.empty(), "results has an output");
    }
}

} // namespace

// The same arguments go to all seven parsers, each on its own. One input therefore tests every
// subcommand's parsing.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string_view> parts =
        fuzz::splitAtNul(std::string_view(reinterpret_cast<const char*>(data), size), kMostArguments);
    const std::vector<std::string> args(parts.begin(), parts.end());
    checkUrl(args);
    checkExtract(args);
    // For engines only the stop is checked: its status and its text.
    checkStop(parseEnginesArgs(args));
    checkMerge(args);
    checkKeywords(args);
    checkHarvest(args);
    checkResults(args);
    return 0;
}
