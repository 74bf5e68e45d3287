#include <gtest/gtest.h>

#include "ExtractorCases.h"
#include "support/CaseName.h"

namespace tarnwick::testing {
namespace {

const std::vector<LineCase> kQQCases = {
    {"NumberWordAndFullWidthColon", {gbkText("QQ号码：12345678")}, {"12345678"}},
    {"NumberWordAndColon", {gbkText("QQ号码:12345678")}, {"12345678"}},
    {"LowerCaseLabelAndColonSpace", {"qq: 12345"}, {"12345"}},
    {"MixedCaseLabels", {"Qq12345 qQ23456"}, {"12345", "23456"}},
    {"NumberSignThenSpace", {gbkText("QQ号 123456")}, {"123456"}},
    {"HyphensDeleted", {"QQ: 123-456-789"}, {"123456789"}},
    {"CommaBehindLabel", {gbkText("QQ，1234567"), "QQ,1234567"}, {"1234567", "1234567"}},
    {"TwoSpacesBehindLabel", {"QQ  12345"}, {"12345"}},
    {"ThreeSpacesBehindLabel", {"QQ   12345"}, {}},
    {"FourDigitsDropped", {"QQ1234"}, {}},
    {"FiveDigitsTaken", {"QQ12345"}, {"12345"}},
    {"TenDigitsTaken", {"QQ1234567890"}, {"1234567890"}},
    {"ElevenDigitsDropped", {"QQ12345678901"}, {}},
    {"NoDigitBehindLabel", {gbkText("QQ群：1234567")}, {}},
    {"SpaceEndsTheRun", {"QQ 12345 6789"}, {"12345"}},
    {"TwoLabelsInOrder", {gbkText("qq：1234567 qq：7654321")}, {"1234567", "7654321"}},
    {"DroppedRunUsesItsLabel", {"QQ123456789012 QQ12345"}, {"12345"}},
    {"ThreeLabelsPerLine", {"QQ12345 QQ23456 QQ34567 QQ45678"}, {"12345", "23456", "34567"}},
    {"SecondLabelWithin255Bytes", {"QQ12345" + std::string(240, ' ') + "QQ23456"}, {"12345", "23456"}},
    {"SecondLabelBeyond255Bytes", {"QQ12345" + std::string(250, ' ') + "QQ23456"}, {"12345"}},
    {"PersonalSpaceLink", {"http://user.qzone.qq.com/123456789"}, {"123456789"}},
    {"PersonalSpaceLinkIgnoresCase", {"HTTP://User.Qzone.QQ.com/12345"}, {"12345"}},
    {"NoLabel", {"Tel 12345678"}, {}},
};

class QQExtractorTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(QQExtractorTest, HandsOverExpectedNumbers) {
    EXPECT_EQ(extractAll(extract::extractQQNumbers, GetParam().lines), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Lines, QQExtractorTest, ::testing::ValuesIn(kQQCases), tarnwick::testing::CaseName());

} // namespace
} // namespace tarnwick::testing
