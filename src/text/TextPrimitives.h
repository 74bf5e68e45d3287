#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Byte-exact text operations on GBK text (code page 936). Positions are 1-based byte
// positions, 0 meaning "absent". The extractors' results depend on these exact rules.
namespace tarnwick::text {

// Position of the first occurrence of pattern in text, byte by byte and case-sensitively.
// 0 when absent or when either text is empty. A match may start on the second byte of a
// double-byte character.
std::size_t find(std::string_view pattern, std::string_view text);

// At most count bytes of text from position from. A from below 1 counts as 1; a from past the
// end, a count below 1 or an empty text give the empty text.
std::string copy(std::string_view text, long long from, long long count);

// The cap the extractors use for "the rest of a text".
inline constexpr long long kRestCap = 255;

// One left-to-right pass replacing every occurrence of oldText by newText. ASCII letters match
// regardless of case, double-byte characters match exactly, and a match only begins at a
// character boundary. Replacement text is never scanned again.
std::string replaceAll(std::string_view text, std::string_view oldText, std::string_view newText);

// Adds 0x20 to every byte from 'A' to 'Z', the second bytes of double-byte characters included.
std::string lowerCase(std::string_view text);

// Whether the one-byte text c belongs to the character set: find(c, set) > 0. The empty text
// belongs to no set.
bool inSet(std::string_view c, std::string_view set);

// Same as inSet for a single byte.
inline bool inSet(char c, std::string_view set) {
    return set.find(c) != std::string_view::npos;
}

// Removes leading and trailing bytes at or below 0x20.
std::string trim(std::string_view text);

// Whether every byte is below 0x80 (the text reads the same in GBK, UTF-8 and UTF-16).
bool isAscii(std::string_view text);

// Whether a byte opens a double-byte character in code page 936.
inline bool isLeadByte(unsigned char byte) {
    return byte >= 0x81 && byte <= 0xFE;
}

// Whether a byte can close a double-byte character in code page 936.
inline bool isTrailByte(unsigned char byte) {
    return byte >= 0x40 && byte <= 0xFE && byte != 0x7F;
}

// Length of the character that starts at text[at]: 2 for a complete double-byte character, else 1.
inline std::size_t charLength(std::string_view text, std::size_t at) {
    if (at + 1 < text.size() && isLeadByte(static_cast<unsigned char>(text[at])) &&
        isTrailByte(static_cast<unsigned char>(text[at + 1]))) {
        return 2;
    }
    return 1;
}

// Whether a character starts at text[at] (at < text.size()) when the text is read character by
// character from its start, given that one starts at boundary (at or before at). Looks only at the
// bytes between the two, and at most back to the last byte that cannot open a double-byte
// character; after a false answer, at + 1 is known to start one.
bool startsCharacter(std::string_view text, std::size_t boundary, std::size_t at);

// Whether the text starts with prefix (byte-exact): find(prefix, text) = 1.
inline bool startsWith(std::string_view text, std::string_view prefix) {
    return !prefix.empty() && text.substr(0, prefix.size()) == prefix;
}

} // namespace tarnwick::text
