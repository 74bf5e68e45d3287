#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "extract/ContactKind.h"
#include "harvest/RunSettings.h"

// The run checkpoint file "tarnwick.ini": plain GBK lines, each ended by CR LF:
//   1 engine selector text, 2 keyword cursor minus one, 3 "qcyes" or "qcno",
//   4 pacing seconds, 5 contact kind word ("eml", "fax", "mob", "qq", "http"; full checkpoint only).
namespace tarnwick::harvest {

inline constexpr const char* kCheckpointFileName = "tarnwick.ini";

// The checkpoint of one engine among several that search at once: "tarnwick-NAME.ini", NAME the
// engine's short name (letters and digits), in the same format.
std::string engineCheckpointFileName(const std::string& shortName);

// What a checkpoint holds, as read from the settings and the run.
struct CheckpointValues {
    std::string engineText;
    std::int32_t keywordCursor = 0; // line 2 stores this minus one
    bool dedupe = false;
    int pacingSeconds = 5;
    std::optional<extract::ContactKind> contactKind; // written by the full checkpoint only
};

// The settings and the keyword cursor as they stand now.
CheckpointValues currentCheckpointValues(const RunSettings& settings, std::int32_t keywordCursor);

// The file's bytes: four lines, or five when withContactKind and a kind is checked.
std::string formatCheckpoint(const CheckpointValues& values, bool withContactKind);

// Replaces the checkpoint file in folder atomically; a failure leaves the previous file whole and
// raises tarnwick::Error "Cannot create file %s". A mark that the list was searched to its end
// (below) goes first: the run this checkpoint is written for has not ended that way, or not yet.
void writeCheckpoint(const std::string& folder, const CheckpointValues& values, bool withContactKind,
                     const std::string& fileName = kCheckpointFileName);

// After a run searched its rows to their end, its checkpoint names the last row (the row the
// window proposes next). The mark "NAME.done" beside checkpoint NAME tells a command-line resume
// that this row is done: it holds the checkpoint's bytes, so that a checkpoint written since by a
// program that leaves no mark is not taken for done. Raises tarnwick::Error when it cannot be
// written.
void markSearchedToEnd(const std::string& folder, const CheckpointValues& values, bool withContactKind,
                       const std::string& fileName = kCheckpointFileName);

// Start-up load of the checkpoint file in folder, when it exists. The lines are applied one after
// another (engine text, keyword cursor, de-duplicate option, pacing value, contact kind); a line
// beyond the end of the file reads as empty text. A line that cannot be applied raises
// tarnwick::Error and leaves what was applied before it.
void loadCheckpoint(const std::string& folder, RunSettings& settings, std::int32_t& keywordCursor);

// The checkpoint's lines for a program that supplies values of its own (the command line): each
// line is read on its own, and one that cannot be used leaves its value out and adds its problem
// (GBK, as the window's load would show it) while the others are still read. No file: no values.
struct CheckpointFields {
    std::optional<std::string> engineText;
    std::optional<std::int32_t> keywordCursor;
    std::optional<bool> dedupe;
    std::optional<int> pacingSeconds;
    std::optional<extract::ContactKind> contactKind;
    // The run that wrote the checkpoint searched its rows to their end: its row is done.
    bool searchedToEnd = false;
    std::vector<std::string> problems;
};
CheckpointFields readCheckpointFields(const std::string& folder, const std::string& fileName = kCheckpointFileName);

// The checkpoint an engine's run resumes from: the engine's own (engineCheckpointFileName of
// shortName), or "tarnwick.ini" when that names the engine (baseUrl) and was written after it;
// none when neither is there. A run of one engine keeps both files, a run of several their own,
// so an engine's place is one place whichever way it is run, and a place the desktop program
// left later in "tarnwick.ini" is not passed over for an older one.
std::optional<std::string> engineCheckpointToResume(const std::string& folder, const std::string& shortName,
                                                    const std::string& baseUrl);

// folder joined with a file name ('/' added when folder lacks a trailing one).
std::string pathInFolder(const std::string& folder, const std::string& fileName);

} // namespace tarnwick::harvest
