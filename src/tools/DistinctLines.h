#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace tarnwick::tools {

class CaselessCollator;

// The lines to keep, as indices into lines, in the collator's order: of the lines that differ
// at most in letter case only the first (lowest index) is kept.
//
// Repeats (equal tie texts) are dropped first by hashing. Each remaining line then gets the first
// bytes of its sort key, which costs a fraction of the whole key for a long line, and the lines are
// sorted by them (equal ones by index), so the cost is n log n short comparisons rather than an
// insertion into a sorted list per line. Only lines whose key prefixes are equal are compared
// further: by their whole keys, then by their tie texts.
//
// Keys are taken on several threads for a large input: workers threads, or with 0 as many as
// the machine has processors (up to eight) and the input is worth. The result is the same for
// any number.
std::vector<std::uint32_t> distinctLinesInOrder(const std::vector<std::string_view>& lines,
                                                const CaselessCollator& collator, unsigned workers = 0);

} // namespace tarnwick::tools
