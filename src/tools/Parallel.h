#pragma once

#include <cstddef>
#include <functional>

// Sharing the merge's work out over the processors. Every use splits its work into parts whose
// results do not depend on how many parts there are, so the merge's result is the same on any
// machine.
namespace tarnwick::tools {

// The number of parts for work over this many lines: asked when not 0, else as many as the
// machine has processors (up to eight), but one part for every so many lines at most, as below
// that a thread costs more than it saves.
unsigned workersFor(std::size_t lines, unsigned asked);

// Runs work(part) for part 0 to parts - 1, each but the first on a thread of its own, and waits
// for all of them; what one of them raises is raised here (the first part's first). A part whose
// thread cannot be started runs on the calling thread.
void inParallel(unsigned parts, const std::function<void(unsigned part)>& work);

// The first index of part `part` when count items are split into `parts` parts of nearly equal
// size.
inline std::size_t partStart(std::size_t count, unsigned part, unsigned parts) {
    return count * part / parts;
}

} // namespace tarnwick::tools
