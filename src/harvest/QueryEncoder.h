#pragma once

#include <string>
#include <string_view>

// The URL encoder of keyword lines.
namespace tarnwick::harvest {

// Percent-encodes text byte by byte: ASCII letters and digits stay, space becomes "+", every
// other byte becomes "%" and two upper-case hexadecimal digits. No character-set conversion.
std::string encodeQueryText(std::string_view input);

} // namespace tarnwick::harvest
