#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/HarvestOptions.h"
#include "harvest/RowSelection.h"
#include "store/ResultStore.h"
#include "store/StoreProblem.h"

// What the results store records of a headless harvest, and what the command line says of the
// store's problems.
namespace tarnwick::cli {

// The rows a run takes, as the runs table says it: "all", "rows 3-9", "shard 1/4" or both.
std::string rowsText(const harvest::RowSelection& rows);

// The run of a harvest: its engines' base URLs and its kinds. resumes: the run it goes on from
// (a run without --start resumes the store's latest run).
store::RunDescription describeHarvest(const HarvestOptions& options, std::vector<std::string> engines,
                                      std::vector<extract::ContactKind> kinds, std::chrono::sys_seconds started,
                                      std::optional<std::int64_t> resumes);

// The problem as a warning of the run: what went wrong and what the run does about it.
std::string storeProblemMessage(const store::StoreProblem& problem);

} // namespace tarnwick::cli
