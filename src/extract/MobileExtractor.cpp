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
using text::kRestCap;

// Searched in this order, each in what the search before left.
constexpr std::array<std::string_view, 3> kMobilePrefixes{"13", "15", "18"};
constexpr int kRoundsPerLine = 3;
constexpr std::size_t kMobileLength = 11;

constexpr char kPrefixFirsts[2] = {'1', '1'};

std::size_t findPrefix13Or15(std::string_view text, std::size_t from) {
    constexpr char kSeconds[2] = {'3', '5'};
    return text::bytescan::findPair(text, from, kPrefixFirsts, kSeconds);
}

std::size_t findPrefix18(std::string_view text, std::size_t from) {
    constexpr char kSeconds[2] = {'8', '8'};
    return text::bytescan::findPair(text, from, kPrefixFirsts, kSeconds);
}

// The working text only ever shrinks to a part of the line, so a line without a prefix yields
// nothing.
constexpr std::array<TriggerSearch, 2> kTriggers{findPrefix13Or15, findPrefix18};

void extractFromLine(std::string_view line, const ResultFn& addResult) {
    std::string text(line);
    for (int round = 0; round < kRoundsPerLine; ++round) {
        bool found = false;
        for (const auto prefix : kMobilePrefixes) {
            const auto at = text::find(prefix, text);
            if (at == 0) {
                continue;
            }
            found = true;
            // Everything before the prefix is dropped for good.
            const std::string fromPrefix = copy(text, static_cast<long long>(at), kRestCap);
            const std::size_t run = leadingRunLength(fromPrefix, kDigits);
            text = copy(fromPrefix, static_cast<long long>(run) + 1, kRestCap);
            if (run == kMobileLength) {
                addResult(std::string_view(fromPrefix).substr(0, run));
            }
        }
        if (!found) {
            // The text is unchanged, so no later round finds anything either.
            return;
        }
    }
}

} // namespace

LineTriggers mobileTriggers() {
    return kTriggers;
}

void extractMobileNumbers(const std::vector<std::string>& pageLines, const ResultFn& addResult) {
    forEachTriggeredLine(kTriggers, pageLines, [&](const std::string& line) { extractFromLine(line, addResult); });
}

} // namespace tarnwick::extract
