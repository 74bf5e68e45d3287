#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/CaseName.h"

#include "text/TextPrimitives.h"

namespace tarnwick::text {
namespace {

// 丂 (81 40): a double-byte character whose second byte is "@".
const std::string kCharEndingInAt = "\x81\x40";

struct FindCase {
    const char* name;
    std::string pattern;
    std::string text;
    std::size_t position;
};

class FindTest : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindTest, GivesOneBasedPositionOrZero) {
    EXPECT_EQ(find(GetParam().pattern, GetParam().text), GetParam().position);
}

INSTANTIATE_TEST_SUITE_P(
    Text, FindTest,
    ::testing::Values(FindCase{"FirstOccurrence", "an", "banana", 2}, FindCase{"AtTheStart", "ba", "banana", 1},
                      FindCase{"AtTheEnd", "na", "bxxxna", 5}, FindCase{"Absent", "x", "banana", 0},
                      FindCase{"CaseSensitive", "A", "banana", 0}, FindCase{"EmptyPattern", "", "banana", 0},
                      FindCase{"EmptyText", "a", "", 0}, FindCase{"PatternLongerThanText", "bananas", "banana", 0},
                      FindCase{"SecondByteOfDoubleByteCharacter", "@", kCharEndingInAt + "x@y", 2}),
    testing::CaseName());

struct CopyCase {
    const char* name;
    std::string text;
    long long from;
    long long count;
    std::string expected;
};

class CopyTest : public ::testing::TestWithParam<CopyCase> {};

TEST_P(CopyTest, ClipsToTheText) {
    EXPECT_EQ(copy(GetParam().text, GetParam().from, GetParam().count), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Text, CopyTest,
    ::testing::Values(CopyCase{"Middle", "abcdef", 2, 3, "bcd"}, CopyCase{"FromZeroCountsAsOne", "abcdef", 0, 2, "ab"},
                      CopyCase{"NegativeFromCountsAsOne", "abcdef", -5, 2, "ab"},
                      CopyCase{"FromAtLastByte", "abcdef", 6, 9, "f"}, CopyCase{"FromPastTheEnd", "abcdef", 7, 1, ""},
                      CopyCase{"CountZero", "abcdef", 1, 0, ""}, CopyCase{"CountNegative", "abcdef", 1, -1, ""},
                      CopyCase{"EmptyText", "", 1, 5, ""},
                      CopyCase{"CountPastTheEndStopsAtTheEnd", "abcdef", 4, 255, "def"},
                      CopyCase{"HugeCountDoesNotOverflow", "abcdef", 3, LLONG_MAX, "cdef"},
                      CopyCase{"HugeFromGivesNothing", "abcdef", LLONG_MAX, LLONG_MAX, ""}),
    testing::CaseName());

TEST(Copy, RestCapCutsALongRestTo255Bytes) {
    const std::string text = "x" + std::string(300, 'a');
    EXPECT_EQ(copy(text, 2, kRestCap), std::string(255, 'a'));
}

struct ReplaceCase {
    const char* name;
    std::string text;
    std::string oldText;
    std::string newText;
    std::string expected;
};

class ReplaceAllTest : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceAllTest, ReplacesInOnePass) {
    const auto& c = GetParam();
    EXPECT_EQ(replaceAll(c.text, c.oldText, c.newText), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Text, ReplaceAllTest,
    ::testing::Values(ReplaceCase{"EveryOccurrence", "a-b-c", "-", "+", "a+b+c"},
                      ReplaceCase{"ThreeHyphensBecomeTwo", "1---2", "--", "-", "1--2"},
                      ReplaceCase{"FourHyphensBecomeTwo", "1----2", "--", "-", "1--2"},
                      ReplaceCase{"ReplacementIsNotScannedAgain", "aa", "a", "aa", "aaaa"},
                      ReplaceCase{"EmptyNewDeletes", "a b  c", " ", "", "abc"},
                      ReplaceCase{"PatternCaseIgnored", "Fax: fAX: FAX:", "fax:", "FAX:", "FAX: FAX: FAX:"},
                      ReplaceCase{"NewTextKeepsItsCase", "qq Qq qQ", "qq", "QQ", "QQ QQ QQ"},
                      ReplaceCase{"EmptyOldLeavesTextAlone", "abc", "", "x", "abc"},
                      ReplaceCase{"EmptyText", "", "a", "b", ""},
                      ReplaceCase{"PartialMatchAtTheEnd", "xa", "ab", "-", "xa"},
                      // 传真：123 -> FAX:123 (B4 AB D5 E6 A3 BA)
                      ReplaceCase{"DoubleBytePattern",
                                  "\xB4\xAB\xD5\xE6\xA3\xBA"
                                  "123",
                                  "\xB4\xAB\xD5\xE6\xA3\xBA", "FAX:", "FAX:123"},
                      // info＃host -> info@host (full-width number sign A3 A3)
                      ReplaceCase{"FullWidthNumberSign", "info\xA3\xA3host", "\xA3\xA3", "@", "info@host"},
                      // The "@" that is the second byte of 丂 is inside a character: only the real "@" changes.
                      ReplaceCase{"NoMatchInsideADoubleByteCharacter", kCharEndingInAt + "@", "@", "#",
                                  kCharEndingInAt + "#"},
                      // 埃 (B0 A3) then BA 41: the bytes A3 BA of "：" straddle two characters.
                      ReplaceCase{"NoMatchAcrossCharacters", "\xB0\xA3\xBA\x41", "\xA3\xBA", ":", "\xB0\xA3\xBA\x41"},
                      // Ａ (A3 C1) and ａ (A3 E1): full-width letters are no ASCII letters, so their case counts.
                      ReplaceCase{"FullWidthLettersKeepCase", "\xA3\xC1", "\xA3\xE1", "x", "\xA3\xC1"},
                      // The "A" that is the second byte of 丄 (81 41) is inside a character: no "a" of the text.
                      ReplaceCase{"LetterAsSecondByteIsNoMatch", "\x81\x41", "a", "b", "\x81\x41"}),
    testing::CaseName());

// The rule written out plainly: walk the text character by character and test for a match at each.
std::string replaceAllOneCharacterAtATime(std::string_view text, std::string_view oldText, std::string_view newText) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 0x20) : c; };
    const auto matches = [&](std::size_t at) {
        std::size_t i = 0;
        while (i < oldText.size()) {
            if (at + i >= text.size() || charLength(oldText, i) != charLength(text, at + i)) {
                return false;
            }
            for (std::size_t k = 0; k < charLength(oldText, i); ++k) {
                if (lower(oldText[i + k]) != lower(text[at + i + k])) {
                    return false;
                }
            }
            i += charLength(oldText, i);
        }
        return true;
    };
    std::string result;
    std::size_t at = 0;
    while (at < text.size()) {
        if (!oldText.empty() && matches(at)) {
            result += newText;
            at += oldText.size();
        } else {
            result += text.substr(at, charLength(text, at));
            at += charLength(text, at);
        }
    }
    return result;
}

