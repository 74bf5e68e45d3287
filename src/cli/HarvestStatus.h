#pragma once

#include <optional>
#include <string>
#include <vector>

#include "harvest/RunObserver.h"

// The exit status of "tarnwick-cli harvest": how a run ended, and what a run of several engines
// ends with.
namespace tarnwick::cli {

inline constexpr int kExitBlocked = 3;      // an engine answered with its block page
inline constexpr int kExitLoadsFailed = 4;  // an engine's pages could not be loaded
inline constexpr int kExitSignalBase = 128; // stopped by signal N: 128 + N

// One engine's run: end is how it came to its end, none when an error was shown instead (it could
// not start, or a failure halted it); stopSignal the signal that asked it to stop (0: none);
// outputFailed whether a result could not be written.
int harvestStatus(std::optional<harvest::RunEnd> end, int stopSignal, bool outputFailed);

// Several engines' statuses as one: 0 when every engine searched the list to its end, otherwise
// the most telling of theirs: a failure (1) first, as results or a checkpoint may be missing; then
// a signal (128 + N), as all stopped for it; then failing pages (4), then a block page (3).
int combinedHarvestStatus(const std::vector<int>& statuses);

// How a run that ends with this exit status ended, in the results store's words ("completed",
// "blocked", "signal 15", ...).
std::string runEnding(int status);

} // namespace tarnwick::cli
