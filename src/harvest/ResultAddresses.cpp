/*
 * Finds the site addresses behind an engine's result links. For each link, candidateOf tries the
 * rule attributes in order, then the engine link's address parameter, then the link itself when it
 * leaves the engine, and last the engine's redirect markers. resultCandidates gathers the
 * candidates in page order. distinctSiteAddresses then drops repeats and engine-owned addresses,
 * with EngineDomains deciding what is the engine's. The decoding helpers turn a parameter value
 * into text that isSiteAddress must still accept.
 */
#include "harvest/ResultAddresses.h"

#include <algorithm>
#include <unordered_set>

#include <openssl/evp.h>

#include "extract/Extractors.h"
#include "harvest/BlockMarkers.h"
#include "text/TextPrimitives.h"

namespace tarnwick::harvest {

namespace {

constexpr std::string_view kHttp = "http://";
constexpr std::string_view kHttps = "https://";
constexpr std::string_view kA1 = "a1";

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// %XX sequences decoded; a "%" without two hex digits stays as it is.
std::string percentDecoded(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        // Two characters must follow the "%": in "a%41" the "%" at index 1 becomes one byte, while
        // a trailing "%4" or "%zz" is copied as it stands.
        if (text[at] == '%' && at + 2 < text.size()) {
            const int high = hexValue(text[at + 1]);
            const int low = hexValue(text[at + 2]);
            if (high >= 0 && low >= 0) {
                // Decoded bytes can be any value, control bytes included; parameterAddress's
                // isSiteAddress check later refuses bytes up to 0x20.
                decoded += static_cast<char>(high * 16 + low);
                at += 2;
                continue;
            }
        }
        decoded += text[at];
    }
    return decoded;
}

bool hasControlOrSpace(std::string_view text) {
    // The unsigned cast lets bytes of 0x80 and above pass, so only ASCII control bytes and space
    // fail.
    return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) <= 0x20; });
}

// The value of a result's attribute as an address of its own: trimmed, whole.
std::optional<std::string> attributeAddress(const std::string& value) {
    std::string address = text::trim(value);
    if (!isSiteAddress(address)) {
        return std::nullopt;
    }
    return address;
}

} // namespace

std::string_view originName(AddressOrigin origin) {
    switch (origin) {
    case AddressOrigin::Attribute:
        return "attribute";
    case AddressOrigin::Parameter:
        return "parameter";
    case AddressOrigin::Link:
        return "link";
    case AddressOrigin::Redirect:
        return "redirect";
    case AddressOrigin::PageLink:
        return "page link";
    }
    return "";
}

EngineDomains::EngineDomains(std::string_view baseUrl, const std::vector<std::string>& domains) {
    // A slash is appended to the bare base URL before engineDomain reads it. An empty result adds
    // no domain, while every rule domain is kept, lower-cased.
    const std::string own = extract::engineDomain(std::string(baseUrl) + "/");
    if (!own.empty()) {
        m_domains.push_back(text::lowerCase(own));
    }
    for (const std::string& domain : domains) {
        m_domains.push_back(text::lowerCase(domain));
    }
}

bool EngineDomains::owns(std::string_view address) const {
    const std::string host = splitAddress(address).host;
    return std::any_of(m_domains.begin(), m_domains.end(),
                       [&host](const std::string& domain) { return hostUnder(host, domain); });
}

bool isSiteAddress(std::string_view address) {
    std::string_view rest;
    if (text::startsWith(address, kHttp)) {
        rest = address.substr(kHttp.size());
    } else if (text::startsWith(address, kHttps)) {
        rest = address.substr(kHttps.size());
    } else {
        return false;
    }
    const auto hostEnd = std::min(rest.find_first_of("/?#"), rest.size());
    return hostEnd > 0 && rest.front() != ':' && !hasControlOrSpace(address);
}

