#include "harvest/BlockMarkers.h"

#include <algorithm>

#include "text/TextPrimitives.h"

namespace tarnwick::harvest {

bool addressMatches(std::string_view marker, std::string_view pageAddress) {
    const auto slash = marker.find('/');
    if (slash == 0 || slash == std::string_view::npos) {
        return false;
    }
    const AddressParts page = splitAddress(pageAddress);
    const std::string markerHost = text::lowerCase(marker.substr(0, slash));
    const std::string_view path = page.path.empty() ? std::string_view("/") : page.path;
    return hostUnder(page.host, markerHost) && path.substr(0, marker.size() - slash) == marker.substr(slash);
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
