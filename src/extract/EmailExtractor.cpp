#include <array>
#include <string>
#include <string_view>

#include "extract/Extractors.h"
#include "extract/LineScan.h"
#include "extract/LineTriggers.h"
#include "text/ByteScan.h"
#include "text/TextPrimitives.h"

namespace tarnwick::extract {

namespace {

using text::find;
using text::kRestCap;

// The characters a domain may hold; the line is lower-cased before any test.
constexpr ByteSet kDomainCharacters{"abcdefghijklmnopqrstuvwxyz0123456789-_&."};
// A local part may hold "+" besides ("john+sales" is a mailbox of its own, not "sales"). Host
// names cannot, so a "+" behind the domain ("a@host.ef+86 ...") stays out of it.
constexpr ByteSet kLocalPartCharacters{"abcdefghijklmnopqrstuvwxyz0123456789-_&.+"};
// Trimmed from both ends of the local part and of the domain.
constexpr ByteSet kEdgeCharacters{"-_&."};
// "＃", the full-width number sign some pages write in place of "@".
constexpr std::string_view kFullWidthNumberSign = "\xA3\xA3";
constexpr char kFullWidthSignBytes[2] = {'\xA3', '\xA3'};
constexpr int kCandidatesPerLine = 10;
constexpr int kTrimRounds = 10;

// The first place at or after from where search finds "@", "#" or the bytes of "＃", leaving out
// the bytes of "＃" that do not stand as a character of their own when the text is read
// character by character from from (a character start, as every line start is): replace-all
// matches "＃" only as a character, not across the second byte of one character and the first of
// the next. Character boundaries are settled only where the bytes are found, looking back no
// further than the last place found.
template <typename Search> std::size_t firstStandingSign(std::string_view text, std::size_t from, Search search) {
    std::size_t boundary = from;
    for (auto at = search(text, from); at < text.size(); at = search(text, at + 1)) {
        if (text[at] != kFullWidthSignBytes[0] || text::startsCharacter(text, boundary, at)) {
            return at;
        }
        boundary = at + 1; // at holds the second byte of a character
    }
    return text.size();
}

// Without "@", "#" or "＃" the search for "@" finds nothing, so a line without any of them (nearly
// every line of a page) gives no address.
std::size_t findAddressSign(std::string_view text, std::size_t from) {
    return firstStandingSign(text, from, [](std::string_view searched, std::size_t at) {
        return text::bytescan::findEitherOrPair(searched, at, '@', '#', kFullWidthSignBytes);
    });
}

constexpr std::array<TriggerSearch, 1> kTriggers{findAddressSign};

bool containsFullWidthSign(std::string_view text) {
    return firstStandingSign(text, 0, [](std::string_view searched, std::size_t at) {
               return text::bytescan::findPair(searched, at, kFullWidthSignBytes, kFullWidthSignBytes);
           }) < text.size();
}

// The lower-cased line with both number signs turned into "@". Each rewrite is skipped when it
// has nothing to replace, which leaves the text as it would.
std::string normalisedLine(std::string_view line) {
    std::string text = text::lowerCase(line);
    if (text.find('#') != std::string::npos) {
        text = text::replaceAll(text, "#", "@");
    }
    if (containsFullWidthSign(text)) {
        text = text::replaceAll(text, kFullWidthNumberSign, "@");
    }
    return text;
}

// The parts of an address are views into the normalised line: each step below takes a stretch of
// the one before, capped as "the rest of a text" is, so nothing is copied until an address is
// accepted.

// At most kRestCap bytes of text from the 0-based position from (none when it is past the end).
std::string_view restFrom(std::string_view text, std::size_t from) {
    return from < text.size() ? text.substr(from, static_cast<std::size_t>(kRestCap)) : std::string_view();
}

// Ten rounds, each dropping an edge character first at the front, then at the back. A round that
// drops nothing leaves the part as every later round would.
void trimEdges(std::string_view& part) {
    for (int round = 0; round < kTrimRounds; ++round) {
        const std::size_t before = part.size();
        if (!part.empty() && kEdgeCharacters.contains(part.front())) {
            part = restFrom(part, 1);
        }
        if (!part.empty() && kEdgeCharacters.contains(part.back())) {
            part.remove_suffix(1);
        }
        if (part.size() == before) {
            return;
        }
    }
}

// The run of address characters that ends right before the "@" (its first 255 bytes), trimmed,
// and cut behind its first "..".
std::string_view localPartBefore(std::string_view beforeAt) {
    std::string_view local = restFrom(beforeAt, beforeAt.size() - trailingRunLength(beforeAt, kLocalPartCharacters));
    trimEdges(local);
    if (const auto doubleStop = find("..", local); doubleStop > 0) {
        local = restFrom(local, doubleStop + 1);
    }
    return local;
}

// The run of address characters at the front of rest, trimmed, and cut before its first "..".
std::string_view domainAtFront(std::string_view rest, std::size_t runLength) {
    std::string_view domain = rest.substr(0, runLength);
    trimEdges(domain);
    if (const auto doubleStop = find("..", domain); doubleStop > 0) {
        domain = domain.substr(0, doubleStop - 1);
    }
    return domain;
}

bool plausible(std::string_view local, std::string_view domain) {
    return !local.empty() && domain.size() > 4 && domain.size() < 40 && find(".", domain) > 2 &&
           find(".htm", domain) == 0;
}

void extractFromLine(std::string_view line, const ResultFn& addResult) {
    const std::string normalised = normalisedLine(line);
    std::string_view text = normalised;
    std::string address;
    for (int candidate = 0; candidate < kCandidatesPerLine; ++candidate) {
        const std::size_t at = find("@", text); // 1-based: the 0-based position behind the "@"
        if (at <= 1) {
            // The text stays as it is, so every later round would stop here too.
            return;
        }
        const std::string_view local = localPartBefore(text.substr(0, at - 1));
        const std::string_view rest = restFrom(text, at);
        const std::size_t domainRun = leadingRunLength(rest, kDomainCharacters);
        // The next round searches behind the domain run, within the 255 bytes after this "@".
        text = restFrom(rest, domainRun);
        const std::string_view domain = domainAtFront(rest, domainRun);
        if (plausible(local, domain)) {
            address.assign(local);
            address += '@';
            address += domain;
            addResult(address);
        }
    }
}

} // namespace

LineTriggers emailTriggers() {
    return kTriggers;
}

void extractEmails(const std::vector<std::string>& pageLines, const ResultFn& addResult) {
    forEachTriggeredLine(kTriggers, pageLines, [&](const std::string& line) { extractFromLine(line, addResult); });
}

} // namespace tarnwick::extract
