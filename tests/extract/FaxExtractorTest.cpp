#include <gtest/gtest.h>

#include "ExtractorCases.h"
#include "support/CaseName.h"

namespace tarnwick::testing {
namespace {

// Digits in the samples are 2 to 7 or 9, so that no country prefix forms by accident.
const std::string kNumber = "0755-23456792";

const std::vector<LineCase> kFaxCases = {
    {"SpacesDeletedBeforeTakingNumber", {gbkText("传真：0572-2345 6792")}, {"0572-23456792"}},
    {"CountryCodeAndBrackets", {"Fax: +86 (755) 2345-6792"}, {"0755-2345-6792"}},
    {"LeadingBracketBecomesDroppedHyphen", {"FAX:(0755)23456792"}, {kNumber}},
    {"CountryPrefixWithHyphen", {"fax:0086-25-2345-6792"}, {"025-2345-6792"}},
    {"CountryPrefixWithoutHyphen", {gbkText("传真号码：8623456792345")}, {"023456792345"}},
    {"CountryPrefixesInSequence", {"FAX:0086-86-755-2345679", "FAX:0086862345679234"}, {"0755-2345679", "02345679234"}},
    {"LeadingZeroAdded", {"FAX:755-23456792"}, {kNumber}},
    {"TrailingHyphenDropped", {"FAX:0755-2345679("}, {"0755-2345679"}},
    // Six hyphens shrink to three, then two; only one of them is dropped.
    {"OnlyOneTrailingHyphenDropped", {"FAX:0755-23456792))))))"}, {"0755-23456792-"}},
    {"HyphenRunsShrink", {"FAX:0755----2345--6792"}, {"0755-2345-6792"}},
    {"TenBytesTooShort", {"FAX:0" + std::string(9, '2')}, {}},
    {"ElevenBytesTaken", {"FAX:0" + std::string(10, '2')}, {"0" + std::string(10, '2')}},
    {"TwentyNineBytesTaken", {"FAX:0" + std::string(28, '2')}, {"0" + std::string(28, '2')}},
    {"ThirtyBytesTooLong", {"FAX:0" + std::string(29, '2')}, {}},
    {"DigitsBehindSpacesJoined", {gbkText("传真：0755-23456792 0755-23456792")}, {"0755-234567920755-23456792"}},
    {"OnlyFirstLabelOfALine", {gbkText("传真：0755-23456792 FAX:025-23456792")}, {kNumber}},
    {"LabelWithoutNumber", {gbkText("传真：请来电")}, {}},
    // Row one eats the space behind "(Fax)", so no marker forms.
    {"ParenthesisedLabelThenSpace", {"(Fax) 0755-23456792"}, {}},
    {"ParenthesisedLabelThenColon", {"(Fax): 0755-23456792"}, {kNumber}},
    {"ParenthesisedLabelThenTwoSpaces", {"(Fax)  0755-23456792"}, {kNumber}},
    {"FullWidthParenthesisedLabel",
     {gbkText("（FAX）：0755-23456792"), gbkText("（fax） 0755-23456792")},
     {kNumber, kNumber}},
    {"LabelSpellings",
     {gbkText("传真 0755-23456792"), gbkText("传真: 0755-23456792"), gbkText("传真至：0755-23456792"),
      gbkText("fAx：0755-23456792"), gbkText("Fax号码：0755-23456792"), gbkText("FAX至：0755-23456792"),
      "fax 0755-23456792", "Fax;0755-23456792"},
     std::vector<std::string>(8, kNumber)},
    // The marker search is case-sensitive and runs after the spaces are gone.
    {"SpacedCapitalsFormTheMarker", {"F A X:0755-23456792", "f a x:0755-23456792"}, {kNumber}},
    // ";" becomes ":", two spaces become one and the last goes: the "X" stands behind a space only.
    {"SpacedCapitalsBeforeSemicolon", {"FA  X;0755-23456792"}, {kNumber}},
    {"LowerCaseLabelInsideAWord", {"telefax0755-23456792", "Telefax:0755-23456792"}, {kNumber}},
    {"TabIsNoSpace", {"FAX\t0755-23456792"}, {}},
    {"NoLabel", {"Tel: 0755-23456792"}, {}},
};

class FaxExtractorTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(FaxExtractorTest, HandsOverExpectedNumbers) {
    EXPECT_EQ(extractAll(extract::extractFaxNumbers, GetParam().lines), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Lines, FaxExtractorTest, ::testing::ValuesIn(kFaxCases), tarnwick::testing::CaseName());

// A line without a trigger is passed over, so it must be one the rewrites give nothing for.
// " Fax" behind a line holds a trigger however they are drawn and adds no number (a marker it
// may make has nothing behind it), so a line must give with it exactly what it gives alone.
TEST(FaxExtractorTrigger, NoLineThatGivesANumberIsPassedOver) {
    const std::vector<std::string> pieces = {"F",
                                             "A",
                                             "X",
                                             "f",
                                             "a",
                                             "x",
                                             " ",
                                             "  ",
                                             ";",
                                             ":",
                                             "(",
                                             ")",
                                             "F A X:",
                                             "FA  X;",
                                             "F AX",
                                             "fax",
                                             "(Fax)",
                                             "Fax",
                                             "\t",
                                             "\x81",
                                             "\xA3\xBA",
                                             gbkText("（"),
                                             gbkText("）"),
                                             gbkText("传真"),
                                             gbkText("号码"),
                                             gbkText("至"),
                                             "\xB4\xAB",
                                             "0755-23456792",
                                             "86",
                                             "+"};
    std::uint32_t state = 7;
    const auto draw = [&state] {
        state = state * 1103515245u + 12345u;
        return state >> 16;
    };
    std::size_t numbers = 0;
    for (int i = 0; i < 20000; ++i) {
        std::string line;
        for (std::uint32_t n = draw() % 6; n > 0; --n) {
            line += pieces[draw() % pieces.size()];
        }
        line += "0755-23456792"; // a number behind whatever label the pieces may have made
        for (std::uint32_t n = draw() % 3; n > 0; --n) {
            line += pieces[draw() % pieces.size()];
        }
        const std::vector<std::string> alone = extractAll(extract::extractFaxNumbers, {line});
        ASSERT_EQ(alone, extractAll(extract::extractFaxNumbers, {line + " Fax"})) << ::testing::PrintToString(line);
        numbers += alone.size();
    }
    EXPECT_GT(numbers, 300u);
}

} // namespace
} // namespace tarnwick::testing
