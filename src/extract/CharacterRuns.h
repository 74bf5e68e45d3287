#pragma once

#include <cstddef>
#include <string_view>

#include "text/TextPrimitives.h"

// Runs of characters from a set, as the extractors take numbers and address parts out of a line.
// Bytes are tested one at a time (text::inSet), so the second byte of a double-byte character
// belongs to an ASCII set when the ASCII character of that value does.
namespace tarnwick::extract {

inline constexpr std::string_view kDigits = "0123456789";

// Length of the longest prefix of text whose bytes all belong to set.
inline std::size_t leadingRunLength(std::string_view text, std::string_view set) {
    std::size_t length = 0;
    while (length < text.size() && text::inSet(text[length], set)) {
        ++length;
    }
    return length;
}

// Length of the longest suffix of text whose bytes all belong to set.
inline std::size_t trailingRunLength(std::string_view text, std::string_view set) {
    std::size_t length = 0;
    while (length < text.size() && text::inSet(text[text.size() - 1 - length], set)) {
        ++length;
    }
    return length;
}

} // namespace tarnwick::extract
