// Feeds arbitrary bytes to the text rules, the query encoder and the five extractors, and checks
// what must hold for any input. The input is split at NUL bytes into up to four texts.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "extract/Extractors.h"
#include "harvest/QueryEncoder.h"
#include "text/Gbk.h"
#include "text/IntegerText.h"
#include "text/Lines.h"
#include "text/TextPrimitives.h"

namespace {

using namespace tarnwick;
using fuzz::require;

// True when every byte of the text is in the set; an empty text passes, so callers that need
// content check emptiness on their own.
bool onlyBytesOf(std::string_view text, std::string_view set) {
    return std::all_of(text.begin(), text.end(), [&](char c) { return set.find(c) != std::string_view::npos; });
}

// Uses the program's own text::startsWith, so the rule under test decides; an empty prefix list
// gives false.
bool startsWithAny(std::string_view text, std::initializer_list<std::string_view> prefixes) {
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [&](std::string_view prefix) { return text::startsWith(text, prefix); });
}

// Bytes are widened as unsigned char, because a plain char above 0x7F may be negative and would
// otherwise pass the test.
bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Four views into the fuzz input itself, valid only as long as the input buffer.
struct Texts {
    std::string_view first;
    std::string_view second;
    std::string_view third;
    std::string_view fourth;
};

// splitAtNul gives one to four parts and resize pads the rest with empty views; for example
// "ab\0cd" becomes "ab", "cd", "" and "".
Texts splitInput(std::string_view input) {
    std::vector<std::string_view> parts = fuzz::splitAtNul(input, 4);
    parts.resize(4);
    return {parts[0], parts[1], parts[2], parts[3]};
}

// A small signed number from the first bytes of a text, for positions and counts.
long long smallNumber(std::string_view text, std::size_t at) {
    // Cast through signed char, a byte gives -128 to 127, so byte 0xFF yields -1 and positions and
    // counts below one are tried too; a missing byte gives 0.
    return at < text.size() ? static_cast<signed char>(text[at]) : 0;
}

// text::find must agree with the library search, shifted to 1-based with 0 for no match, and give
// 0 when either side is empty: pattern "b" in "abc" must give 2.
void checkFind(std::string_view pattern, std::string_view text) {
    const std::size_t at = text::find(pattern, text);
    const auto expected = pattern.empty() || text.empty() ? std::string_view::npos : text.find(pattern);
    require(at == (expected == std::string_view::npos ? 0 : expected + 1), "find gives the first match, 1-based");
}

// A count of zero or below must give an empty part, and any position below 1 is checked as the
// first byte: from -5 and count 3 on "abcdef" must give a prefix of "abc".
void checkCopy(std::string_view text, long long from, long long count) {
    const std::string part = text::copy(text, from, count);
    require(static_cast<long long>(part.size()) <= std::max(count, 0LL), "copy never exceeds its count");
    if (!part.empty()) {
        require(text.substr(static_cast<std::size_t>(std::max(from, 1LL) - 1), part.size()) == part,
                "copy takes the bytes from its position");
    }
}

void checkReplaceAll(std::string_view text, std::string_view oldText, std::string_view newText) {
    const std::string replaced = text::replaceAll(text, oldText, newText);
    // text::find is 1-based, so 0 means the lower-cased pattern occurs nowhere in the lower-cased
    // text; then, as with an empty pattern, the text must come back unchanged.
    if (oldText.empty() || text::find(text::lowerCase(oldText), text::lowerCase(text)) == 0) {
        require(replaced == text, "replaceAll without a match leaves the text");
    }
    // Putting the pattern back in place of its matches changes at most the case of ASCII letters.
    const std::string sameLength = text::replaceAll(text, oldText, oldText);
    // For example "Abc" with the pattern "aB" may come back as "aBc", but never as a text that
    // differs once lower-cased.
    require(text::lowerCase(sameLength) == text::lowerCase(text), "replaceAll matches ignore only ASCII case");
}

