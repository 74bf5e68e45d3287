#include "text/TextPrimitives.h"

namespace tarnwick::text {

std::size_t find(std::string_view pattern, std::string_view text) {
    if (pattern.empty() || text.empty()) {
        return 0;
    }
    auto at = text.find(pattern);
    return at == std::string_view::npos ? 0 : at + 1;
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

char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 0x20) : c; }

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

} // namespace

std::string replaceAll(std::string_view text, std::string_view oldText, std::string_view newText) {
    if (oldText.empty()) {
        return std::string(text);
    }
    std::string result;
    result.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        if (matchesAt(text, at, oldText)) {
            result.append(newText);
            at += oldText.size();
            continue;
        }
        const std::size_t length = charLength(text, at);
        result.append(text.substr(at, length));
        at += length;
    }
    return result;
}

std::string lowerCase(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        c = asciiLower(c);
    }
    return result;
}

bool inSet(std::string_view c, std::string_view set) { return find(c, set) > 0; }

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
