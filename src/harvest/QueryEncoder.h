#pragma once

#include <functional>
#include <string>
#include <string_view>

// The URL encoder of keyword lines.
namespace tarnwick::harvest {

// Percent-encodes text byte by byte: ASCII letters and digits stay, space becomes "+", every
// other byte becomes "%" and two upper-case hexadecimal digits. No character-set conversion.
std::string encodeQueryText(std::string_view input);

// The URL encoder component: set InputString, read the encoded result.
class TNMURL {
public:
    // Operation, ErrMsg. Receives "Error during encode" should encoding ever fail.
    using TOnErrorEvent = std::function<void(TNMURL& sender, const std::string& operation, const std::string& errMsg)>;

    std::string InputString;
    TOnErrorEvent OnError;

    // The encoded form of InputString, computed anew at each read. Should encoding fail
    // (memory exhausted), the input text unencoded.
    std::string encoded();
};

} // namespace tarnwick::harvest