void checkLowerCaseAndTrim(std::string_view text) {
    // lowerCase must keep the length byte for byte and leave no 'A' to 'Z'; bytes outside ASCII
    // are not checked.
    const std::string lower = text::lowerCase(text);
    require(lower.size() == text.size() &&
                std::none_of(lower.begin(), lower.end(), [](char c) { return c >= 'A' && c <= 'Z'; }),
            "lowerCase leaves no capital");
    // A text of only spaces and control bytes must trim to empty, and trimming a trimmed text
    // again must change nothing.
    const std::string trimmed = text::trim(text);
    require(text::trim(trimmed) == trimmed, "trim is idempotent");
    require(trimmed.empty() || (static_cast<unsigned char>(trimmed.front()) > 0x20 &&
                                static_cast<unsigned char>(trimmed.back()) > 0x20),
            "trim removes control bytes and spaces at both ends");
}

void checkLinesAndNumbers(std::string_view text) {
    // Each editor line is held to kEditorLineCap and must contain neither CR nor LF.
    for (const auto& line : text::splitEditorLines(text)) {
        require(line.size() <= text::kEditorLineCap && line.find_first_of("\r\n") == std::string::npos,
                "editor lines hold no break and at most 4096 bytes");
    }
    // The value, not the text, must round-trip: decimal's output parsed again must give the same
    // optional value.
    if (const auto value = text::tryParseInt(text)) {
        require(text::tryParseInt(text::decimal(*value)) == value, "parsed integers read back");
    }
}

void checkGbkAndEncoder(std::string_view text) {
    // The first pass through toUtf8 and back may change bytes that are not GBK text; from then on
    // this round trip, and the one through UTF-16, must leave the bytes alone.
    const std::string once = gbk::fromUtf8(gbk::toUtf8(text));
    require(gbk::fromUtf8(gbk::toUtf8(once)) == once, "GBK round trip is stable after one pass");
    require(gbk::fromUtf16(gbk::toUtf16(once)) == once, "GBK and UTF-16 agree");
    // Checked on the raw text, not the GBK-cleaned one, so any byte at all must come out as
    // letters, digits, '+' or '%'.
    const std::string encoded = harvest::encodeQueryText(text);
    require(onlyBytesOf(encoded, "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz+%"),
            "the query encoder writes letters, digits, '+' and '%' only");
}

// Runs one extractor over the lines and copies each reported item into an owned string, so the
// checks can look at the items after the extractor returns.
std::vector<std::string> collect(void (*extractor)(const std::vector<std::string>&, const extract::ResultFn&),
                                 const std::vector<std::string>& lines) {
    std::vector<std::string> items;
    extractor(lines, [&](std::string_view item) { items.emplace_back(item); });
    return items;
}

void checkEmails(const std::vector<std::string>& lines) {
    const auto items = collect(extract::extractEmails, lines);
    require(items.size() <= 10 * lines.size(), "at most ten addresses per line");
    for (const auto& item : items) {
        const auto at = item.find('@');
        require(at != std::string::npos && item.find('@', at + 1) == std::string::npos, "one '@' per address");
        const std::string_view local = std::string_view(item).substr(0, at);
        const std::string_view domain = std::string_view(item).substr(at + 1);
        require(!local.empty() && domain.size() > 4 && domain.size() < 40, "address part lengths");
        require(onlyBytesOf(local, "abcdefghijklmnopqrstuvwxyz0123456789-_&.+") &&
                    onlyBytesOf(domain, "abcdefghijklmnopqrstuvwxyz0123456789-_&."),
                "addresses hold lower-case address characters");
        require(domain.find('.') >= 2 && domain.find("..") == std::string_view::npos &&
                    domain.find(".htm") == std::string_view::npos,
                "domain shape");
    }
}

