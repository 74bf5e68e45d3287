// The commands under a memory limit, run as the built program in a child process whose address
// space the test limits, so that the test's own memory is never short.
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "support/TempDir.h"

#if defined(__SANITIZE_ADDRESS__)
#define TARNWICK_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TARNWICK_ADDRESS_SANITIZER 1
#endif
#endif

namespace tarnwick::cli {
namespace {

using testing::readFile;
using testing::TempDir;

// Enough for the program to start and do small work; far less than the inputs below need when
// held whole (the program takes about 45 MiB of address space before it does anything).
constexpr rlim_t kAddressSpace = rlim_t{64} << 20;

struct ChildResult {
    bool exited = false; // ended by exit, not by a signal (an abort, a crash)
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the built tarnwick-cli with args under the address space limit, without core dumps.
ChildResult runLimited(const std::vector<std::string>& args, rlim_t addressSpace, const TempDir& dir) {
    const std::string out = dir.file("child.out");
    const std::string err = dir.file("child.err");
    const pid_t child = ::fork();
    if (child == 0) {
        const rlimit space{addressSpace, addressSpace};
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_AS, &space);
        ::setrlimit(RLIMIT_CORE, &noCore);
        ::dup2(::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
        ::dup2(::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
        std::vector<char*> argv{const_cast<char*>(TARNWICK_CLI_PATH)};
        for (const std::string& arg : args) {
            argv.push_back(const_cast<char*>(arg.c_str()));
        }
        argv.push_back(nullptr);
        ::execv(TARNWICK_CLI_PATH, argv.data());
        ::_exit(127);
    }
    int wait = 0;
    ::waitpid(child, &wait, 0);
    return {WIFEXITED(wait), WIFEXITED(wait) ? WEXITSTATUS(wait) : WTERMSIG(wait), readFile(out), readFile(err)};
}

class CommandMemory : public ::testing::Test {
protected:
    void SetUp() override {
#ifdef TARNWICK_ADDRESS_SANITIZER
        GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit leaves";
#endif
    }

    TempDir m_dir;
};

// 16 MB of distinct lines: a merge holds them several times over, more than the limit allows.
TEST_F(CommandMemory, MergeThatRunsOutOfMemoryExitsWithOneAndSaysSo) {
    std::string lines;
    for (int i = 0; lines.size() < (std::size_t{16} << 20); ++i) {
        lines += "line " + std::to_string(i) + " of a merge input that is larger than memory allows\r\n";
    }
    const std::string input = m_dir.write("in.txt", lines);
    lines = {};
    const std::string output = m_dir.write("out.txt", "old");

    const ChildResult result = runLimited({"merge", "-o", output, input}, kAddressSpace, m_dir);

    EXPECT_TRUE(result.exited) << "ended by signal " << result.status << ": " << result.err;
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "tarnwick-cli merge: Out of memory\n");
    EXPECT_EQ(result.out.rfind("文件合并去重完毕！共计：", 0), 0u) << result.out;
    EXPECT_EQ(readFile(output), "old");
}

// The limit itself is no fault: the same program merges a small input under it.
TEST_F(CommandMemory, SmallMergeSucceedsUnderTheSameLimit) {
    const std::string output = m_dir.file("out.txt");
    const ChildResult result =
        runLimited({"merge", "-o", output, m_dir.write("in.txt", "b\r\na\r\nB\r\n")}, kAddressSpace, m_dir);
    EXPECT_TRUE(result.exited);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(readFile(output), "a\r\nb\r\n");
}

// 2000 x 1250 lines of about 32 bytes: an 80 MB keyword list, more than the whole limit, is written
// line by line.
TEST_F(CommandMemory, KeywordListLargerThanMemoryIsWrittenWhole) {
    std::string products;
    for (int i = 0; i < 2000; ++i) {
        products += "product " + std::to_string(i) + "\n";
    }
    std::string markers;
    for (int i = 0; i < 1250; ++i) {
        markers += "marker words " + std::to_string(i) + ":\n";
    }
    const std::string output = m_dir.file("keywords.txt");

    const ChildResult result = runLimited({"keywords", "--products", m_dir.write("p.txt", products), "--markers",
                                           m_dir.write("m.txt", markers), "-o", output},
                                          kAddressSpace, m_dir);

    EXPECT_TRUE(result.exited) << "ended by signal " << result.status << ": " << result.err;
    EXPECT_EQ(result.status, 0) << result.err;
    std::uintmax_t expectedSize = 0;
    for (int p = 0; p < 2000; ++p) {
        for (int m = 0; m < 1250; ++m) {
            expectedSize +=
                ("product " + std::to_string(p)).size() + 1 + ("marker words " + std::to_string(m)).size() + 1 + 2;
        }
    }
    EXPECT_GT(expectedSize, kAddressSpace);
    EXPECT_EQ(std::filesystem::file_size(output), expectedSize);
    const std::string written = readFile(output);
    EXPECT_TRUE(written.starts_with("product 0 marker words 0:\r\nproduct 0 marker words 1:\r\n"));
    EXPECT_TRUE(written.ends_with("product 1999 marker words 1249:\r\n"));
}

} // namespace
} // namespace tarnwick::cli
