#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "extract/ContactKind.h"

// The options of "tarnwick-cli harvest", checked without running anything (the run itself needs
// the Qt build; the options do not).
namespace tarnwick::cli {

struct HarvestOptions {
    bool help = false;
    std::string keywordFile;
    bool utf8Keywords = false;
    std::optional<std::string> engine; // a base URL or an engine's short name, as given
    std::optional<extract::ContactKind> kind;
    std::optional<std::string> startRow;
    std::optional<int> paceSeconds;
    std::optional<bool> dedupe;
    std::string outputFile;
    bool append = false;  // --append: keep the output's earlier results even with --start
    std::string stateDir; // empty: the desktop program's data folder
};

// The options, or what is wrong with them (a usage error).
std::variant<HarvestOptions, std::string> parseHarvestOptions(const std::vector<std::string>& args);

// Whether the run adds to the output file's earlier results: a run that resumes from the
// checkpoint (no --start) does, and so does one given --append.
inline bool appendsToOutput(const HarvestOptions& options) {
    return options.append || !options.startRow;
}

void printHarvestHelp(std::ostream& out);

} // namespace tarnwick::cli
