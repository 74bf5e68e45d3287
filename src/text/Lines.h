#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "text/ByteScan.h"

namespace tarnwick::text {

// The longest line kept when lines are read back from an editor or a page.
inline constexpr std::size_t kEditorLineCap = 4096;

// Splits text at CR, LF or CR LF (each one break). No trimming; a break at the very end adds
// no empty last line, so the empty text has no lines.
std::vector<std::string> splitLines(std::string_view text);

// Same as splitLines, each line cut to its first kEditorLineCap bytes (lines read back from the
// keyword editor or a page's text).
std::vector<std::string> splitEditorLines(std::string_view text);

// Joins lines, each followed by CR LF (the layout of every text file the program writes).
std::string joinLinesCrLf(const std::vector<std::string>& lines);

// Calls onLine for every line of text, split as splitLines does, without building a list.
template <typename OnLine> void forEachLine(std::string_view text, OnLine&& onLine) {
    std::size_t start = 0;
    const std::size_t size = text.size();
    while (start < size) {
        const std::size_t end = bytescan::findEither(text, start, '\r', '\n');
        onLine(text.substr(start, end - start));
        const bool crLf = end + 1 < size && text[end] == '\r' && text[end + 1] == '\n';
        start = end + (crLf ? 2 : 1);
    }
}

} // namespace tarnwick::text
