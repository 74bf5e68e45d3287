#include <gtest/gtest.h>

#include "support/CaseName.h"
#include "support/TempDir.h"
#include "text/Error.h"
#include "tools/KeywordBuilder.h"

namespace tarnwick::tools {
namespace {

struct BuildCase {
    const char* name;
    std::vector<std::string> products;
    std::vector<std::string> markers;
    std::string expected;
};

class BuildKeywordText : public ::testing::TestWithParam<BuildCase> {};

TEST_P(BuildKeywordText, JoinsEveryProductWithEveryMarker) {
    const BuildCase& c = GetParam();
    EXPECT_EQ(buildKeywordText(c.products, c.markers), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, BuildKeywordText,
                         ::testing::Values(
                             // 广州 服装 / 广州 服饰 with 传真: / FAX:
                             BuildCase{"GroupedByProduct",
                                       {"\xB9\xE3\xD6\xDD \xB7\xFE\xD7\xB0", "\xB9\xE3\xD6\xDD \xB7\xFE\xCA\xCE"},
                                       {"\xB4\xAB\xD5\xE6:", "FAX:"},
                                       "\xB9\xE3\xD6\xDD \xB7\xFE\xD7\xB0 \xB4\xAB\xD5\xE6:\r\n"
                                       "\xB9\xE3\xD6\xDD \xB7\xFE\xD7\xB0 FAX:\r\n"
                                       "\xB9\xE3\xD6\xDD \xB7\xFE\xCA\xCE \xB4\xAB\xD5\xE6:\r\n"
                                       "\xB9\xE3\xD6\xDD \xB7\xFE\xCA\xCE FAX:\r\n"},
                             BuildCase{"EmptyLinesKept", {"", "p"}, {"m", ""}, " m\r\n \r\np m\r\np \r\n"},
                             BuildCase{"SpacesKept", {" p "}, {" m"}, " p   m\r\n"},
                             BuildCase{"NoProductsGiveNothing", {}, {"m"}, ""},
                             BuildCase{"NoMarkersGiveNothing", {"p"}, {}, ""}),
                         testing::CaseName());

TEST(BuildKeywordText, ThreeProductsFiveMarkersGiveFifteenLinesInOrder) {
    const std::string built = buildKeywordText({"p1", "p2", "p3"}, {"m1", "m2", "m3", "m4", "m5"});
    std::string expected;
    for (const char* product : {"p1", "p2", "p3"}) {
        for (const char* marker : {"m1", "m2", "m3", "m4", "m5"}) {
            expected += std::string(product) + " " + marker + "\r\n";
        }
    }
    EXPECT_EQ(built, expected);
}

TEST(SaveKeywordText, WritesTheTextAndAnEmptyFileForAnEmptyList) {
    testing::TempDir dir;
    const std::string path = dir.write("keywords.txt", "old contents\r\n");
    saveKeywordText(path, "a m\r\n");
    EXPECT_EQ(testing::readFile(path), "a m\r\n");
    saveKeywordText(path, "");
    EXPECT_TRUE(testing::readFile(path).empty());
}

TEST(SaveKeywordText, UncreatableFileRaisesCannotCreate) {
    testing::TempDir dir;
    const std::string path = dir.file("no-such-folder/keywords.txt");
    try {
        saveKeywordText(path, "a m\r\n");
        FAIL() << "no error raised";
    } catch (const Error& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot create file " + path);
    }
}

// Streamed in pieces, the file holds exactly what the whole text would: 400 x 300 lines are far more
// than one piece, and each line is encoded with its line end.
TEST(WriteKeywordFile, WritesWhatTheBuildGivesPieceByPiece) {
    std::vector<std::string> products;
    for (int i = 0; i < 400; ++i) {
        products.push_back("product " + std::to_string(i));
    }
    std::vector<std::string> markers;
    for (int i = 0; i < 300; ++i) {
        markers.push_back("m" + std::to_string(i));
    }
    const std::string built = buildKeywordText(products, markers);
    ASSERT_GT(built.size(), std::size_t{1} << 20);
    testing::TempDir dir;
    const std::string path = dir.write("keywords.txt", "old");

    writeKeywordFile(path, products, markers);
    EXPECT_EQ(testing::readFile(path), built);

    std::string encodedLines;
    writeKeywordFile(path, {"a", "b"}, {"x"}, [&encodedLines](std::string_view line) {
        encodedLines += std::string(line) + "|";
        return "<" + std::string(line) + ">";
    });
    EXPECT_EQ(testing::readFile(path), "<a x\r\n><b x\r\n>");
    EXPECT_EQ(encodedLines, "a x\r\n|b x\r\n|");
}

TEST(WriteKeywordFile, UncreatableFileRaisesCannotCreate) {
    testing::TempDir dir;
    const std::string path = dir.file("no-such-folder/keywords.txt");
    try {
        writeKeywordFile(path, {"a"}, {"m"});
        FAIL() << "no error raised";
    } catch (const Error& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot create file " + path);
    }
}

} // namespace
} // namespace tarnwick::tools