// The per-line bounds scale with the line count: for 3 lines at most 3 fax numbers, 27 mobile
// numbers and 9 QQ numbers may come back.
void checkNumbers(const std::vector<std::string>& lines) {
    const auto faxes = collect(extract::extractFaxNumbers, lines);
    require(faxes.size() <= lines.size(), "at most one fax number per line");
    for (const auto& fax : faxes) {
        require(fax.size() > 10 && fax.size() < 30 && fax.front() == '0' && onlyBytesOf(fax, "0123456789-"),
                "fax numbers: 11 to 29 digits and hyphens from a '0'");
    }
    const auto mobiles = collect(extract::extractMobileNumbers, lines);
    require(mobiles.size() <= 9 * lines.size(), "at most nine mobile numbers per line");
    for (const auto& mobile : mobiles) {
        // Mobile numbers may begin only with 13, 15 or 18: "13812345678" may be reported,
        // "14812345678" never.
        require(mobile.size() == 11 && onlyBytesOf(mobile, "0123456789") && startsWithAny(mobile, {"13", "15", "18"}),
                "mobile numbers: 11 digits from a prefix");
    }
    const auto qqNumbers = collect(extract::extractQQNumbers, lines);
    require(qqNumbers.size() <= 3 * lines.size(), "at most three QQ numbers per line");
    for (const auto& number : qqNumbers) {
        require(number.size() >= 5 && number.size() <= 10 && onlyBytesOf(number, "0123456789"),
                "QQ numbers: 5 to 10 digits");
    }
}

void checkWebAddresses(std::string_view pageAddress, const std::vector<std::string>& links) {
    // engineDomain must be empty or a substring of the page address; when it is empty, the
    // own-engine check below is skipped.
    const std::string ownDomain = extract::engineDomain(pageAddress);
    require(ownDomain.empty() || pageAddress.find(ownDomain) != std::string_view::npos,
            "the engine domain is part of the page address");
    std::vector<std::string> items;
    const std::vector<std::string> taken =
        extract::extractWebAddresses(pageAddress, links, [&](std::string_view item) { items.emplace_back(item); });
    if (pageAddress.empty()) {
        require(items.empty() && taken.empty(), "no page address takes nothing");
        return;
    }
    // The returned list must match the reported items in the same order, and no more items than
    // links may come back.
    require(taken == items && items.size() <= links.size(), "the taken addresses are the page's results");
    for (std::size_t i = 0; i < items.size(); ++i) {
        require(text::startsWith(items[i], "http://") || text::startsWith(items[i], "https://"),
                "web addresses begin with http:// or https://");
        require(ownDomain.empty() || items[i].find(ownDomain) == std::string::npos, "no address of the engine");
        for (std::size_t j = 0; j < i; ++j) {
            require(!isAscii(items[i]) || !isAscii(items[j]) || text::lowerCase(items[i]) != text::lowerCase(items[j]),
                    "no repeat ignoring case");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first text is the search pattern and the text replaced, the second the text worked on
    // and the page's lines, the third gives copy's position and count bytes, the replacement and
    // the links, and the fourth the page address.
    const Texts texts = splitInput(std::string_view(reinterpret_cast<const char*>(data), size));

    checkFind(texts.first, texts.second);
    checkCopy(texts.second, smallNumber(texts.third, 0), smallNumber(texts.third, 1));
    // The second call repeats copy at the same position with kRestCap as its count.
    checkCopy(texts.second, smallNumber(texts.third, 0), text::kRestCap);
    checkReplaceAll(texts.second, texts.first, texts.third);
    checkLowerCaseAndTrim(texts.second);
    checkLinesAndNumbers(texts.first);
    checkLinesAndNumbers(texts.second);
    checkGbkAndEncoder(texts.second);

    // Lines come from the editor split, so the extractors see lines held to kEditorLineCap.
    const std::vector<std::string> lines = text::splitEditorLines(texts.second);
    checkEmails(lines);
    checkNumbers(lines);
    checkWebAddresses(texts.fourth, text::splitLines(texts.third));
    return 0;
}
