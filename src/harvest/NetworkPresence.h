#pragma once

#include <string>

namespace tarnwick::harvest {

// The local host's address as the network presence check sees it: the local host name looked up
// for IPv4 addresses, the last address found as dotted-quad text; empty text when the name or
// the lookup fails. A run's start counts exactly "127.0.0.1" as offline.
std::string localNetworkAddress();

} // namespace tarnwick::harvest
