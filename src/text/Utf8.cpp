#include "text/Utf8.h"

#include <cstdint>
#include <unicode/utf8.h>

namespace tarnwick::utf8 {

namespace {

// ICU counts in 32 bits: longer text is checked piece by piece, each cut before a character.
constexpr std::size_t kPiece = std::size_t{1} << 30;

bool isContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

bool isValidPiece(std::string_view piece) {
    const auto* text = reinterpret_cast<const std::uint8_t*>(piece.data());
    const auto length = static_cast<std::int32_t>(piece.size());
    std::int32_t at = 0;
    while (at < length) {
        UChar32 c = 0;
        U8_NEXT(text, at, length, c);
        if (c < 0) {
            return false;
        }
    }
    return true;
}

} // namespace

bool isValid(std::string_view bytes) {
    while (bytes.size() > kPiece) {
        std::size_t cut = kPiece;
        // At most three continuation bytes follow a character's first byte.
        for (int back = 0; back < 3 && isContinuation(bytes[cut]); ++back) {
            --cut;
        }
        if (!isValidPiece(bytes.substr(0, cut))) {
            return false;
        }
        bytes.remove_prefix(cut);
    }
    return isValidPiece(bytes);
}

std::string_view withoutByteOrderMark(std::string_view bytes) {
    while (bytes.starts_with(kByteOrderMark)) {
        bytes.remove_prefix(kByteOrderMark.size());
    }
    return bytes;
}

} // namespace tarnwick::utf8
