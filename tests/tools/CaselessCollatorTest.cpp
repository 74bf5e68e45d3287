#include <gtest/gtest.h>

#include <algorithm>

#include "support/CaseName.h"
#include "text/Gbk.h"
#include "tools/CaselessCollator.h"
#include "tools/LocaleGuard.h"

namespace tarnwick::tools {
namespace {

struct LocaleCase {
    const char* name;
    const char* lcAll;
    const char* lcCollate;
    const char* lang;
    const char* expected;
};

class UserCollationLocale : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(UserCollationLocale, FirstNonEmptyVariableWithoutCodesetOrModifier) {
    const LocaleCase& c = GetParam();
    testing::LocaleGuard guard(c.lcAll, c.lcCollate, c.lang);
    EXPECT_EQ(userCollationLocale(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Variables, UserCollationLocale,
                         ::testing::Values(LocaleCase{"LcAllWins", "zh_CN.UTF-8", "de_DE", "fr_FR", "zh_CN"},
                                           LocaleCase{"EmptyLcAllSkipped", "", "de_DE.UTF-8@euro", "fr_FR", "de_DE"},
                                           LocaleCase{"LangLast", nullptr, nullptr, "zh_TW.Big5", "zh_TW"},
                                           LocaleCase{"CIsRoot", "C", "zh_CN", "zh_CN", ""},
                                           LocaleCase{"CUtf8IsRoot", nullptr, nullptr, "C.UTF-8", ""},
                                           LocaleCase{"PosixIsRoot", "POSIX", nullptr, nullptr, ""},
                                           LocaleCase{"NothingSetIsRoot", nullptr, nullptr, nullptr, ""}),
                         testing::CaseName());

std::vector<std::uint8_t> keyOf(CaselessCollator& collator, const std::string& gbkLine) {
    std::vector<std::uint8_t> key;
    collator.appendKey(gbkLine, key);
    return key;
}

TEST(CaselessCollator, LetterCaseGivesTheSameKeyAndTieText) {
    CaselessCollator collator("");
    EXPECT_EQ(keyOf(collator, "Abc Mail:"), keyOf(collator, "aBC mAIL:"));
    EXPECT_EQ(collator.tieText("Abc Mail:"), collator.tieText("aBC mAIL:"));
    // Greek capital and small sigma, in GBK.
    EXPECT_EQ(collator.tieText("\xA6\xB2"), collator.tieText("\xA6\xD2"));
}

// The merge sorts by key prefixes and takes whole keys only where those are equal: a prefix must
// be the whole key's first bytes, in every locale, short of the key's closing 0 byte.
TEST(CaselessCollator, KeyPrefixIsTheStartOfTheWholeKey) {
    const std::string lines[] = {
        "",
        "a",
        "Abc Mail:",
        "\xC9\xEE\xDB\xDA \xC2\xC3\xD3\xCE mail: \xB4\xAB\xD5\xE6\xA3\xBA"
        "0755-12345678", // 深圳 旅游 mail: 传真：
        "http://www.example.com/\xB7\xFE\xD7\xB0"
        "123 \xA3\xC1\xA4\xA2\x81 trailing text", // 服装 Ａあ
    };
    for (const char* locale : {"", "zh_CN", "fr_CA", "de"}) {
        CaselessCollator collator(locale);
        for (const std::string& line : lines) {
            const std::vector<std::uint8_t> whole = keyOf(collator, line);
            for (std::size_t count : {1u, 7u, 16u, 32u, 200u}) {
                std::vector<std::uint8_t> prefix(count);
                prefix.resize(collator.keyPrefix(line, prefix.data(), count));
                const std::size_t expected = std::min(count, whole.size() - 1);
                ASSERT_EQ(prefix.size(), expected) << locale << " " << line << " " << count;
                EXPECT_TRUE(std::equal(prefix.begin(), prefix.end(), whole.begin())) << locale << " " << line;
            }
        }
    }
}

// Texts the secondary-strength collator cannot tell apart although they differ by more than
// letter case: the tie text must tell them apart, or the merge would drop one of them.
TEST(CaselessCollator, CollatorTiesThatAreDifferentLinesHaveDifferentTieTexts) {
    CaselessCollator collator("");
    const std::pair<std::string, std::string> pairs[] = {
        {"abc", "\xA3\xC1"
                "bc"},            // a full-width letter A
        {"\xA4\xA2", "\xA5\xA2"}, // hiragana and katakana A
        {"abc", "a\x01"
                "bc"},    // an ignorable control character
        {"\x81", "\x82"}, // lone lead bytes, no GBK character
    };
    for (const auto& [first, second] : pairs) {
        EXPECT_EQ(keyOf(collator, first), keyOf(collator, second)) << first << " / " << second;
        EXPECT_NE(collator.tieText(first), collator.tieText(second)) << first << " / " << second;
    }
}

} // namespace
} // namespace tarnwick::tools
