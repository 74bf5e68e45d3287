#include "text/TextPrimitives.h"

#include "text/ByteScan.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace tarnwick::text {

std::size_t find(std::string_view pattern, std::string_view text) {
    if (pattern.empty() || text.empty()) {
        return 0;
    }
    if (pattern.size() == 1) {
        const void* hit = std::memchr(text.data(), pattern[0], text.size());
        return hit == nullptr ? 0 : static_cast<std::size_t>(static_cast<const char*>(hit) - text.data()) + 1;
    }
    // Jump between the places where the first two bytes stand and compare the rest there.
    const char firsts[2] = {pattern[0], pattern[0]};
    const char seconds[2] = {pattern[1], pattern[1]};
    for (std::size_t at = bytescan::findPair(text, 0, firsts, seconds); at + pattern.size() <= text.size();
         at = bytescan::findPair(text, at + 1, firsts, seconds)) {
        if (text.compare(at, pattern.size(), pattern) == 0) {
            return at + 1;
        }
    }
    return 0;
}

std::string copy(std::string_view text, long long from, long long count) {
    if (from < 1) {
        from = 1;
    }
    const auto size = static_cast<long long>(text.size());
    if (text.empty() || count < 1 || from > size) {
        return {};
    }
    const long long available = size - from + 1;
    return std::string(text.substr(static_cast<std::size_t>(from - 1),
                                   static_cast<std::size_t>(count < available ? count : available)));
}

namespace {

char asciiLower(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return static_cast<char>(byte + (static_cast<unsigned char>(byte - 'A') < 26 ? 0x20 : 0));
}

// Whether oldText matches text at byte offset at, character by character: single-byte characters
// ignoring ASCII letter case, double-byte characters exactly.
bool matchesAt(std::string_view text, std::size_t at, std::string_view oldText) {
    if (text.size() - at < oldText.size()) {
        return false;
    }
    std::size_t i = 0;
    while (i < oldText.size()) {
        const std::size_t patternChar = charLength(oldText, i);
        const std::size_t textChar = charLength(text, at + i);
        if (patternChar != textChar) {
            return false;
        }
        if (patternChar == 2) {
            if (oldText[i] != text[at + i] || oldText[i + 1] != text[at + i + 1]) {
                return false;
            }
        } else if (asciiLower(oldText[i]) != asciiLower(text[at + i])) {
            return false;
        }
        i += patternChar;
    }
    return true;
}

bool isAsciiLetter(char c) {
    return static_cast<unsigned char>(asciiLower(c) - 'a') < 26;
}

// Finds the places where a match may begin, left to right: every place where the pattern's first
// two bytes stand, or for a one-byte pattern its byte, letters in either case. Whether a place is
// a character boundary is left to the caller.
class CandidateFinder {
public:
    CandidateFinder(std::string_view text, std::string_view pattern) : m_text(text), m_single(pattern.size() == 1) {
        bothCases(pattern[0], m_firsts);
        if (!m_single) {
            bothCases(pattern[1], m_seconds);
        }
    }

    // The first candidate at or after from; the text's size when there is none.
    std::size_t next(std::size_t from) {
        if (from >= m_text.size()) {
            return m_text.size();
        }
        if (!m_single) {
            return bytescan::findPair(m_text, from, m_firsts, m_seconds);
        }
        for (int i = 0; i < 2; ++i) {
            if (m_hits[i] == kUnknown || m_hits[i] < from) {
                const void* hit = std::memchr(m_text.data() + from, m_firsts[i], m_text.size() - from);
                m_hits[i] = hit == nullptr ? m_text.size()
                                           : static_cast<std::size_t>(static_cast<const char*>(hit) - m_text.data());
            }
        }
        return std::min(m_hits[0], m_hits[1]);
    }

private:
    static constexpr std::size_t kUnknown = std::string_view::npos;

    static void bothCases(char c, char (&cases)[2]) {
        cases[0] = asciiLower(c);
        cases[1] = isAsciiLetter(c) ? static_cast<char>(cases[0] - 0x20) : cases[0];
    }

    std::string_view m_text;
    bool m_single;
    char m_firsts[2] = {};
    char m_seconds[2] = {};
    std::size_t m_hits[2] = {kUnknown, kUnknown}; // next hit of each case of a one-byte pattern
};

// Whether all eight bytes from bytes on can open a double-byte character (0x81 to 0xFE): their
// top bits are set, and none is 0x80 or 0xFF.
bool allLeadBytes(const char* bytes) {
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    constexpr std::uint64_t kTops = 0x8080808080808080u;
    const auto hasZeroByte = [](std::uint64_t word) { return ((word - kOnes) & ~word & kTops) != 0; };
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return (word & kTops) == kTops && !hasZeroByte(word ^ kTops) && !hasZeroByte(~word);
}

} // namespace

// A byte that cannot open a double-byte character always ends one, and lead bytes in a row pair
// up, so only the run of lead bytes right before at matters: when it is odd, its last byte takes
// at as its second byte if at can be one.
bool startsCharacter(std::string_view text, std::size_t boundary, std::size_t at) {
    std::size_t leadRun = 0;
    // Eight bytes at a step while they are all lead bytes (long runs of Chinese text), then one.
    while (at - leadRun >= boundary + 8 && allLeadBytes(text.data() + at - leadRun - 8)) {
        leadRun += 8;
    }
    while (at - leadRun > boundary && isLeadByte(static_cast<unsigned char>(text[at - leadRun - 1]))) {
        ++leadRun;
    }
    return leadRun % 2 == 0 || !isTrailByte(static_cast<unsigned char>(text[at]));
}

// Same result as scanning character by character from the start and testing for a match at every
// character, but it jumps from one candidate place to the next and settles the character
// boundaries only there. Text without a candidate is copied unchanged.
std::string replaceAll(std::string_view text, std::string_view oldText, std::string_view newText) {
    if (oldText.empty()) {
        return std::string(text);
    }
    CandidateFinder finder(text, oldText);
    std::string result;
    std::size_t boundary = 0; // a known character start; everything before it is settled
    std::size_t copied = 0;   // text before this position is in result already
    for (std::size_t at = finder.next(0); at < text.size(); at = finder.next(boundary)) {
        if (!startsCharacter(text, boundary, at)) {
            boundary = at + 1; // at is the second byte of a character
        } else if (matchesAt(text, at, oldText)) {
            if (result.empty()) {
                result.reserve(text.size());
            }
            result.append(text.substr(copied, at - copied));
            result.append(newText);
            boundary = copied = at + oldText.size();
        } else {
            boundary = at + charLength(text, at);
        }
    }
    if (copied == 0) {
        return std::string(text);
    }
    result.append(text.substr(copied));
    return result;
}

std::string lowerCase(std::string_view text) {
    std::string result(text);
    bytescan::lowerAsciiInPlace(result.data(), result.size());
    return result;
}

bool inSet(std::string_view c, std::string_view set) {
    return find(c, set) > 0;
}

bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string trim(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= 0x20) {
        ++begin;
    }
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= 0x20) {
        --end;
    }
    return std::string(text.substr(begin, end - begin));
}

} // namespace tarnwick::text
