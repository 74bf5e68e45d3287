#include "harvest/BlockMarkers.h"

#include <algorithm>

#include "text/TextPrimitives.h"

namespace tarnwick::harvest {

AddressParts splitAddress(std::string_view address) {
    AddressParts parts;
    const auto schemeEnd = address.find("//");
    if (schemeEnd == std::string_view::npos) {
        return parts;
    }
    const std::string_view rest = address.substr(schemeEnd + 2);
    const auto hostEnd = std::min(rest.find_first_of("/?#"), rest.size());
    std::string_view host = rest.substr(0, hostEnd);
    host = host.substr(0, std::min(host.find(':'), host.size()));
    parts.host = text::lowerCase(host);
    const std::string_view tail = rest.substr(hostEnd);
    const auto pathEnd = std::min(tail.find_first_of("?#"), tail.size());
    parts.path = tail.substr(0, pathEnd);
    if (pathEnd < tail.size() && tail[pathEnd] == '?') {
        const std::string_view query = tail.substr(pathEnd + 1);
        parts.query = query.substr(0, std::min(query.find('#'), query.size()));
    }
    return parts;
}

namespace {

bool hostMatches(std::string_view markerHost, std::string_view host) {
    if (host == markerHost) {
        return true;
    }
    return host.size() > markerHost.size() && host.substr(host.size() - markerHost.size()) == markerHost &&
           host[host.size() - markerHost.size() - 1] == '.';
}

} // namespace

bool addressMatches(std::string_view marker, std::string_view pageAddress) {
    const auto slash = marker.find('/');
    if (slash == 0 || slash == std::string_view::npos) {
        return false;
    }
    const AddressParts page = splitAddress(pageAddress);
    const std::string markerHost = text::lowerCase(marker.substr(0, slash));
    const std::string_view path = page.path.empty() ? std::string_view("/") : page.path;
    return hostMatches(markerHost, page.host) && path.substr(0, marker.size() - slash) == marker.substr(slash);
}

std::optional<BlockMatch> BlockMarkers::match(std::string_view pageAddress,
                                              const std::vector<std::string>& pageLines) const {
    for (const std::string& marker : addresses) {
        if (addressMatches(marker, pageAddress)) {
            return BlockMatch{BlockMatch::Kind::Address, marker};
        }
    }
    if (headings.empty() && texts.empty()) {
        return std::nullopt;
    }
    for (const std::string& line : pageLines) {
        const std::string trimmed = text::trim(line);
        if (const auto heading = std::find(headings.begin(), headings.end(), trimmed); heading != headings.end()) {
            return BlockMatch{BlockMatch::Kind::Heading, *heading};
        }
    }
    for (const std::string& line : pageLines) {
        for (const std::string& sentence : texts) {
            if (text::find(sentence, line) > 0) {
                return BlockMatch{BlockMatch::Kind::Text, sentence};
            }
        }
    }
    return std::nullopt;
}

} // namespace tarnwick::harvest
