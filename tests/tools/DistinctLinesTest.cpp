#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include <unicode/ucol.h>

#include "support/CaseName.h"
#include "tools/CaselessCollator.h"
#include "tools/DistinctLines.h"

namespace tarnwick::tools {
namespace {

// The plain algorithm the fast one must match: each line looked up by binary search in a
// sorted list and inserted at its place unless an equal line is there; lines compare by the
// collator at secondary strength on their folded texts (decoded and folded as whole lines by
// ICU), ties by their tie texts.
std::vector<std::string> insertionMerge(const std::vector<std::string>& lines, const char* locale) {
    CaselessCollator folding(locale);
    UErrorCode status = U_ZERO_ERROR;
    UCollator* collator = ucol_open(locale, &status);
    ucol_setStrength(collator, UCOL_SECONDARY);
    auto compare = [&](const std::string& a, const std::string& b) {
        std::u16string foldedA, foldedB;
        CaselessCollator::foldWhole(a, foldedA);
        CaselessCollator::foldWhole(b, foldedB);
        const UCollationResult order =
            ucol_strcoll(collator, reinterpret_cast<const UChar*>(foldedA.data()), static_cast<int32_t>(foldedA.size()),
                         reinterpret_cast<const UChar*>(foldedB.data()), static_cast<int32_t>(foldedB.size()));
        return order != UCOL_EQUAL ? static_cast<int>(order) : folding.tieText(a).compare(folding.tieText(b));
    };
    std::vector<std::string> merged;
    for (const std::string& line : lines) {
        auto at = std::lower_bound(merged.begin(), merged.end(), line,
                                   [&](const std::string& a, const std::string& b) { return compare(a, b) < 0; });
        if (at == merged.end() || compare(*at, line) != 0) {
            merged.insert(at, line);
        }
    }
    ucol_close(collator);
    return merged;
}

// Short lines from pieces chosen to collide: case pairs, full-width and kana variants, an
// ignorable control character, a space, Chinese characters.
std::vector<std::string> collidingLines(std::size_t count) {
    const std::vector<std::string> pieces = {"a",        "A",        "b",        "B",        " ",
                                             "\x01",     "-",        "\xA3\xC1", "\xA3\xE1", "\xA4\xA2",
                                             "\xA5\xA2", "\xD6\xD0", "\xB0\xA2", "\xA6\xB2", "\xA6\xD2"};
    std::mt19937 random(12345);
    std::uniform_int_distribution<std::size_t> length(0, 4), piece(0, pieces.size() - 1);
    std::vector<std::string> lines(count);
    for (std::string& line : lines) {
        for (std::size_t n = length(random); n > 0; --n) {
            line += pieces[piece(random)];
        }
    }
    return lines;
}

// Page lines that share long starts (longer than the key bytes the sort carries inline), end in
// colliding pieces, and repeat in other letter case, so that many lines need their whole keys
// and tie texts.
std::vector<std::string> longLinesWithSharedStarts(std::size_t count) {
    const std::vector<std::string> starts = {
        "\xC9\xEE\xDB\xDA\xC2\xC3\xD3\xCE\xD3\xD0\xCF\xDE\xB9\xAB\xCB\xBE \xB4\xAB\xD5\xE6\xA3\xBA", // 深圳旅游有限公司
                                                                                                     // 传真：
        "http://www.example.com/shop/index.html?page=",
        "Mail: Sales.Department.Of.The.Company@Example.COM ",
        "",
    };
    const std::vector<std::string> pieces = {"a",        "A",        "1",        "-",        " ",
                                             "\x01",     "\xA3\xC1", "\xA4\xA2", "\xA5\xA2", "\xD6\xD0",
                                             "\xB0\xA2", "\xA6\xB2", "\xA6\xD2", "\x81",     "Q"};
    std::mt19937 random(777);
    std::uniform_int_distribution<std::size_t> length(0, 3), piece(0, pieces.size() - 1), start(0, starts.size() - 1);
    std::vector<std::string> lines(count);
    for (std::string& line : lines) {
        line = starts[start(random)];
        for (std::size_t n = length(random); n > 0; --n) {
            line += pieces[piece(random)];
        }
        if (random() % 4 == 0) {
            for (char& c : line) {
                c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c >= 'A' && c <= 'Z' ? c + 32 : c);
            }
        }
    }
    return lines;
}

std::vector<std::string> fastMerge(const std::vector<std::string>& lines, const char* locale, unsigned workers) {
    const std::vector<std::string_view> views(lines.begin(), lines.end());
    CaselessCollator collator(locale);
    std::vector<std::string> merged;
    for (std::uint32_t index : distinctLinesInOrder(views, collator, workers)) {
        merged.push_back(lines[index]);
    }
    return merged;
}

// The result must not depend on how the work is shared out over threads, however the parts fall
// among runs of lines with equal keys.
TEST(DistinctLines, LongLinesSharingStartsMatchInsertionForAnyNumberOfWorkers) {
    const std::vector<std::string> lines = longLinesWithSharedStarts(2000);
    for (const char* locale : {"", "zh_CN"}) {
        const std::vector<std::string> expected = insertionMerge(lines, locale);
        EXPECT_GT(expected.size(), 400u);
        for (unsigned workers : {1u, 2u, 3u, 7u}) {
            EXPECT_EQ(fastMerge(lines, locale, workers), expected) << locale << " with " << workers << " workers";
        }
    }
}

struct LocaleCase {
    const char* name;
    const char* locale; // "" is the root collation
};

void PrintTo(const LocaleCase& row, std::ostream* out) {
    *out << row.name;
}

class DistinctLinesMatchInsertion : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(DistinctLinesMatchInsertion, SameLinesSameOrderSameSpellings) {
    const std::vector<std::string> lines = collidingLines(3000);
    const std::vector<std::string_view> views(lines.begin(), lines.end());
    CaselessCollator collator(GetParam().locale);
    std::vector<std::string> fast;
    for (std::uint32_t index : distinctLinesInOrder(views, collator)) {
        fast.push_back(lines[index]);
    }
    const std::vector<std::string> expected = insertionMerge(lines, GetParam().locale);
    EXPECT_GT(expected.size(), 500u);
    EXPECT_EQ(fast, expected);
}

INSTANTIATE_TEST_SUITE_P(Locales, DistinctLinesMatchInsertion,
                         ::testing::Values(LocaleCase{"root", ""}, LocaleCase{"zh_CN", "zh_CN"}),
                         tarnwick::testing::CaseName());

} // namespace
} // namespace tarnwick::tools