// Random texts built from the bytes that matter (letters of both cases, lead bytes, second bytes
// that are ASCII, bytes that are neither) agree with the plain rules for every pattern: replaceAll
// with the character-by-character walk, find with a byte-wise search.
TEST(ReplaceAllAndFind, AgreeWithThePlainRulesOnRandomTexts) {
    const std::string alphabet("aA@-# \x81\xA3\xBA\x40\x41\xFF\x7F\x80", 14);
    const std::vector<std::string> patterns{"--", "a",     "A@",       "\xA3\xBA", "\xA3\xA3",    "\x81",
                                            "@",  "a\x81", "\xBA\x40", "#",        "\xA3\xBA\x40"};
    std::uint32_t state = 12345;
    const auto nextByte = [&] {
        state = state * 1103515245u + 12345u;
        return alphabet[(state >> 16) % alphabet.size()];
    };
    for (int round = 0; round < 5000; ++round) {
        std::string text;
        const int length = round % 64;
        for (int i = 0; i < length; ++i) {
            text += nextByte();
        }
        for (const auto& pattern : patterns) {
            ASSERT_EQ(replaceAll(text, pattern, "<>"), replaceAllOneCharacterAtATime(text, pattern, "<>"))
                << "pattern " << ::testing::PrintToString(pattern) << " text " << ::testing::PrintToString(text);
            const auto at = std::string_view(text).find(pattern);
            ASSERT_EQ(find(pattern, text), at == std::string_view::npos ? 0 : at + 1)
                << "pattern " << ::testing::PrintToString(pattern) << " text " << ::testing::PrintToString(text);
        }
    }
}

// The character starts of a text, found by walking it character by character from its start.
std::vector<bool> characterStarts(std::string_view text) {
    std::vector<bool> starts(text.size(), false);
    for (std::size_t at = 0; at < text.size(); at += charLength(text, at)) {
        starts[at] = true;
    }
    return starts;
}

