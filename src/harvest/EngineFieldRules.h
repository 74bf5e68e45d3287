#pragma once

#include <string_view>

// What the fields of an engine definition may hold beyond their JSON type: the rules a user's
// engines.json is held to, so that what it names is an address a browser can ask for, a name the
// command line reads one way only, and a title a terminal prints as text.
namespace tarnwick::harvest {

// A DNS host name (or an IPv4 address): dot-separated labels of 1 to 63 letters, digits and
// hyphens, none beginning or ending with a hyphen, 253 characters at most.
bool isHostName(std::string_view host);

// "https://host" or "http://host:port" (port 1 to 65535, no leading zero), nothing behind.
bool isBaseUrl(std::string_view url);

// A short name the command line keeps for itself: --engine all names every engine.
bool isReservedEngineName(std::string_view name);

// Whether UTF-8 text holds no control character (C0, DEL or C1), such as the escape that starts a
// terminal's commands.
bool isFreeOfControlCharacters(std::string_view utf8);

} // namespace tarnwick::harvest
