#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarnwick::text {

// Reads a 32-bit signed integer: leading spaces, an optional sign, then decimal digits, or
// hexadecimal digits after "$", "x" or "0x" (either case of x). Anything else, the empty text,
// trailing characters and values outside the 32-bit range give no value.
std::optional<std::int32_t> tryParseInt(std::string_view text);

// As tryParseInt, raising tarnwick::Error "'%s' is not a valid integer value" on failure.
std::int32_t parseInt(std::string_view text);

// Plain decimal text of a number.
std::string decimal(long long value);

} // namespace tarnwick::text
