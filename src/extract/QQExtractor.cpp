#include <array>
#include <string>
#include <string_view>
#include <utility>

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

constexpr std::string_view kQQLabel = "QQ";
constexpr int kLabelsPerLine = 3;
constexpr std::size_t kShortestNumber = 5;
constexpr std::size_t kLongestNumber = 10;

// Run once per line: a personal-space link becomes the label followed by the account number,
// and every case form of the label becomes "QQ".
constexpr std::array<Rewrite, 2> kLabelSpellings{{
    {kQQSpacePrefix, kQQLabel},
    {"qq", kQQLabel},
}};

// Run before each label is taken (each ignores letter case): the punctuation and words between
// a label and its number go, so that the digits follow the label directly. Hyphens and colons
// go everywhere in the text.
constexpr std::array<Rewrite, 13> kLabelRewrites{{
    {"\xA3\xBA ", ""}, // "： "
    {": ", ""},
    {"QQ ", "QQ"},
    {"QQ ", "QQ"},             // a second space behind the label
    {"\xBA\xC5\xC2\xEB ", ""}, // "号码 "
    {"\xBA\xC5 ", ""},         // "号 "
    {"\xA3\xBA", ""},          // "："
    {"-", ""},
    {":", ""},
    {"QQ,", "QQ"},
    {"QQ\xA3\xAC", "QQ"},     // "QQ，"
    {"\xBA\xC5\xC2\xEB", ""}, // "号码"
    {"\xBA\xC5", ""},         // "号"
}};

// Two letters "q" in a row, in any case. The label search needs "QQ" in the text; the spelling
// rewrites bring one in only where the line holds "qq" already, in some case, and without a
// label no later rewrite runs.
std::size_t findDoubleQ(std::string_view text, std::size_t from) {
    constexpr char kEitherCase[2] = {'q', 'Q'};
    return text::bytescan::findPair(text, from, kEitherCase, kEitherCase);
}

constexpr std::array<TriggerSearch, 1> kTriggers{findDoubleQ};

void extractFromLine(std::string_view line, const ResultFn& addResult) {
    std::string text = applyRewrites(std::string(line), kLabelSpellings);
    for (int label = 0; label < kLabelsPerLine; ++label) {
        if (find(kQQLabel, text) == 0) {
            // The text stays as it is, so no later round finds a label either.
            return;
        }
        text = applyRewrites(std::move(text), kLabelRewrites);
        // The digits stay in the text; the next round looks for the next label behind this one.
        text = copy(text, static_cast<long long>(find(kQQLabel, text)) + 2, kRestCap);
        const std::size_t run = leadingRunLength(text, kDigits);
        if (run >= kShortestNumber && run <= kLongestNumber) {
            addResult(std::string_view(text).substr(0, run));
        }
    }
}

} // namespace

LineTriggers qqTriggers() {
    return kTriggers;
}

void extractQQNumbers(const std::vector<std::string>& pageLines, const ResultFn& addResult) {
    forEachTriggeredLine(kTriggers, pageLines, [&](const std::string& line) { extractFromLine(line, addResult); });
}

} // namespace tarnwick::extract
