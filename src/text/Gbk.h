#pragma once

#include <string>
#include <string_view>

// Conversion between GBK (code page 936) and Unicode, done with ICU's windows-936 converter.
// Neither direction fails: bytes that are no GBK character become U+FFFD, and characters that
// GBK cannot hold become "?".
namespace tarnwick::gbk {

std::string fromUtf8(std::string_view utf8);
std::string toUtf8(std::string_view gbk);
std::u16string toUtf16(std::string_view gbk);
std::string fromUtf16(std::u16string_view utf16);

} // namespace tarnwick::gbk
