#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

#include <libpsl.h>
#include <unicode/unistr.h>

#include "extract/Extractors.h"
#include "text/Gbk.h"
#include "text/TextPrimitives.h"

namespace tarnwick::extract {

namespace {

using text::copy;
using text::find;
using text::kRestCap;

// The schemes of the addresses taken, in lower case at the very start of a link.
constexpr std::string_view kHttpScheme = "http://";
constexpr std::string_view kHttpsScheme = "https://";
// Leading labels removed at most from the engine host when the Public Suffix List cannot help.
constexpr int kLabelRounds = 6;

// Host names the Public Suffix List is asked about: printable ASCII without spaces.
bool isPlainHostText(std::string_view host) {
    return !host.empty() && std::all_of(host.begin(), host.end(), [](char c) {
        return static_cast<unsigned char>(c) > 0x20 && static_cast<unsigned char>(c) < 0x7F;
    });
}

// The part of the page address between "//" and the next "/"; empty without a "/" behind it.
std::string engineHost(std::string_view pageAddress) {
    const std::string fromHost = copy(pageAddress, static_cast<long long>(find("//", pageAddress)) + 2, kRestCap);
    return copy(fromHost, 1, static_cast<long long>(find("/", fromHost)) - 1);
}

// A link to a web site: "http://" or "https://" in lower case at the very start.
bool isWebAddress(std::string_view link) {
    return text::startsWith(link, kHttpScheme) || text::startsWith(link, kHttpsScheme);
}

// Drops leading labels, at most six, while what remains still has a full stop after its first
// byte: a host of two to eight labels ends as its last two.
std::string lastLabels(std::string host) {
    for (int round = 0; round < kLabelRounds; ++round) {
        const auto stop = find(".", host);
        if (stop > 1) {
            std::string rest = copy(host, static_cast<long long>(stop) + 1, kRestCap);
            if (find(".", rest) > 1) {
                host = std::move(rest);
            }
        }
    }
    return host;
}

const psl_ctx_t* publicSuffixList() {
    static const psl_ctx_t* const list = psl_builtin();
    return list;
}

// The registrable domain of host from the Public Suffix List, spelt as in host; none when the
// list does not know the host's top-level label (an IP address, a single label, a made-up
// suffix) or when the host is itself a public suffix.
std::optional<std::string> registrableDomain(std::string_view host) {
    const psl_ctx_t* list = publicSuffixList();
    if (list == nullptr || !isPlainHostText(host)) {
        return std::nullopt;
    }
    const std::string lowered = text::lowerCase(host);
    const auto lastStop = lowered.rfind('.');
    const std::string topLabel = lastStop == std::string::npos ? lowered : lowered.substr(lastStop + 1);
    if (psl_is_public_suffix2(list, topLabel.c_str(), PSL_TYPE_ANY | PSL_TYPE_NO_STAR_RULE) == 0) {
        return std::nullopt;
    }
    const char* domain = psl_registrable_domain(list, lowered.c_str());
    if (domain == nullptr) {
        return std::nullopt;
    }
    return std::string(host.substr(static_cast<std::size_t>(domain - lowered.c_str())));
}

// ASCII letters lower-cased where they stand as characters of their own; double-byte
// characters, whose second byte may look like a letter, stay as they are.
std::string asciiLowerCaseByCharacter(std::string_view text) {
    std::string lowered(text);
    for (std::size_t at = 0; at < lowered.size(); at += text::charLength(lowered, at)) {
        if (lowered[at] >= 'A' && lowered[at] <= 'Z') {
            lowered[at] = static_cast<char>(lowered[at] + ('a' - 'A'));
        }
    }
    return lowered;
}

} // namespace

std::string caselessAddressKey(std::string_view address) {
    if (text::isAscii(address)) {
        return text::lowerCase(address);
    }
    const std::u16string wide = gbk::toUtf16(address);
    if (gbk::fromUtf16(wide) != address) {
        // Marked so that no valid text's key can equal it.
        std::string key = "\xFF";
        key += asciiLowerCaseByCharacter(address);
        return key;
    }
    icu::UnicodeString folded(wide.data(), static_cast<int32_t>(wide.size()));
    folded.foldCase();
    std::string key;
    folded.toUTF8String(key);
    return key;
}

std::string engineDomain(std::string_view pageAddress) {
    std::string host = engineHost(pageAddress);
    if (auto domain = registrableDomain(host)) {
        return *std::move(domain);
    }
    return lastLabels(std::move(host));
}

std::vector<std::string> extractWebAddresses(std::string_view pageAddress, const std::vector<std::string>& links,
                                             const ResultFn& appendResult) {
    std::vector<std::string> takenAddresses;
    if (pageAddress.empty()) {
        return takenAddresses;
    }
    const std::string ownDomain = engineDomain(pageAddress);
    // Beside the taken addresses, their keys: a repeat test per link without scanning the list.
    std::unordered_set<std::string> takenKeys;
    for (const auto& link : links) {
        // An empty engine domain skips nothing.
        if (!isWebAddress(link) || find(ownDomain, link) > 0) {
            continue;
        }
        if (!takenKeys.insert(caselessAddressKey(link)).second) {
            continue;
        }
        takenAddresses.push_back(link);
        appendResult(link);
    }
    return takenAddresses;
}

} // namespace tarnwick::extract
