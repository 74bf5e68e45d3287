#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ExtractorCases.h"
#include "extract/LineTriggers.h"
#include "support/CaseName.h"

namespace tarnwick::testing {
namespace {

using extract::LineTriggers;

struct TriggerCase {
    std::string name;
    LineTriggers triggers;
    LineExtractor extractor;
};

void PrintTo(const TriggerCase& triggerCase, std::ostream* out) {
    *out << triggerCase.name;
}

// Random page lines put together from pieces that give items of every kind, pieces that nearly
// do, and the double-byte characters whose bytes look like triggers across a character boundary.
class RandomLines {
public:
    std::string next() {
        static const std::vector<std::string> kPieces = {"a@host.ef.gh",
                                                         "b#host.ef.gh",
                                                         "c\xA3\xA3host.ef.gh", // ＃
                                                         "\xB0\xA3",
                                                         "\xA3\xAC",
                                                         "\xA3\xA3",
                                                         "\x81", // 埃, ，
                                                         "QQ: 12345",
                                                         "qq 654321",
                                                         "user.qzone.qq.com/1234567",
                                                         "Q",
                                                         "\xBA\xC5\xC2\xEB", // 号码
                                                         "fax: 010-12345678",
                                                         "\xB4\xAB\xD5\xE6\xA3\xBA",
                                                         "\xB4\xAB",
                                                         "(0755)2601234",
                                                         "x",
                                                         "X", // 传真：
                                                         "13812345678",
                                                         "15",
                                                         "18",
                                                         "1",
                                                         "3",
                                                         "8",
                                                         "12345678901",
                                                         " ",
                                                         ":",
                                                         "-",
                                                         ".",
                                                         "ab"};
        std::string line;
        const std::uint32_t pieces = draw() % 12;
        for (std::uint32_t i = 0; i < pieces; ++i) {
            line += kPieces[draw() % kPieces.size()];
        }
        return line;
    }

private:
    std::uint32_t draw() {
        m_state = m_state * 1103515245u + 12345u;
        return m_state >> 16;
    }

    std::uint32_t m_state = 2024;
};

class LineTriggersTest : public ::testing::TestWithParam<TriggerCase> {};

// Text of many lines, scanned once from line start to line start, finds a trigger within exactly
// the lines that hold one on their own: the finds do not depend on where a search begins, line
// breaks of both kinds included.
TEST_P(LineTriggersTest, ManyLinesAreScannedAsTheirLinesAre) {
    RandomLines random;
    std::vector<std::string> lines;
    std::string text;
    for (int i = 0; i < 3000; ++i) {
        lines.push_back(random.next());
        text += lines.back() + (i % 3 == 0 ? "\r\n" : "\n");
    }
    extract::TriggerScanner scanner(GetParam().triggers, text);
    std::size_t lineStart = 0;
    for (const auto& line : lines) {
        const std::size_t found = scanner.next(lineStart);
        ASSERT_EQ(found < lineStart + line.size(), extract::holdsTrigger(GetParam().triggers, line))
            << ::testing::PrintToString(line);
        lineStart = text.find('\n', lineStart) + 1;
    }
    EXPECT_EQ(scanner.next(text.size()), text.size());
}

INSTANTIATE_TEST_SUITE_P(Extractors, LineTriggersTest,
                         ::testing::Values(TriggerCase{"Email", extract::emailTriggers(), &extract::extractEmails},
                                           TriggerCase{"Fax", extract::faxTriggers(), &extract::extractFaxNumbers},
                                           TriggerCase{"Mobile", extract::mobileTriggers(),
                                                       &extract::extractMobileNumbers},
                                           TriggerCase{"QQ", extract::qqTriggers(), &extract::extractQQNumbers}),
                         CaseName());

struct SignCase {
    std::string name;
    std::string line;
    bool holdsTrigger;
};

void PrintTo(const SignCase& signCase, std::ostream* out) {
    *out << signCase.name;
}

class EmailTriggerTest : public ::testing::TestWithParam<SignCase> {};

// The e-mail trigger takes "＃" (A3 A3) only where it stands as a character, as the extractor does.
TEST_P(EmailTriggerTest, FullWidthSignCountsOnlyAsACharacter) {
    EXPECT_EQ(extract::holdsTrigger(extract::emailTriggers(), GetParam().line), GetParam().holdsTrigger);
}

INSTANTIATE_TEST_SUITE_P(Email, EmailTriggerTest,
                         ::testing::Values(SignCase{"FullWidthSign", "a\xA3\xA3", true},
                                           // 埃 (B0 A3) then "，" (A3 AC): A3 A3 straddles them.
                                           SignCase{"BytesAcrossTwoCharacters", "\xB0\xA3\xA3\xAC", false},
                                           // 埃 then ＃: the second A3 A3 pair is a character.
                                           SignCase{"SignBehindACharacterEndingInItsByte", "\xB0\xA3\xA3\xA3", true},
                                           // A lead byte before a byte that cannot close a character stands alone.
                                           SignCase{"LoneLeadByteBefore", "\x81 \xA3\xA3", true},
                                           SignCase{"AtSign", "\xB0\xA3@", true}, SignCase{"NumberSign", "#", true},
                                           SignCase{"Nothing", "\xB0\xA3 plain text", false}),
                         CaseName());

} // namespace
} // namespace tarnwick::testing