// Random texts of lead bytes, bytes that can only close a character, and bytes that can do
// neither, half of them mostly lead bytes in long runs: looking back from a place to any known
// character start gives the walk's answer.
TEST(StartsCharacter, AgreesWithAWalkFromTheStartOnRandomTexts) {
    const std::string mixed("\x81\xA3\xFE\xB0\x40\x7F\xFF\x80"
                            "a@ \n",
                            12);
    const std::string mostlyLeads = std::string(20, '\xA3') + std::string(20, '\xB0') + "\x81\xFE\xFF\x80\x40 ";
    std::uint32_t state = 777;
    const std::string* alphabet = &mixed;
    const auto nextByte = [&] {
        state = state * 1103515245u + 12345u;
        return (*alphabet)[(state >> 16) % alphabet->size()];
    };
    for (int round = 0; round < 2000; ++round) {
        alphabet = round % 2 == 0 ? &mixed : &mostlyLeads;
        std::string text;
        for (int i = 0; i < round % 40 + 1; ++i) {
            text += nextByte();
        }
        const std::vector<bool> starts = characterStarts(text);
        for (std::size_t boundary = 0; boundary < text.size(); ++boundary) {
            if (!starts[boundary]) {
                continue;
            }
            for (std::size_t at = boundary; at < text.size(); ++at) {
                ASSERT_EQ(startsCharacter(text, boundary, at), starts[at])
                    << "text " << ::testing::PrintToString(text) << " from " << boundary << " at " << at;
            }
        }
    }
}

TEST(ReplaceAll, LongTextWithoutThePatternComesBackUnchanged) {
    std::string text;
    for (int i = 0; i < 2000; ++i) {
        text += "\xC9\xEE\xDB\xDA abc "; // 深圳 abc
    }
    EXPECT_EQ(replaceAll(text, "#", "@"), text);
    EXPECT_EQ(replaceAll(text, "\xA3\xA3", "@"), text);
}

TEST(LowerCase, ChangesOnlyTheBytesAToZ) {
    EXPECT_EQ(lowerCase("ABC xyz @[`{09"), "abc xyz @[`{09");
    EXPECT_EQ(lowerCase("\xC1\xDA\xFF"), "\xC1\xDA\xFF");
    // Byte-wise: the second byte of 丄 (81 41) changes too.
    EXPECT_EQ(lowerCase("\x81\x41"), "\x81\x61");
}

TEST(LowerCase, EveryByteValueAtEveryPlaceInALongText) {
    std::string text;
    for (int round = 0; round < 3; ++round) { // three offsets against any eight-byte grouping
        for (int byte = 0; byte < 256; ++byte) {
            text += static_cast<char>(byte);
        }
        text += 'Q';
    }
    const std::string lowered = lowerCase(text);
    ASSERT_EQ(lowered.size(), text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const int expected = byte >= 'A' && byte <= 'Z' ? byte + 0x20 : byte;
        EXPECT_EQ(static_cast<unsigned char>(lowered[i]), expected) << "byte " << static_cast<int>(byte);
    }
}

TEST(InSet, OneByteTextBelongsWhenFoundInTheSet) {
    const std::string allowed = "abcdefghijklmnopqrstuvwxyz0123456789-_&.";
    EXPECT_TRUE(inSet("a", allowed));
    EXPECT_TRUE(inSet(".", allowed));
    EXPECT_FALSE(inSet("A", allowed));
    EXPECT_FALSE(inSet("", allowed));
    EXPECT_FALSE(inSet("\xC9", allowed)); // first byte of 深
    // The second byte of 乤 (81 61) is "a": it belongs, as the ASCII character of the same value does.
    EXPECT_TRUE(inSet(copy("\x81\x61", 2, 1), allowed));
    EXPECT_TRUE(inSet('a', allowed));
    EXPECT_FALSE(inSet('\x81', allowed));
}

struct TrimCase {
    const char* name;
    std::string text;
    std::string expected;
};

class TrimTest : public ::testing::TestWithParam<TrimCase> {};

TEST_P(TrimTest, RemovesBytesUpToSpaceAtBothEnds) {
    EXPECT_EQ(trim(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Text, TrimTest,
                         ::testing::Values(TrimCase{"Spaces", "  a b  ", "a b"},
                                           TrimCase{"ControlBytes",
                                                    "\t\r\n\x01"
                                                    "a\x1F\x20",
                                                    "a"},
                                           TrimCase{"ZeroByte", std::string("\0a\0", 3), "a"},
                                           TrimCase{"OnlyBlanks", " \t ", ""}, TrimCase{"Empty", "", ""},
                                           TrimCase{"ExclamationMarkStays", "!a!", "!a!"},
                                           // The full-width space (A1 A1) is above 0x20 and stays.
                                           TrimCase{"FullWidthSpaceStays", " \xA1\xA1x\xA1\xA1 ", "\xA1\xA1x\xA1\xA1"}),
                         testing::CaseName());

} // namespace
} // namespace tarnwick::text
