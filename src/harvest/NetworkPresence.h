#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tarnwick::harvest {

// The local host's address as the network presence check sees it: the local host name looked up
// for IPv4 addresses, the last address found as dotted-quad text; empty text when the name or
// the lookup fails. A run's start counts exactly "127.0.0.1" as offline.
//
// On Linux the host name usually resolves through /etc/hosts to a loopback address (127.0.0.1 or
// 127.0.1.1) whatever the network, which would call every such machine offline. When the lookup
// gives a loopback address, the addresses of the host's network interfaces stand in for it, as
// the host's own addresses are what the lookup is meant to find: the last one is taken, and it is
// "127.0.0.1" only when no other interface has an IPv4 address.
std::string localNetworkAddress();

// The choice above, given the lookup's addresses (none when it failed) and the addresses of the
// interfaces that are up, both in the order found.
std::string chooseLocalAddress(const std::optional<std::vector<std::string>>& hostAddresses,
                               const std::vector<std::string>& interfaceAddresses);

} // namespace tarnwick::harvest
