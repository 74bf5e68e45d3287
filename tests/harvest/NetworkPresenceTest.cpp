#include <gtest/gtest.h>

#include <regex>

#include "harvest/NetworkPresence.h"
#include "support/CaseName.h"

namespace tarnwick::testing {
namespace {

using Addresses = std::vector<std::string>;

struct PresenceCase {
    const char* name;
    std::optional<Addresses> hostAddresses;
    Addresses interfaces;
    std::string expected;
};

class ChooseLocalAddressTest : public ::testing::TestWithParam<PresenceCase> {};

TEST_P(ChooseLocalAddressTest, TakesTheLastAddress) {
    const PresenceCase& c = GetParam();
    EXPECT_EQ(harvest::chooseLocalAddress(c.hostAddresses, c.interfaces), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChooseLocalAddressTest,
    ::testing::Values(
        PresenceCase{"FailedLookupIsEmpty", std::nullopt, {"127.0.0.1", "192.0.2.2"}, ""},
        PresenceCase{"LastResolvedAddress", Addresses{"192.0.2.7", "198.51.100.3"}, {"127.0.0.1"}, "198.51.100.3"},
        PresenceCase{"LoopbackNameOnANetworkedHost", Addresses{"127.0.0.1"}, {"127.0.0.1", "192.0.2.2"}, "192.0.2.2"},
        PresenceCase{
            "DebianStyleNameOnANetworkedHost", Addresses{"127.0.1.1"}, {"127.0.0.1", "192.0.2.2"}, "192.0.2.2"},
        PresenceCase{"OnlyLoopbackInterfaceIsOffline", Addresses{"127.0.1.1"}, {"127.0.0.1"}, "127.0.0.1"},
        PresenceCase{"NoInterfacesKeepsTheLookup", Addresses{"127.0.0.1"}, {}, "127.0.0.1"},
        PresenceCase{"LookupWithoutIPv4Addresses", Addresses{}, {"127.0.0.1"}, ""}),
    testing::CaseName());

TEST(NetworkPresenceTest, LocalAddressIsDottedQuadOrEmpty) {
    const std::string address = harvest::localNetworkAddress();
    if (!address.empty()) {
        EXPECT_TRUE(std::regex_match(address, std::regex(R"((\d{1,3}\.){3}\d{1,3})"))) << address;
    }
}

} // namespace
} // namespace tarnwick::testing
