#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/ProgressReport.h"
#include "extract/ContactKind.h"
#include "formats/RecordWriter.h"
#include "harvest/RowSelection.h"

// The options of "tarnwick-cli harvest", checked without running anything (the run itself needs
// the Qt build; the options do not).
namespace tarnwick::cli {

// What a headless run does at an engine's block page (a verification meant for a person).
enum class OnBlock {
    Stop, // stop there, the checkpoint on that line (exit status 3)
    Wait, // ask for the page again after a growing pause
};

struct HarvestOptions {
    std::string keywordFile;
    bool utf8Keywords = false;
    // --engine as given, in order: base URLs, short names or "all"; none: the checkpoint's engine.
    // Several engines search the same list at once.
    std::vector<std::string> engines;
    std::vector<extract::ContactKind> kinds; // none given: the checkpoint's kind
    std::optional<std::string> startRow;
    harvest::RowSelection rows; // --lines and --shard: the part of the list this run takes
    std::optional<int> paceSeconds;
    std::optional<bool> dedupe;
    std::string outputFile; // "-": standard output
    bool append = false;    // --append: keep the output's earlier results even with --start
    formats::Format format = formats::Format::Txt;
    OnBlock onBlock = OnBlock::Stop;
    ProgressMode progress = ProgressMode::Auto;
    bool verbose = false; // the browser's own diagnostics on stderr
    bool images = false;  // --images: the browser loads the pages' images
    std::string stateDir; // empty: the desktop program's data folder
    bool store = true;    // the results store of the state folder records the run (--no-store: not)
    bool newOnly = false; // --new-only: the output gets only items no earlier run in the store found
};

Parsed<HarvestOptions> parseHarvestOptions(const std::vector<std::string>& args);

// Whether the run adds to the output file's earlier results: a run that resumes from the
// checkpoint (no --start) does, and so does one given --append.
inline bool appendsToOutput(const HarvestOptions& options) {
    return options.append || !options.startRow;
}

// The row a run without --start resumes at: the checkpoint's line in progress when the run takes
// that row. Otherwise the checkpoint was left by a run over other rows (another part of the list
// used this state folder), and the run begins at its own first row rather than skip any of them.
// A checkpoint row that is done (its run searched its rows to their end) is followed by the next
// row the run takes in a list of lineCount lines; none when there is none: nothing is left.
std::optional<std::int32_t> resumeRow(std::int32_t checkpointRow, bool searchedToEnd, const harvest::RowSelection& rows,
                                      std::size_t lineCount);

// The pause before the n-th ask in a row for a blocked page under --on-block wait: firstSeconds,
// doubled each time, at most 30 minutes.
int blockPauseSeconds(int firstSeconds, int inARow);

// The first pause of --on-block wait: TARNWICK_BLOCK_PAUSE seconds when it holds a whole number from
// 1, else 60.
int firstBlockPauseSeconds(const char* environmentValue);

} // namespace tarnwick::cli
