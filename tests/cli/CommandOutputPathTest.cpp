// Where the commands that write a file may be told to write: a link, standard output, a device.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RunCli.h"
#include "support/CaseName.h"
#include "support/StandardOutputTo.h"
#include "support/TempDir.h"

namespace tarnwick::cli {
namespace {

using testing::readFile;
using testing::StandardOutputTo;
using testing::TempDir;

struct OutputCase {
    const char* name;
    std::vector<std::string> args; // the command and its inputs; "-o PATH" is added
    std::string written;
};

// Inputs every case may name, made in the test's folder.
class CommandOutputPathTest : public ::testing::TestWithParam<OutputCase> {
protected:
    CommandOutputPathTest() {
        m_dir.write("a.txt", "b\r\nA\r\n");
        m_dir.write("m.txt", "FAX:\r\n");
        m_dir.write("page.txt", "QQ: 12345\r\n");
    }

    CliResult runWithOutput(const std::string& output) {
        std::vector<std::string> args;
        for (const std::string& arg : GetParam().args) {
            args.push_back(arg.ends_with(".txt") ? m_dir.file(arg) : arg);
        }
        args.insert(args.end(), {"-o", output});
        return runCli(args);
    }

    TempDir m_dir;
};

// Standard output appended to a file: the command's bytes follow what the file held. A link in the
// test's folder comes first, so a fault replaces that link rather than /dev/stdout (as root, for the
// whole machine).
TEST_P(CommandOutputPathTest, DevStdoutIsStandardOutput) {
    const std::string captured = m_dir.write("stdout.out", "before\n");
    const std::string link = m_dir.file("to-stdout");
    std::filesystem::create_symlink("/dev/stdout", link);
    std::string expected = "before\n";
    for (const std::string& output : {link, std::string("/dev/stdout")}) {
        CliResult result{};
        {
            StandardOutputTo redirected(captured);
            result = runWithOutput(output);
        }
        expected += GetParam().written;
        ASSERT_EQ(result.status, kExitOk) << output << ": " << result.err;
        ASSERT_EQ(readFile(captured), expected) << output;
        ASSERT_TRUE(std::filesystem::is_symlink(link));
    }
}

TEST_P(CommandOutputPathTest, LinkIsFollowedAndDeviceStaysADevice) {
    std::filesystem::create_directory(m_dir.file("data"));
    const std::string file = m_dir.write("data/out.txt", "old");
    const std::string link = m_dir.file("out-link");
    std::filesystem::create_symlink("data/out.txt", link);
    CliResult result = runWithOutput(link);
    EXPECT_EQ(result.status, kExitOk) << result.err;
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(readFile(file), GetParam().written);

    const std::string discard = m_dir.file("discard");
    std::filesystem::create_symlink("/dev/null", discard);
    for (const std::string& output : {discard, std::string("/dev/null")}) {
        result = runWithOutput(output);
        EXPECT_EQ(result.status, kExitOk) << output << ": " << result.err;
        ASSERT_TRUE(std::filesystem::is_symlink(discard));
        EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
    }
}

INSTANTIATE_TEST_SUITE_P(Cli, CommandOutputPathTest,
                         ::testing::Values(OutputCase{"Merge", {"merge", "a.txt"}, "A\r\nb\r\n"},
                                           OutputCase{"Keywords",
                                                      {"keywords", "--products", "a.txt", "--markers", "m.txt"},
                                                      "b FAX:\r\nA FAX:\r\n"},
                                           OutputCase{"Extract", {"extract", "--kind", "qq", "page.txt"}, "12345\n"}),
                         tarnwick::testing::CaseName());

} // namespace
} // namespace tarnwick::cli
