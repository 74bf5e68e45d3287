#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace tarnwick::tools {

class CaselessCollator;

// The indices of the lines that differ from every earlier line by more than letter case (equal
// tie texts), in input order. A hash table of the tie texts finds the repeats in one pass, so
// that the costly collation keys are taken only for the lines that stay; the tie texts are
// hashed beforehand in workers parts on as many threads (Parallel.h).
std::vector<std::uint32_t> firstCaselessOccurrences(const std::vector<std::string_view>& lines,
                                                    const CaselessCollator& collator, unsigned workers);

} // namespace tarnwick::tools
