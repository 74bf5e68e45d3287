#include <string>
#include <string_view>

#include "extract/Extractors.h"
#include "extract/LineScan.h"
#include "text/TextPrimitives.h"

namespace tarnwick::extract {

namespace {

using text::copy;
using text::find;
using text::kRestCap;

// The characters an address may hold; the line is lower-cased before any test.
constexpr std::string_view kEmailCharacters = "abcdefghijklmnopqrstuvwxyz0123456789-_&.";
// Trimmed from both ends of the local part and of the domain.
constexpr std::string_view kEdgeCharacters = "-_&.";
// "＃", the full-width number sign some pages write in place of "@".
constexpr std::string_view kFullWidthNumberSign = "\xA3\xA3";
constexpr int kCandidatesPerLine = 10;
constexpr int kTrimRounds = 10;

// Whether the double-byte character stands in text as a character of its own, which is where
// replace-all matches it (not across the second byte of one character and the first of the next).
// Characters are walked only as far as the byte-wise finds, and only when there is one.
bool containsCharacter(std::string_view text, std::string_view character) {
    std::size_t boundary = 0;
    for (auto at = text.find(character); at != std::string_view::npos; at = text.find(character, at + 1)) {
        while (boundary < at) {
            boundary += text::charLength(text, boundary);
        }
        if (boundary == at) {
            return true;
        }
    }
    return false;
}

// Whether the line can give an address at all: without "@", "#" or "＃" the search for "@" finds
// nothing, so such lines (nearly all of a page) are passed over without copying them.
bool mayHoldAddress(std::string_view line) {
    return line.find('@') != std::string_view::npos || line.find('#') != std::string_view::npos ||
           containsCharacter(line, kFullWidthNumberSign);
}

// The lower-cased line with both number signs turned into "@". Each rewrite is skipped when it
// has nothing to replace, which leaves the text as it would.
std::string normalisedLine(std::string_view line) {
    std::string text = text::lowerCase(line);
    if (text.find('#') != std::string::npos) {
        text = text::replaceAll(text, "#", "@");
    }
    if (containsCharacter(text, kFullWidthNumberSign)) {
        text = text::replaceAll(text, kFullWidthNumberSign, "@");
    }
    return text;
}

// Ten rounds, each dropping an edge character first at the front, then at the back.
void trimEdges(std::string& part) {
    for (int round = 0; round < kTrimRounds; ++round) {
        if (!part.empty() && text::inSet(part.front(), kEdgeCharacters)) {
            part = copy(part, 2, kRestCap);
        }
        if (!part.empty() && text::inSet(part.back(), kEdgeCharacters)) {
            part = copy(part, 1, static_cast<long long>(part.size()) - 1);
        }
    }
}

// The run of address characters that ends right before the "@" (its first 255 bytes), trimmed,
// and cut behind its first "..".
std::string localPartBefore(std::string_view beforeAt) {
    const auto run = static_cast<long long>(trailingRunLength(beforeAt, kEmailCharacters));
    std::string local = run > 0 ? copy(beforeAt, static_cast<long long>(beforeAt.size()) - run + 1, kRestCap) : "";
    trimEdges(local);
    if (const auto doubleStop = find("..", local); doubleStop > 0) {
        local = copy(local, static_cast<long long>(doubleStop) + 2, kRestCap);
    }
    return local;
}

// The run of address characters at the front of rest, trimmed, and cut before its first "..".
std::string domainAtFront(std::string_view rest, std::size_t runLength) {
    std::string domain = copy(rest, 1, static_cast<long long>(runLength));
    trimEdges(domain);
    if (const auto doubleStop = find("..", domain); doubleStop > 0) {
        domain = copy(domain, 1, static_cast<long long>(doubleStop) - 1);
    }
    return domain;
}

bool plausible(const std::string& local, const std::string& domain) {
    return !local.empty() && domain.size() > 4 && domain.size() < 40 && find(".", domain) > 2 &&
           find(".htm", domain) == 0;
}

void extractFromLine(std::string_view line, const ResultFn& addResult) {
    std::string text = normalisedLine(line);
    for (int candidate = 0; candidate < kCandidatesPerLine; ++candidate) {
        const auto at = static_cast<long long>(find("@", text));
        if (at <= 1) {
            // The text stays as it is, so every later round would stop here too.
            return;
        }
        std::string local = localPartBefore(std::string_view(text).substr(0, static_cast<std::size_t>(at - 1)));
        const std::string rest = copy(text, at + 1, kRestCap);
        const std::size_t domainRun = leadingRunLength(rest, kEmailCharacters);
        // The next round searches behind the domain run, within the 255 bytes after this "@".
        text = copy(rest, static_cast<long long>(domainRun) + 1, kRestCap);
        const std::string domain = domainAtFront(rest, domainRun);
        if (plausible(local, domain)) {
            local += '@';
            local += domain;
            addResult(local);
        }
    }
}

} // namespace

void ExtractEmails(const std::vector<std::string>& pageLines, const ResultFn& addResult) {
    for (const auto& line : pageLines) {
        if (mayHoldAddress(line)) {
            extractFromLine(line, addResult);
        }
    }
}

} // namespace tarnwick::extract
