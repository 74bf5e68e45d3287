#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "text/ByteScan.h"
#include "text/TextPrimitives.h"

// Helpers the line-based extractors share: runs of characters from a set, and tables of
// rewrites applied to a line one after another.
namespace tarnwick::extract {

// A set of byte values, each tested in one step: the runs below test every byte they pass.
class ByteSet {
public:
    constexpr explicit ByteSet(std::string_view members) {
        for (const char member : members) {
            m_members[static_cast<unsigned char>(member)] = true;
        }
    }

    constexpr bool contains(char byte) const { return m_members[static_cast<unsigned char>(byte)]; }

private:
    std::array<bool, 256> m_members{};
};

inline constexpr ByteSet kDigits{"0123456789"};

// Length of the longest prefix of text whose bytes all belong to set. Bytes are tested one at a
// time, so the second byte of a double-byte character belongs to an ASCII set when the ASCII
// character of that value does.
inline std::size_t leadingRunLength(std::string_view text, const ByteSet& set) {
    std::size_t length = 0;
    while (length < text.size() && set.contains(text[length])) {
        ++length;
    }
    return length;
}

// Length of the longest suffix of text whose bytes all belong to set, tested as above.
inline std::size_t trailingRunLength(std::string_view text, const ByteSet& set) {
    std::size_t length = 0;
    while (length < text.size() && set.contains(text[text.size() - 1 - length])) {
        ++length;
    }
    return length;
}

// The byte in both cases when it is an ASCII letter, else twice.
struct BothCases {
    explicit constexpr BothCases(char byte)
        : bytes{(byte >= 'A' && byte <= 'Z') ? static_cast<char>(byte + ('a' - 'A')) : byte,
                (byte >= 'a' && byte <= 'z') ? static_cast<char>(byte - ('a' - 'A')) : byte} {}
    char bytes[2];
};

// Whether the byte occurs in text, in either case when it is an ASCII letter.
inline bool containsByteIgnoringCase(std::string_view text, char byte) {
    const BothCases cases(byte);
    return text.find(cases.bytes[0]) != std::string_view::npos ||
           (cases.bytes[1] != cases.bytes[0] && text.find(cases.bytes[1]) != std::string_view::npos);
}

// Whether text holds the first two bytes of pattern one behind the other (its one byte for a
// one-byte pattern), letters in either case. Replace-all matches only where they stand.
inline bool mayHoldMatch(std::string_view text, std::string_view pattern) {
    if (pattern.size() < 2) {
        return !pattern.empty() && containsByteIgnoringCase(text, pattern.front());
    }
    const BothCases firsts(pattern[0]);
    const BothCases seconds(pattern[1]);
    return text::bytescan::findPair(text, 0, firsts.bytes, seconds.bytes) < text.size();
}

// One replace-all, ignoring case, of a table of rewrites.
struct Rewrite {
    std::string_view from;
    std::string_view to;
};

// Applies the rewrites in order, each to the result of the one before. A rewrite that cannot
// match is skipped without copying the text, which spares most passes over most lines.
inline std::string applyRewrites(std::string text, std::span<const Rewrite> rewrites) {
    for (const auto& rewrite : rewrites) {
        if (mayHoldMatch(text, rewrite.from)) {
            text = text::replaceAll(text, rewrite.from, rewrite.to);
        }
    }
    return text;
}

} // namespace tarnwick::extract
