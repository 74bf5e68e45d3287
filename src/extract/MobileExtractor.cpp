#include <array>
#include <string>
#include <string_view>

#include "extract/Extractors.h"
#include "extract/LineScan.h"
#include "text/TextPrimitives.h"

namespace tarnwick::extract {

namespace {

using text::copy;
using text::kRestCap;

// Searched in this order, each in what the search before left.
constexpr std::array<std::string_view, 3> kMobilePrefixes{"13", "15", "18"};
constexpr int kRoundsPerLine = 3;
constexpr std::size_t kMobileLength = 11;

// Whether any prefix occurs in the line. The working text only ever shrinks to a part of the
// line, so a line without one yields nothing and is passed over without copying it.
bool mayHoldNumber(std::string_view line) {
    for (auto at = line.find('1'); at != std::string_view::npos; at = line.find('1', at + 1)) {
        if (at + 1 < line.size() && (line[at + 1] == '3' || line[at + 1] == '5' || line[at + 1] == '8')) {
            return true;
        }
    }
    return false;
}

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

void ExtractMobileNumbers(const std::vector<std::string>& pageLines, const ResultFn& addResult) {
    for (const auto& line : pageLines) {
        if (mayHoldNumber(line)) {
            extractFromLine(line, addResult);
        }
    }
}

} // namespace tarnwick::extract
