#include "harvest/NetworkPresence.h"

#include <arpa/inet.h>
#include <array>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tarnwick::harvest {

std::string localNetworkAddress() {
    std::array<char, 256> hostName{};
    if (::gethostname(hostName.data(), hostName.size() - 1) != 0) {
        return {};
    }
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM; // one entry per address, not one per socket type
    addrinfo* found = nullptr;
    if (::getaddrinfo(hostName.data(), nullptr, &hints, &found) != 0) {
        return {};
    }
    std::string address;
    for (const addrinfo* entry = found; entry != nullptr; entry = entry->ai_next) {
        std::array<char, INET_ADDRSTRLEN> dotted{};
        const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(entry->ai_addr);
        if (::inet_ntop(AF_INET, &ipv4->sin_addr, dotted.data(), dotted.size()) != nullptr) {
            address = dotted.data();
        }
    }
    ::freeaddrinfo(found);
    return address;
}

} // namespace tarnwick::harvest
