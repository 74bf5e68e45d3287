#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>

namespace tarnwick::harvest {

// The keyword rows a run takes, so that one list can be split over several runs (processes or
// machines): the rows first to last, and of those the rows whose number modulo shardCount is
// shardIndex. By default every row. Rows are the list's own 0-based line numbers, so a run over a
// part of the list names its rows, its results and its checkpoint exactly as a run over the whole
// list would.
struct RowSelection {
    std::int32_t first = 0;
    std::int32_t last = std::numeric_limits<std::int32_t>::max();
    std::int32_t shardIndex = 0;
    std::int32_t shardCount = 1;

    bool takes(std::int32_t row) const;
    // The first row from row on that the selection takes and a list of lineCount lines holds;
    // none when there is none.
    std::optional<std::int32_t> firstFrom(std::int32_t row, std::size_t lineCount) const;
};

} // namespace tarnwick::harvest