std::optional<std::string> decodeA1Base64Url(std::string_view value) {
    if (!text::startsWith(value, kA1)) {
        return std::nullopt;
    }
    std::string base64(value.substr(kA1.size()));
    while (!base64.empty() && base64.back() == '=') {
        base64.pop_back(); // padding, where it was written out after all
    }
    // With padding gone, a length leaving one character over in a group of four can carry no whole
    // byte, and an empty value names nothing.
    if (base64.empty() || base64.size() % 4 == 1) {
        return std::nullopt;
    }
    for (char& c : base64) {
        if (c == '-') {
            c = '+';
        } else if (c == '_') {
            c = '/';
        } else if (c == '+' || c == '/' || c == '=') {
            return std::nullopt; // not base64url
        }
    }
    // Worked numbers: six characters get two "=". The resulting eight decode into a six-byte
    // buffer, and EVP_DecodeBlock's length 6 less the padding 2 leaves four bytes.
    const std::size_t padding = (4 - base64.size() % 4) % 4;
    base64.append(padding, '=');
    std::string decoded(base64.size() / 4 * 3, '\0');
    const int length =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(decoded.data()),
                        reinterpret_cast<const unsigned char*>(base64.data()), static_cast<int>(base64.size()));
    if (length < 0) {
        return std::nullopt;
    }
    // EVP_DecodeBlock counts the bytes the padding stands for as zero bytes.
    decoded.resize(static_cast<std::size_t>(length) - padding);
    return decoded;
}

std::optional<std::string> parameterAddress(const AddressParameter& parameter, std::string_view link) {
    const auto raw = queryParameter(link, parameter.name);
    if (!raw) {
        return std::nullopt;
    }
    // Percent-decoding comes first, so the "a1" form is read from the decoded value.
    std::optional<std::string> address = percentDecoded(*raw);
    if (parameter.decoding == AddressParameter::Decoding::A1Base64Url) {
        address = decodeA1Base64Url(*address);
    }
    if (!address || !isSiteAddress(*address)) {
        return std::nullopt;
    }
    return address;
}

bool isRedirectLink(const ResultRules& rules, std::string_view link) {
    return isSiteAddress(link) &&
           std::any_of(rules.redirects.begin(), rules.redirects.end(),
                       [link](const std::string& marker) { return addressMatches(marker, link); });
}

namespace {

// What one result link names (see resultCandidates); none for nothing or the engine itself.
std::optional<ResultCandidate> candidateOf(const ResultRules& rules, const EngineDomains& domains,
                                           const ResultLink& link) {
    // link.attributes is read in step with rules.attributes; a link with fewer values is tried
    // only for the ones it has.
    const std::size_t sources = std::min(rules.attributes.size(), link.attributes.size());
    for (std::size_t i = 0; i < sources; ++i) {
        if (auto address = attributeAddress(link.attributes[i])) {
            // The first attribute holding a site address decides. If the engine owns that address,
            // the link is dropped without trying later attributes, the parameter or the link
            // itself.
            if (domains.owns(*address)) {
                return std::nullopt; // a result of the engine's own (its encyclopaedia, say)
            }
            return ResultCandidate{*std::move(address), AddressOrigin::Attribute};
        }
    }
    const bool engineLink = domains.owns(link.address);
    if (engineLink && rules.parameter) {
        if (auto address = parameterAddress(*rules.parameter, link.address)) {
            if (domains.owns(*address)) {
                return std::nullopt;
            }
            return ResultCandidate{*std::move(address), AddressOrigin::Parameter};
        }
    }
    // This test comes before the redirect test, so a marker-matching link whose host is not among
    // the engine's domains is taken as the site itself.
    if (!engineLink && isSiteAddress(link.address)) {
        return ResultCandidate{link.address, AddressOrigin::Link};
    }
    // Reached by engine links whose parameter gives no address, and by links that are no site
    // address, which isRedirectLink then refuses.
    if (isRedirectLink(rules, link.address)) {
        return ResultCandidate{link.address, AddressOrigin::Redirect};
    }
    return std::nullopt;
}

} // namespace

std::vector<ResultCandidate> resultCandidates(const ResultRules& rules, const EngineDomains& domains,
                                              const std::vector<ResultLink>& links) {
    std::vector<ResultCandidate> candidates;
    for (const ResultLink& link : links) {
        if (auto candidate = candidateOf(rules, domains, link)) {
            candidates.push_back(*std::move(candidate));
        }
    }
    return candidates;
}

std::vector<ResultAddress> distinctSiteAddresses(std::vector<ResultAddress> addresses, const EngineDomains& domains) {
    std::vector<ResultAddress> distinct;
    std::unordered_set<std::string> keys;
    for (ResultAddress& address : addresses) {
        if (!isSiteAddress(address.address) || domains.owns(address.address)) {
            continue;
        }
        // The first address of each caseless key is kept, so page order decides which spelling
        // stays.
        if (keys.insert(extract::caselessAddressKey(address.address)).second) {
            distinct.push_back(std::move(address));
        }
    }
    return distinct;
}

} // namespace tarnwick::harvest
