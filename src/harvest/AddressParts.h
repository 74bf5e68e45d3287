#pragma once

#include <optional>
#include <string>
#include <string_view>

// The parts of an absolute address that the engines' rules look at.
namespace tarnwick::harvest {

// The host (lower case, without a port), the path and the query of an absolute address; empty
// parts when the address has no "//".
struct AddressParts {
    std::string host;
    std::string_view path;
    std::string_view query;
};
AddressParts splitAddress(std::string_view address);

// Whether host (lower case) is domain (lower case) or lies below it ("www.example.com" under
// "example.com", not "badexample.com").
bool hostUnder(std::string_view host, std::string_view domain);

// The raw (still percent-encoded) value of the query parameter name; none without it.
std::optional<std::string_view> queryParameter(std::string_view address, std::string_view name);

// The value of the query parameter name when it is plain decimal digits (at most 15).
std::optional<long long> numericParameter(std::string_view address, std::string_view name);

} // namespace tarnwick::harvest
