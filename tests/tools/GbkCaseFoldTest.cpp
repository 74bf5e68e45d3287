#include <gtest/gtest.h>

#include <random>

#include "tools/CaselessCollator.h"
#include "tools/GbkCaseFold.h"

namespace tarnwick::tools {
namespace {

// The table's folding where it answers, ICU's whole-line folding everywhere: they must agree.
void expectTableAgreesWithIcu(const std::string& gbk, std::size_t& taken) {
    std::u16string byTable;
    if (!foldGbkByTable(gbk, byTable)) {
        return;
    }
    ++taken;
    std::u16string whole;
    CaselessCollator::foldWhole(gbk, whole);
    ASSERT_EQ(byTable, whole) << ::testing::PrintToString(gbk);
}

// Every text of one and two bytes: every character, every byte pair that is none, and every
// lone byte, each where the decoder may treat it by what follows.
TEST(GbkCaseFold, AgreesWithIcuOnEveryTextOfOneOrTwoBytes) {
    std::size_t taken = 0;
    for (int first = 0; first < 256; ++first) {
        expectTableAgreesWithIcu(std::string(1, static_cast<char>(first)), taken);
        for (int second = 0; second < 256; ++second) {
            expectTableAgreesWithIcu(std::string{static_cast<char>(first), static_cast<char>(second)}, taken);
        }
    }
    // Beside the pairs of ASCII bytes, GBK holds over 21,000 two-byte characters: the table must
    // take them, not leave them all to the decoder.
    EXPECT_GT(taken, 128u * 128u + 21000u) << taken;
}

TEST(GbkCaseFold, FoldsLettersOfEveryScriptGbkHolds) {
    std::u16string folded;
    // "ABC", full-width "ＡＢ", Greek capital sigma, Cyrillic capital a, Roman numeral one, 中
    ASSERT_TRUE(foldGbkByTable("ABC\xA3\xC1\xA3\xC2\xA6\xB2\xA7\xA1\xA2\xF1\xD6\xD0", folded));
    EXPECT_EQ(folded, u"abc\uFF41\uFF42\u03C3\u0430\u2170\u4E2D");
}

// Longer texts from pieces chosen to meet the table's edges: lone lead bytes before ASCII and
// before other lead bytes, bytes that open no character, characters whose case folds.
TEST(GbkCaseFold, AgreesWithIcuOnMixedTexts) {
    const std::vector<std::string> pieces = {"A",        "z",        "0",        " ",        "\x81",
                                             "\x80",     "\xFF",     "\xA3\xC1", "\xA6\xB2", "\xD6\xD0",
                                             "\xB0\xA2", "\x81\x40", "\xFE\xFE", "\xA1\x7F", "@"};
    std::mt19937 random(2024);
    std::uniform_int_distribution<std::size_t> length(0, 12), piece(0, pieces.size() - 1);
    std::size_t taken = 0;
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        for (std::size_t n = length(random); n > 0; --n) {
            text += pieces[piece(random)];
        }
        expectTableAgreesWithIcu(text, taken);
    }
    EXPECT_GT(taken, 1000u);
}

} // namespace
} // namespace tarnwick::tools
