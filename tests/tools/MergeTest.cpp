#include <gtest/gtest.h>

#include <random>

#include <unicode/uclean.h>

#include "support/CaseName.h"
#include "support/TempDir.h"
#include "text/Gbk.h"
#include "tools/LocaleGuard.h"
#include "tools/Merge.h"

namespace tarnwick::tools {
namespace {

using testing::readFile;
using testing::TempDir;

class MergeFixture : public ::testing::Test {
protected:
    // Writes each content to its own input file; returns their paths in order.
    std::vector<std::string> inputs(const std::vector<std::string>& contents) const {
        std::vector<std::string> paths;
        for (std::size_t i = 0; i < contents.size(); ++i) {
            paths.push_back(m_dir.write("in" + std::to_string(i) + ".txt", contents[i]));
        }
        return paths;
    }

    testing::LocaleGuard m_locale{"C"};
    TempDir m_dir;
};

struct MergeCase {
    const char* name;
    std::vector<std::string> files;
    std::string expected;
};

class MergeLines : public MergeFixture, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(MergeLines, WritesSortedLinesDistinctIgnoringCase) {
    const MergeCase& c = GetParam();
    const std::string output = m_dir.file("out.txt");
    const MergeOutcome outcome = mergeFiles(inputs(c.files), output);
    EXPECT_FALSE(outcome.error);
    EXPECT_EQ(readFile(output), c.expected);
    std::size_t lines = 0;
    for (std::size_t at = c.expected.find("\r\n"); at != std::string::npos; at = c.expected.find("\r\n", at + 2)) {
        ++lines;
    }
    EXPECT_EQ(outcome.lineCount, lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MergeLines,
    ::testing::Values(MergeCase{"FirstSpellingAcrossFilesKept", {"Abc\r\n", "aBC\r\n"}, "Abc\r\n"},
                      MergeCase{"LeadingSpaceMakesAnotherLine", {"abc\r\n abc\r\n"}, " abc\r\nabc\r\n"},
                      MergeCase{"EmptyLinesGiveOneEmptyLineFirst", {"b\r\n\r\na\r\n", "\n\nc"}, "\r\na\r\nb\r\nc\r\n"},
                      MergeCase{"CrOnlyAndLfOnlyBreaks", {"b\ra\r", "c\nB\nA"}, "a\r\nb\r\nc\r\n"},
                      MergeCase{"OneFinalBreakAddsNoEmptyLine", {"b\r\na\r\n"}, "a\r\nb\r\n"},
                      MergeCase{"TwoFinalBreaksGiveOneEmptyLine", {"b\r\na\r\n\r\n"}, "\r\na\r\nb\r\n"},
                      MergeCase{"OneFileSortedWithoutRepeats", {"b\nA\nB\na\nb\n"}, "A\r\nb\r\n"},
                      MergeCase{"EmptyFilesGiveAnEmptyFile", {"", ""}, ""},
                      // Pairs the collator alone would call equal (width, kana, an ignorable control
                      // character, undecodable bytes); ties are ordered by the folded text.
                      MergeCase{"CollatorTiesStayDistinct",
                                {"\xA3\xC1"
                                 "bc\r\nABC\r\n\xA4\xA2\r\n",
                                 "\xA5\xA2\r\na\x01"
                                 "bc\r\n\x81\r\n\x82\r\n"},
                                "a\x01"
                                "bc\r\nABC\r\n\xA3\xC1"
                                "bc\r\n\xA4\xA2\r\n\xA5\xA2\r\n\x81\r\n\x82\r\n"},
                      // Lines that are no valid GBK differ in more than letter case only where
                      // their bytes do: a letter of its own, before a lone lead byte, ignores case;
                      // the same byte as the second byte of a double-byte character does not.
                      MergeCase{"UndecodableLinesIgnoreCaseOfLoneLetters",
                                {"A\x81\r\n\x81Q\x81\r\n", "a\x81\r\n\x81q\x81\r\n"},
                                "A\x81\r\n\x81Q\x81\r\n\x81q\x81\r\n"},
                      // Greek capital and small sigma are one line ignoring case.
                      MergeCase{"NonAsciiLettersIgnoreCase", {"\xA6\xB2\r\n", "\xA6\xD2\r\n"}, "\xA6\xB2\r\n"}),
    testing::CaseName());

// 中 阿 把 (GBK), in pinyin order under zh_CN (a, ba, zhong), in code point order under the root.
TEST_F(MergeFixture, ChineseLinesFollowTheLocalesOrder) {
    const std::string zhong = "\xD6\xD0", a = "\xB0\xA2", ba = "\xB0\xD1";
    const std::vector<std::string> files = inputs({zhong + "\r\n" + a + "\r\n" + ba + "\r\n"});
    const std::string output = m_dir.file("out.txt");
    {
        testing::LocaleGuard chinese("zh_CN.UTF-8");
        mergeFiles(files, output);
        EXPECT_EQ(readFile(output), a + "\r\n" + ba + "\r\n" + zhong + "\r\n");
    }
    {
        testing::LocaleGuard root(nullptr, nullptr, "C.UTF-8");
        mergeFiles(files, output);
        EXPECT_EQ(readFile(output), zhong + "\r\n" + ba + "\r\n" + a + "\r\n");
    }
}

TEST_F(MergeFixture, OutputMayBeOneOfTheInputs) {
    const std::vector<std::string> files = inputs({"b\r\na\r\n", "A\r\nc\r\n"});
    const MergeOutcome outcome = mergeFiles(files, files[0]);
    EXPECT_FALSE(outcome.error);
    EXPECT_EQ(outcome.lineCount, 3u);
    EXPECT_EQ(readFile(files[0]), "a\r\nb\r\nc\r\n");
    EXPECT_EQ(readFile(files[1]), "A\r\nc\r\n");
}

TEST_F(MergeFixture, UnreadableInputEndsTheMergeAndLeavesTheOutput) {
    std::vector<std::string> files = inputs({"b\r\na\r\nB\r\n", "c\r\n"});
    const std::string missing = m_dir.file("missing.txt");
    files.insert(files.begin() + 1, missing);
    const std::string output = m_dir.write("out.txt", "old\r\n");
    const MergeOutcome outcome = mergeFiles(files, output);
    EXPECT_EQ(outcome.error, "Cannot open file " + missing);
    EXPECT_EQ(outcome.lineCount, 2u); // the first file's distinct lines
    EXPECT_EQ(readFile(output), "old\r\n");
}

TEST_F(MergeFixture, UncreatableOutputReportsTheCount) {
    const std::string output = m_dir.file("no-such-folder/out.txt");
    const MergeOutcome outcome = mergeFiles(inputs({"a\r\nb\r\nA\r\n"}), output);
    EXPECT_EQ(outcome.error, "Cannot create file " + output);
    EXPECT_EQ(outcome.lineCount, 2u);
}

// ICU takes its memory through functions a program may set; while this lives, every allocation of
// ICU fails, as when memory is exhausted.
class FailingIcuAllocations {
public:
    FailingIcuAllocations() {
        UErrorCode status = U_ZERO_ERROR;
        u_setMemoryFunctions(nullptr, &allocate, &reallocate, &release, &status);
        s_failing = U_SUCCESS(status);
    }
    ~FailingIcuAllocations() { s_failing = false; }
    FailingIcuAllocations(const FailingIcuAllocations&) = delete;
    FailingIcuAllocations& operator=(const FailingIcuAllocations&) = delete;

private:
    static void* allocate(const void*, size_t size) { return s_failing ? nullptr : std::malloc(size); }
    static void* reallocate(const void*, void* memory, size_t size) {
        return s_failing ? nullptr : std::realloc(memory, size);
    }
    static void release(const void*, void* memory) { std::free(memory); }

