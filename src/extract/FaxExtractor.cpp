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

using text::copy;
using text::find;
using text::kRestCap;

// The one spelling every fax label is rewritten to.
constexpr std::string_view kFaxMarker = "FAX:";
constexpr ByteSet kFaxNumberCharacters{"0123456789(-+)"};
// "传真" (fax): a label that needs no "x" in the line.
constexpr std::string_view kFaxWord = "\xB4\xAB\xD5\xE6";

// The label rewrites, in the order they run (each ignores letter case). A label in parentheses
// loses them first; ";" becomes ":"; double spaces are halved once; every spelling of the label
// becomes the marker; the remaining spaces go.
constexpr std::array<Rewrite, 20> kLabelRewrites{{
    {"(Fax) ", "Fax"},
    {"(Fax)", "Fax"},
    {"\xA3\xA8\x46\x41\x58\xA3\xA9", "Fax"}, // "（FAX）"
    {";", ":"},
    {"  ", " "},
    {"\xB4\xAB\xD5\xE6\xA3\xBA ", kFaxMarker},                // "传真： "
    {"\xB4\xAB\xD5\xE6\xA3\xBA", kFaxMarker},                 // "传真："
    {"\xB4\xAB\xD5\xE6: ", kFaxMarker},                       // "传真: "
    {"\xB4\xAB\xD5\xE6:", kFaxMarker},                        // "传真:"
    {"\xB4\xAB\xD5\xE6 ", kFaxMarker},                        // "传真 "
    {"\xB4\xAB\xD5\xE6\xBA\xC5\xC2\xEB\xA3\xBA", kFaxMarker}, // "传真号码："
    {"\xB4\xAB\xD5\xE6\xD6\xC1\xA3\xBA", kFaxMarker},         // "传真至："
    {"FAX\xA3\xBA ", kFaxMarker},                             // "FAX： "
    {"FAX\xA3\xBA", kFaxMarker},                              // "FAX："
    {"FAX: ", kFaxMarker},
    {"FAX:", kFaxMarker},
    {"FAX ", kFaxMarker},
    {"FAX\xBA\xC5\xC2\xEB\xA3\xBA", kFaxMarker}, // "FAX号码："
    {"FAX\xD6\xC1\xA3\xBA", kFaxMarker},         // "FAX至："
    {" ", ""},
}};

// Separators made uniform: brackets become hyphens, plus signs go, runs of hyphens shrink
// (two single passes of "--").
constexpr std::array<Rewrite, 5> kSeparatorRewrites{{
    {"(", "-"},
    {")", "-"},
    {"+", ""},
    {"--", "-"},
    {"--", "-"},
}};

// Country prefixes, tested in this order, each on what the one before left.
constexpr std::array<std::string_view, 6> kCountryPrefixes{"0086-", "0086", "086-", "086", "86-", "86"};

// Where a fax marker can come from. The marker "FAX:" is only ever found after the rewrites, and
// only the rewrites of "传真" bring an "X" into a line that has none, so a line without the first
// two bytes of "传真" (wherever they stand) needs an "X" of its own right behind an "A": the
// rewrites turn "fax" in any case into the marker, and otherwise the "A" and the "X" are the
// line's own, upper case, with nothing but spaces between them, which the last rewrite deletes
// ("F A X:"). So "ax" in any case, a space before an upper-case "X", or "传真".
std::size_t findLabelStart(std::string_view text, std::size_t from) {
    static constexpr text::bytescan::BytePair kLabelPairs[3] = {
        {{'a', 'A'}, {'x', 'X'}},
        {{' ', ' '}, {'X', 'X'}},
        {{kFaxWord[0], kFaxWord[0]}, {kFaxWord[1], kFaxWord[1]}},
    };
    return text::bytescan::findAnyOfThreePairs(text, from, kLabelPairs);
}

constexpr std::array<TriggerSearch, 1> kTriggers{findLabelStart};

// The number characters behind the marker brought into domestic form: separators normalised,
// a leading hyphen and country prefixes dropped, a "0" in front, one trailing hyphen dropped.
std::string domesticNumber(std::string_view behindMarker) {
    std::string number = applyRewrites(
        copy(behindMarker, 1, static_cast<long long>(leadingRunLength(behindMarker, kFaxNumberCharacters))),
        kSeparatorRewrites);
    if (find("-", number) == 1) {
        number = copy(number, 2, kRestCap);
    }
    for (const auto prefix : kCountryPrefixes) {
        if (find(prefix, number) == 1) {
            number = copy(number, static_cast<long long>(prefix.size()) + 1, kRestCap);
        }
    }
    if (copy(number, 1, 1) != "0") {
        number.insert(0, 1, '0');
    }
    if (number.back() == '-') {
        number = copy(number, 1, static_cast<long long>(number.size()) - 1);
    }
    return number;
}

void extractFromLine(std::string_view line, const ResultFn& addResult) {
    const std::string text = applyRewrites(std::string(line), kLabelRewrites);
    const auto marker = find(kFaxMarker, text);
    if (marker == 0) {
        return;
    }
    const std::string number = domesticNumber(copy(text, static_cast<long long>(marker + kFaxMarker.size()), kRestCap));
    if (number.size() > 10 && number.size() < 30) {
        addResult(number);
    }
}

} // namespace

LineTriggers faxTriggers() {
    return kTriggers;
}

void extractFaxNumbers(const std::vector<std::string>& pageLines, const ResultFn& addResult) {
    forEachTriggeredLine(kTriggers, pageLines, [&](const std::string& line) { extractFromLine(line, addResult); });
}

} // namespace tarnwick::extract
