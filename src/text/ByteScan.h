#pragma once

#include <cstddef>
#include <string_view>

// Whole-text byte scans behind the text primitives: memchr where it serves, elsewhere sixteen bytes
// at a step where the processor offers SSE2 (thirty-two with AVX2) and one byte at a step
// elsewhere.
namespace tarnwick::text::bytescan {

// The first position p at or after from with text[p] equal to one of firsts and text[p + 1]
// equal to one of seconds (two bytes each; repeat a byte to look for one value only);
// text.size() when there is none.
std::size_t findPair(std::string_view text, std::size_t from, const char (&firsts)[2], const char (&seconds)[2]);

// The first position at or after from holding byte a or byte b; text.size() when there is none.
std::size_t findEither(std::string_view text, std::size_t from, char a, char b);

// The first position at or after from holding byte a or byte b, or where pair[0] stands with
// pair[1] right behind it; text.size() when there is none. One pass for what would otherwise take
// two.
std::size_t findEitherOrPair(std::string_view text, std::size_t from, char a, char b, const char (&pair)[2]);

// The line breaks in text: every LF, and every CR that no LF follows (a CR LF is one break; a CR
// at the very end counts).
std::size_t countLineBreaks(std::string_view text);

// A byte from firsts followed by a byte from seconds (two bytes each; repeat a byte to look for
// one value only).
struct BytePair {
    char firsts[2];
    char seconds[2];
};

// The first position p at or after from where text[p] and text[p + 1] make one of the three
// pairs; text.size() when there is none. One pass for what would otherwise take three.
std::size_t findAnyOfThreePairs(std::string_view text, std::size_t from, const BytePair (&pairs)[3]);

// Adds 0x20 to every byte from 'A' to 'Z'.
void lowerAsciiInPlace(char* bytes, std::size_t size);

} // namespace tarnwick::text::bytescan
