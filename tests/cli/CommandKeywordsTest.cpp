#include <gtest/gtest.h>

#include <filesystem>

#include "RunCli.h"
#include "support/TempDir.h"

namespace tarnwick::cli {
namespace {

using testing::readFile;
using testing::TempDir;

class CommandKeywords : public ::testing::Test {
protected:
    CliResult build(const std::string& products, const std::string& markers, std::vector<std::string> extra = {}) {
        std::vector<std::string> args = {
            "keywords", "--products", m_dir.write("p.txt", products), "--markers", m_dir.write("m.txt", markers),
            "-o",       output()};
        args.insert(args.end(), extra.begin(), extra.end());
        return runCli(args);
    }
    std::string output() const { return m_dir.file("out.txt"); }

    TempDir m_dir;
};

TEST_F(CommandKeywords, BuildsGbkLinesAsTheyStand) {
    // 广州 服装 with 传真: and FAX: (GBK), an empty product line and a trailing space kept.
    const CliResult result = build("\xB9\xE3\xD6\xDD \xB7\xFE\xD7\xB0\r\n\r\np \n", "\xB4\xAB\xD5\xE6:\nFAX:");
    EXPECT_EQ(result.status, kExitOk) << result.err;
    EXPECT_EQ(readFile(output()), "\xB9\xE3\xD6\xDD \xB7\xFE\xD7\xB0 \xB4\xAB\xD5\xE6:\r\n"
                                  "\xB9\xE3\xD6\xDD \xB7\xFE\xD7\xB0 FAX:\r\n"
                                  " \xB4\xAB\xD5\xE6:\r\n"
                                  " FAX:\r\n"
                                  "p  \xB4\xAB\xD5\xE6:\r\n"
                                  "p  FAX:\r\n");
}

TEST_F(CommandKeywords, Utf8FilesWithEncodingOption) {
    const CliResult result = build("广州 服装\n", "传真:\n", {"--encoding", "utf-8"});
    EXPECT_EQ(result.status, kExitOk) << result.err;
    EXPECT_EQ(readFile(output()), "广州 服装 传真:\r\n");
}

TEST_F(CommandKeywords, EmptyMarkerListWritesAnEmptyFile) {
    m_dir.write("out.txt", "old");
    EXPECT_EQ(build("a\n", "").status, kExitOk);
    EXPECT_EQ(readFile(output()), "");
}

TEST_F(CommandKeywords, UnreadableOrUncreatableFileFails) {
    const std::string missing = m_dir.file("missing.txt");
    CliResult result = runCli({"keywords", "--products", missing, "--markers", missing, "-o", output()});
    EXPECT_EQ(result.status, kExitFailure);
    EXPECT_EQ(result.err, "tarnwick-cli keywords: Cannot open file " + missing + ": No such file or directory\n");

    const std::string uncreatable = m_dir.file("no-such-folder/out.txt");
    result = build("a\n", "b\n", {"-o", uncreatable});
    EXPECT_EQ(result.status, kExitFailure);
    EXPECT_EQ(result.err, "tarnwick-cli keywords: Cannot create file " + uncreatable + ": No such file or directory\n");
}

TEST_F(CommandKeywords, BadUsage) {
    EXPECT_EQ(runCli({"keywords", "--products", "p", "-o", "o"}).status, kExitUsage);
    EXPECT_EQ(runCli({"keywords", "--products", "p", "--markers", "m", "-o", "o", "extra"}).status, kExitUsage);
    EXPECT_EQ(build("a\n", "b\n", {"--encoding", "latin1"}).status, kExitUsage);
    EXPECT_FALSE(std::filesystem::exists(output()));
}

TEST_F(CommandKeywords, Help) {
    const CliResult result = runCli({"keywords", "--help"});
    EXPECT_EQ(result.status, kExitOk);
    EXPECT_NE(result.out.find("Usage: tarnwick-cli keywords"), std::string::npos);
}

} // namespace
} // namespace tarnwick::cli