    static inline bool s_failing = false;
};

// Not even the root collation can be had: the merge says so and writes nothing, where it used to
// end the program. (ICU has loaded its root data before, as it keeps a failure to load it for good.)
TEST_F(MergeFixture, CollationThatCannotBeOpenedIsReported) {
    const std::vector<std::string> files = inputs({"b\r\na\r\n"});
    const std::string output = m_dir.file("out.txt");
    testing::LocaleGuard root("C");
    ASSERT_FALSE(mergeFiles(files, output).error);
    m_dir.write("out.txt", "old\r\n");
    MergeOutcome outcome;
    {
        FailingIcuAllocations failing;
        outcome = mergeFiles(files, output);
    }
    EXPECT_EQ(outcome.error, "cannot open the collator: U_MEMORY_ALLOCATION_ERROR");
    EXPECT_EQ(readFile(output), "old\r\n");
    EXPECT_FALSE(mergeFiles(files, output).error) << "ICU works again";
    EXPECT_EQ(readFile(output), "a\r\nb\r\n");
}

TEST(MergeTexts, BusyAndCompletionTexts) {
    EXPECT_EQ(mergeBusyText(), gbk::fromUtf8("数据正处理中..."));
    EXPECT_EQ(mergeCompletionText(0), gbk::fromUtf8("文件合并去重完毕！共计：0"));
    EXPECT_EQ(mergeCompletionText(1234), gbk::fromUtf8("文件合并去重完毕！共计：1234"));
}

} // namespace
} // namespace tarnwick::tools
