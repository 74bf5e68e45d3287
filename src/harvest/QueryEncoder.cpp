/*
 * Percent-encodes keyword text for a query string, one input byte at a time.
 */
#include "harvest/QueryEncoder.h"

namespace tarnwick::harvest {

std::string encodeQueryText(std::string_view input) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Each byte yields at most three characters, so one reservation covers the worst case.
    out.reserve(input.size() * 3);
    for (char c : input) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z')) {
            out += c;
        } else if (byte == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

} // namespace tarnwick::harvest
