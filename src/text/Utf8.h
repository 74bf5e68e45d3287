#pragma once

#include <string_view>

// UTF-8 as files other programs read expect it.
namespace tarnwick::utf8 {

// The byte-order mark some programs put before UTF-8 text.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Whether bytes are well-formed UTF-8 (no overlong forms, surrogates or bytes past U+10FFFF).
bool isValid(std::string_view bytes);

// bytes without the byte-order marks at its start: a text that went through two programs that
// each put one in front has two.
std::string_view withoutByteOrderMark(std::string_view bytes);

} // namespace tarnwick::utf8
