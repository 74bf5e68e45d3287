#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace tarnwick::tools {

class CaselessCollator;

// The lines to keep, as indices into lines, in the collator's order: of the lines that differ
// at most in letter case only the first (lowest index) is kept.
//
// Repeats (equal tie texts) are dropped first by hashing; then each remaining line's sort key is
// taken once and the lines are sorted by key (an equal key ordered by index), so the cost is
// n log n key comparisons rather than an insertion into a sorted list per line; only lines
// with equal keys are compared further, by their tie texts.
std::vector<std::uint32_t> distinctLinesInOrder(const std::vector<std::string_view>& lines, CaselessCollator& collator);

} // namespace tarnwick::tools
