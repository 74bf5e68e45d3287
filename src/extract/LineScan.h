#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "text/TextPrimitives.h"

// Helpers the line-based extractors share: runs of characters from a set, and tables of
// rewrites applied to a line one after another.
namespace tarnwick::extract {

inline constexpr std::string_view kDigits = "0123456789";

// Length of the longest prefix of text whose bytes all belong to set. Bytes are tested one at a
// time, so the second byte of a double-byte character belongs to an ASCII set when the ASCII
// character of that value does.
inline std::size_t leadingRunLength(std::string_view text, std::string_view set) {
    std::size_t length = 0;
    while (length < text.size() && text::inSet(text[length], set)) {
        ++length;
    }
    return length;
}

// Length of the longest suffix of text whose bytes all belong to set, tested as above.
inline std::size_t trailingRunLength(std::string_view text, std::string_view set) {
    std::size_t length = 0;
    while (length < text.size() && text::inSet(text[text.size() - 1 - length], set)) {
        ++length;
    }
    return length;
}

// Whether the byte occurs in text, in either case when it is an ASCII letter.
inline bool containsByteIgnoringCase(std::string_view text, char byte) {
    const char lower = (byte >= 'A' && byte <= 'Z') ? static_cast<char>(byte + ('a' - 'A')) : byte;
    const char upper = (byte >= 'a' && byte <= 'z') ? static_cast<char>(byte - ('a' - 'A')) : byte;
    return text.find(lower) != std::string_view::npos || (upper != lower && text.find(upper) != std::string_view::npos);
}

// One replace-all, ignoring case, of a table of rewrites.
struct Rewrite {
    std::string_view from;
    std::string_view to;
};

// Applies the rewrites in order, each to the result of the one before. A rewrite whose first
// byte occurs nowhere in the text cannot match and is skipped, which spares most passes over
// most lines.
inline std::string applyRewrites(std::string text, std::span<const Rewrite> rewrites) {
    for (const auto& rewrite : rewrites) {
        if (!rewrite.from.empty() && containsByteIgnoringCase(text, rewrite.from.front())) {
            text = text::replaceAll(text, rewrite.from, rewrite.to);
        }
    }
    return text;
}

} // namespace tarnwick::extract
