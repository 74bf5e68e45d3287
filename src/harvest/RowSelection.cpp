#include "harvest/RowSelection.h"

#include <algorithm>

namespace tarnwick::harvest {

bool RowSelection::takes(std::int32_t row) const {
    return row >= first && row <= last && row % shardCount == shardIndex;
}

std::optional<std::int32_t> RowSelection::firstFrom(std::int32_t row, std::size_t lineCount) const {
    // In 64 bits: the next row of the shard may lie past the largest 32-bit row.
    std::int64_t candidate = std::max<std::int64_t>({row, first, 0});
    candidate += (shardIndex - candidate % shardCount + shardCount) % shardCount;
    if (candidate > last || static_cast<std::uint64_t>(candidate) >= lineCount) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(candidate);
}

} // namespace tarnwick::harvest
