#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "harvest/Browser.h"
#include "harvest/ResultRules.h"

// The web addresses of a result page's results: for each result the address of the site it names,
// read where the engine's rules say the page keeps it.
namespace tarnwick::harvest {

// How a result's address was found.
enum class AddressOrigin {
    Attribute, // an attribute of the link, its block or an element inside the block
    Parameter, // a parameter of the engine's link
    Link,      // the link goes to the site itself
    Redirect,  // the engine's redirect was asked where it leads
    PageLink,  // an engine without result rules: any link of the page that is not the engine's
};

// "attribute", "parameter", "link", "redirect", "page link".
std::string_view originName(AddressOrigin origin);

struct ResultAddress {
    std::string address;
    AddressOrigin origin;
};

// The engine's own domains: its base URL's registrable domain and those its rules add. An
// address on one of them (or below it) is the engine's, never a result.
class EngineDomains {
public:
    EngineDomains(std::string_view baseUrl, const std::vector<std::string>& domains);
    bool owns(std::string_view address) const;

private:
    std::vector<std::string> m_domains; // lower case
};

// An absolute web address: "http://" or "https://" and a host.
bool isSiteAddress(std::string_view address);

// The site address a link's parameter carries, decoded; none when the link has no such parameter
// or its value is no site address once decoded.
std::optional<std::string> parameterAddress(const AddressParameter& parameter, std::string_view link);

// "a1" followed by base64url without padding, decoded; none when malformed.
std::optional<std::string> decodeA1Base64Url(std::string_view value);

// What one result link names: its site's address, or (origin Redirect) the engine's redirect still
// to be asked where it leads.
using ResultCandidate = ResultAddress;

// The candidates of the page's result links in page order: links whose result names an address
// of the engine itself, and links that name nothing, are left out.
std::vector<ResultCandidate> resultCandidates(const ResultRules& rules, const EngineDomains& domains,
                                              const std::vector<ResultLink>& links);

// Whether a link is one of the engine's redirects that the rules allow asking.
bool isRedirectLink(const ResultRules& rules, std::string_view link);

// The addresses in order, each once (compared ignoring letter case, as the page's web addresses
// always were), without those that are no site address or are the engine's.
std::vector<ResultAddress> distinctSiteAddresses(std::vector<ResultAddress> addresses, const EngineDomains& domains);

} // namespace tarnwick::harvest
