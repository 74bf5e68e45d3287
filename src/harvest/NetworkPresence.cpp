#include "harvest/NetworkPresence.h"

#include <arpa/inet.h>
#include <array>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tarnwick::harvest {

namespace {

std::string dottedQuad(const sockaddr* address) {
    std::array<char, INET_ADDRSTRLEN> dotted{};
    const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(address);
    if (::inet_ntop(AF_INET, &ipv4->sin_addr, dotted.data(), dotted.size()) == nullptr) {
        return {};
    }
    return dotted.data();
}

// The IPv4 addresses the local host name resolves to; none when the name or the lookup fails.
std::optional<std::vector<std::string>> hostNameAddresses() {
    std::array<char, 256> hostName{};
    if (::gethostname(hostName.data(), hostName.size() - 1) != 0) {
        return std::nullopt;
    }
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM; // one entry per address, not one per socket type
    addrinfo* found = nullptr;
    if (::getaddrinfo(hostName.data(), nullptr, &hints, &found) != 0) {
        return std::nullopt;
    }
    std::vector<std::string> addresses;
    for (const addrinfo* entry = found; entry != nullptr; entry = entry->ai_next) {
        if (auto dotted = dottedQuad(entry->ai_addr); !dotted.empty()) {
            addresses.push_back(std::move(dotted));
        }
    }
    ::freeaddrinfo(found);
    return addresses;
}

// The IPv4 addresses of the interfaces that are up, in the kernel's order (loopback first).
std::vector<std::string> interfaceAddresses() {
    std::vector<std::string> addresses;
    ifaddrs* interfaces = nullptr;
    if (::getifaddrs(&interfaces) != 0) {
        return addresses;
    }
    for (const ifaddrs* entry = interfaces; entry != nullptr; entry = entry->ifa_next) {
        if (entry->ifa_addr != nullptr && entry->ifa_addr->sa_family == AF_INET && (entry->ifa_flags & IFF_UP) != 0) {
            if (auto dotted = dottedQuad(entry->ifa_addr); !dotted.empty()) {
                addresses.push_back(std::move(dotted));
            }
        }
    }
    ::freeifaddrs(interfaces);
    return addresses;
}

bool isLoopback(const std::string& address) {
    return address.rfind("127.", 0) == 0;
}

} // namespace

std::string chooseLocalAddress(const std::optional<std::vector<std::string>>& hostAddresses,
                               const std::vector<std::string>& interfaces) {
    if (!hostAddresses) {
        return {};
    }
    std::string address = hostAddresses->empty() ? std::string() : hostAddresses->back();
    if (isLoopback(address) && !interfaces.empty()) {
        address = interfaces.back();
    }
    return address;
}

std::string localNetworkAddress() {
    const auto hostAddresses = hostNameAddresses();
    if (!hostAddresses) {
        return {};
    }
    return chooseLocalAddress(hostAddresses, interfaceAddresses());
}

} // namespace tarnwick::harvest
