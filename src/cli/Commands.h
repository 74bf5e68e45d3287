#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/Cli.h"
#include "cli/CommandLine.h"
#include "extract/ContactKind.h"
#include "formats/RecordWriter.h"

// One function per subcommand, each in its own file, and beside it the parsing of its command line
// into its options, which runs nothing.
namespace tarnwick::cli {

struct UrlOptions {
    std::string engineText;
    bool laterLine = false;
    std::optional<int> pageIndex; // none: the engine's first index (0 for a later line)
    std::optional<std::string> stateDir;
    std::string keyword; // UTF-8, as given
};
Parsed<UrlOptions> parseUrlArgs(const std::vector<std::string>& args);
int commandUrl(const std::vector<std::string>& args, Streams& io);

struct ExtractOptions {
    std::vector<extract::ContactKind> kinds; // each once, in the order named
    bool dedupe = false;
    bool utf8 = false; // the input, and the output in txt
    formats::Format format = formats::Format::Txt;
    std::string output = "-";       // "-": standard output
    std::vector<std::string> files; // "-": standard input; none: standard input
};
Parsed<ExtractOptions> parseExtractArgs(const std::vector<std::string>& args);
int commandExtract(const std::vector<std::string>& args, Streams& io);

struct EnginesOptions {
    bool longListing = false;
    std::optional<std::string> stateDir;
};
Parsed<EnginesOptions> parseEnginesArgs(const std::vector<std::string>& args);
int commandEngines(const std::vector<std::string>& args, Streams& io);

struct MergeOptions {
    std::string output;
    std::vector<std::string> inputs;
    formats::Format format = formats::Format::Txt; // --format, or what the file names say
};
Parsed<MergeOptions> parseMergeArgs(const std::vector<std::string>& args);
int commandMerge(const std::vector<std::string>& args, Streams& io);

struct KeywordsOptions {
    std::string products;
    std::string markers;
    std::string output;
    bool utf8 = false;
};
Parsed<KeywordsOptions> parseKeywordsArgs(const std::vector<std::string>& args);
int commandKeywords(const std::vector<std::string>& args, Streams& io);

// The results store: its runs, an export of its items, forgetting a run.
enum class ResultsAction { Runs, Export, Forget };
struct ResultsOptions {
    ResultsAction action = ResultsAction::Runs;
    std::optional<std::string> stateDir;
    std::optional<std::int64_t> run; // export: none and not all is the latest run
    bool allRuns = false;
    std::vector<extract::ContactKind> kinds; // none: every kind
    std::optional<std::string> since;        // ISO 8601 UTC, "2026-12-13T00:00:00Z"
    bool newOnly = false;
    formats::Format format = formats::Format::Txt;
    std::string output = "-"; // "-": standard output
    bool confirmed = false;   // forget: --yes
};
Parsed<ResultsOptions> parseResultsArgs(const std::vector<std::string>& args);
int commandResults(const std::vector<std::string>& args, Streams& io);

} // namespace tarnwick::cli
