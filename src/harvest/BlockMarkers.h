#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "harvest/AddressParts.h"

namespace tarnwick::harvest {

// Which of an engine's block markers a page met, and the marker itself.
struct BlockMatch {
    enum class Kind { Address, Heading, Text };
    Kind kind;
    std::string marker;
};

// The signs by which an engine's block page is told from a result page: the page an engine serves
// instead of results when it takes a run for a robot (a captcha, an "unusual traffic" notice).
// Address markers are decisive, as engines send such pages from addresses of their own. Text
// markers are meant for whole headings or for sentences only such a page holds: a result
// snippet that merely mentions a word like 验证码 must not stop a run.
struct BlockMarkers {
    // "host/path": the page's host is host or ends in "." + host (letter case ignored), and its
    // path (the part before "?" or "#") begins with path. The query is never looked at, as it
    // carries the searched words.
    std::vector<std::string> addresses;
    // GBK: a page line that, trimmed, is one of these (a title or heading shown on its own).
    std::vector<std::string> headings;
    // GBK: a sentence found anywhere in a page line.
    std::vector<std::string> texts;

    bool empty() const { return addresses.empty() && headings.empty() && texts.empty(); }

    // The first marker the page meets: addresses first, then headings, then texts.
    std::optional<BlockMatch> match(std::string_view pageAddress, const std::vector<std::string>& pageLines) const;
};

// Whether an address marker ("host/path") names the page address.
bool addressMatches(std::string_view marker, std::string_view pageAddress);

} // namespace tarnwick::harvest
