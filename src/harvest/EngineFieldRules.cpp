/*
 * Holds the syntax checks for engine definition fields. isBaseUrl strips the scheme and any port,
 * then hands what is left to isHostName, which checks the host one label at a time. The last two
 * functions refuse the reserved short name and control characters in UTF-8 text.
 */
#include "harvest/EngineFieldRules.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>

namespace tarnwick::harvest {

namespace {

constexpr std::size_t kMaxHostLength = 253;
constexpr std::size_t kMaxLabelLength = 63;
constexpr int kMaxPort = 65535;

bool isLabelCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
}

bool isLabel(std::string_view label) {
    return !label.empty() && label.size() <= kMaxLabelLength && label.front() != '-' && label.back() != '-' &&
           std::all_of(label.begin(), label.end(), isLabelCharacter);
}

bool isPort(std::string_view text) {
    int port = 0;
    const char* end = text.data() + text.size();
    // from_chars stops at the first non-digit, so "80/x" leaves stop short of end and is refused;
    // a value too large for an int sets an error. The leading-zero test also refuses "0" itself.
    const auto [stop, error] = std::from_chars(text.data(), end, port);
    return !text.empty() && text.front() != '0' && error == std::errc() && stop == end && port >= 1 && port <= kMaxPort;
}

} // namespace

bool isHostName(std::string_view host) {
    if (host.empty() || host.size() > kMaxHostLength) {
        return false;
    }
    // This loop walks the labels one dot at a time, so "a.b" checks "a" and then "b". A trailing
    // dot or "a..b" leaves an empty label, which isLabel refuses.
    for (;;) {
        const auto dot = host.find('.');
        if (!isLabel(host.substr(0, dot))) {
            return false;
        }
        if (dot == std::string_view::npos) {
            return true;
        }
        host.remove_prefix(dot + 1);
    }
}

bool isBaseUrl(std::string_view url) {
    for (const std::string_view scheme : {"https://", "http://"}) {
        if (!url.starts_with(scheme)) {
            continue;
        }
        std::string_view host = url.substr(scheme.size());
        if (const auto colon = host.find(':'); colon != std::string_view::npos) {
            if (!isPort(host.substr(colon + 1))) {
                return false;
            }
            host = host.substr(0, colon);
        }
        return isHostName(host);
    }
    return false;
}

bool isReservedEngineName(std::string_view name) {
    return name == "all";
}

bool isFreeOfControlCharacters(std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        // C1 controls, U+0080 to U+009F, are 0xC2 0x80 to 0xC2 0x9F in UTF-8.
        const bool c1 = byte == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) <= 0x9F &&
                        static_cast<unsigned char>(utf8[i + 1]) >= 0x80;
        // Bytes from 0x80 up that are not this pair are accepted, so other multi-byte characters
        // pass; the text is not checked to be valid UTF-8.
        if (byte < 0x20 || byte == 0x7F || c1) {
            return false;
        }
    }
    return true;
}

} // namespace tarnwick::harvest
