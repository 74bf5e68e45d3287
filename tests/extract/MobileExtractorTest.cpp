#include <gtest/gtest.h>

#include "ExtractorCases.h"
#include "support/CaseName.h"

namespace tarnwick::testing {
namespace {

// Digits behind the prefixes are 0, 2, 4, 6, 7 or 9, so that no prefix forms inside a number.
const std::vector<LineCase> kMobileCases = {
    {"LabelledNumber", {gbkText("手机：13902467092")}, {"13902467092"}},
    {"CountryCodeBeforeNumber", {"8613902467092"}, {"13902467092"}},
    {"TwelveDigitsDropped", {"139024670922"}, {}},
    {"TenDigitsDropped", {"1390246709"}, {}},
    {"HyphenEndsTheRun", {"139-0246-7092"}, {}},
    // The search for "13" comes first and discards everything before its find.
    {"ThirteenSearchedFirst", {"15902467092 13902467092"}, {"13902467092"}},
    {"FifteenBeforeEighteen", {"18902467092 15902467092"}, {"15902467092"}},
    {"OneOfEachPrefixInOrder", {"13902467092 15902467092 18902467092"}, {"13902467092", "15902467092", "18902467092"}},
    {"ThreeRoundsPerLine",
     {"13902467092 13902467094 13902467096 13902467097"},
     {"13902467092", "13902467094", "13902467096"}},
    {"NinePerLineAtMost",
     {"13902467090 15902467090 18902467090 13902467092 15902467092 18902467092 13902467094 15902467094 "
      "18902467094 13902467096"},
     {"13902467090", "15902467090", "18902467090", "13902467092", "15902467092", "18902467092", "13902467094",
      "15902467094", "18902467094"}},
    {"YearUsesOneRound", {gbkText("2013年 13902467092")}, {"13902467092"}},
    {"ThreeYearsUseAllRounds", {gbkText("2013年 2013年 2013年 13902467092")}, {}},
    // The "15" search cuts the second number apart and drops its 9-digit rest.
    {"FifteenInsideSecondNumber", {"13902467092 13150246709"}, {"13902467092"}},
    {"NextNumberWithin255Bytes", {"13" + std::string(240, 'x') + "13902467092"}, {"13902467092"}},
    {"NextNumberBeyond255Bytes", {"13" + std::string(252, 'x') + "13902467092"}, {}},
    {"LinesAreIndependent", {"13902467092", "15902467092"}, {"13902467092", "15902467092"}},
    {"NoPrefix", {"Tel 0755 2467 0920"}, {}},
};

class MobileExtractorTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(MobileExtractorTest, HandsOverExpectedNumbers) {
    EXPECT_EQ(extractAll(extract::extractMobileNumbers, GetParam().lines), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Lines, MobileExtractorTest, ::testing::ValuesIn(kMobileCases), tarnwick::testing::CaseName());

} // namespace
} // namespace tarnwick::testing
