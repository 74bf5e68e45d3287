#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/CaseName.h"

#include "text/Lines.h"

namespace tarnwick::text {
namespace {

using Lines = std::vector<std::string>;

struct SplitCase {
    const char* name;
    std::string text;
    Lines expected;
};

class SplitLinesTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitLinesTest, BreaksAtCrLfOrCrLf) {
    EXPECT_EQ(splitLines(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Text, SplitLinesTest,
                         ::testing::Values(SplitCase{"Empty", "", {}}, SplitCase{"NoBreak", "a", {"a"}},
                                           SplitCase{"CrLf", "a\r\nb", {"a", "b"}},
                                           SplitCase{"CrAndLfAlone", "a\rb\nc", {"a", "b", "c"}},
                                           SplitCase{"LfCrIsTwoBreaks", "a\n\rb", {"a", "", "b"}},
                                           SplitCase{"CrCrLfIsTwoBreaks", "a\r\r\nb", {"a", "", "b"}},
                                           SplitCase{"BreakAtTheEndAddsNoLine", "a\r\n", {"a"}},
                                           SplitCase{"TwoBreaksAtTheEndAddOneEmptyLine", "a\n\n", {"a", ""}},
                                           SplitCase{"OnlyABreak", "\r\n", {""}},
                                           SplitCase{"NoTrimming", " a \t\r\n b", {" a \t", " b"}},
                                           // The breaks are searched sixteen bytes at a step: a CR LF
                                           // across two steps, breaks deep inside later ones.
                                           SplitCase{"BreaksBeyondSixteenBytes",
                                                     std::string(15, 'a') + "\r\n" + std::string(20, 'b') + "\n" +
                                                         std::string(40, 'c') + "\r" + std::string(3, 'd'),
                                                     {std::string(15, 'a'), std::string(20, 'b'), std::string(40, 'c'),
                                                      std::string(3, 'd')}}),
                         testing::CaseName());

TEST(SplitEditorLines, CutsEachLineToItsFirst4096Bytes) {
    const std::string longLine = std::string(4096, 'a') + "tail";
    const std::string exact(4096, 'b');
    const Lines lines = splitEditorLines(longLine + "\r\n" + exact + "\nshort");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], std::string(4096, 'a'));
    EXPECT_EQ(lines[1], exact);
    EXPECT_EQ(lines[2], "short");
}

TEST(JoinLinesCrLf, EndsEveryLineWithCrLfAndSplitsBack) {
    const Lines lines{"a", "", "\xC9\xEE\xDB\xDA"}; // 深圳
    const std::string text = joinLinesCrLf(lines);
    EXPECT_EQ(text, "a\r\n\r\n\xC9\xEE\xDB\xDA\r\n");
    EXPECT_EQ(splitLines(text), lines);
    EXPECT_EQ(joinLinesCrLf({}), "");
}

} // namespace
} // namespace tarnwick::text
