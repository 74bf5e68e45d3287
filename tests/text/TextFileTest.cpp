#include <csignal>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "support/CaseName.h"
#include "support/FileSizeLimit.h"
#include "support/StandardOutputTo.h"
#include "support/TempDir.h"
#include "text/Error.h"
#include "text/TextFile.h"

namespace tarnwick::textfile {
namespace {

using tarnwick::testing::FileSizeLimit;
using tarnwick::testing::readFile;
using tarnwick::testing::StandardOutputTo;
using tarnwick::testing::TempDir;

std::size_t entryCount(const std::string& folder) {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) {
        ++count;
    }
    return count;
}

std::string errorText(const std::function<void()>& action) {
    try {
        action();
    } catch (const Error& error) {
        return error.what();
    }
    return "(no error)";
}

TEST(WriteAtomically, ReplacesTheFileAndLeavesNothingElse) {
    TempDir dir;
    const std::string path = dir.write("tarnwick.ini", "old contents that are longer");
    writeAtomically(path, "new\r\n");
    EXPECT_EQ(readFile(path), "new\r\n");
    EXPECT_EQ(entryCount(dir.path()), 1u);
}

TEST(WriteAtomically, CreatesAFileWithTheUsualPermissions) {
    TempDir dir;
    const std::string path = dir.file("new.txt");
    const mode_t mask = ::umask(022);
    writeAtomically(path, "");
    ::umask(mask);
    EXPECT_TRUE(exists(path));
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
}

TEST(WriteAtomically, ReplacedFileKeepsItsPermissions) {
    TempDir dir;
    const std::string path = dir.write("results.txt", "old");
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    writeAtomically(path, "new");
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(readFile(path), "new");
}

TEST(WriteAtomically, FailedWriteKeepsTheOldFileWhole) {
    TempDir dir;
    const std::string old = "line one\r\nline two\r\n";
    const std::string path = dir.write("tarnwick.ini", old);
    std::string message;
    {
        FileSizeLimit limit(4);
        message = errorText([&] { writeAtomically(path, std::string(1000, 'x')); });
    }
    EXPECT_EQ(message, "Cannot create file " + path);
    EXPECT_EQ(readFile(path), old);
    EXPECT_EQ(entryCount(dir.path()), 1u) << "the temporary file was left behind";
}

TEST(WriteAtomically, MissingFolderRaisesCannotCreate) {
    TempDir dir;
    const std::string path = dir.file("no-such-folder/out.txt");
    EXPECT_EQ(errorText([&] { writeAtomically(path, "x"); }), "Cannot create file " + path);
}

TEST(Read, GivesTheBytesOrRaisesCannotOpen) {
    TempDir dir;
    const std::string bytes("a\0\xC9\xEE\r\n", 6);
    EXPECT_EQ(read(dir.write("in.txt", bytes)), bytes);
    const std::string missing = dir.file("missing.txt");
    EXPECT_FALSE(exists(missing));
    EXPECT_FALSE(exists(dir.path())); // a folder is no file
    EXPECT_EQ(errorText([&] { read(missing); }), "Cannot open file " + missing);
}

struct LinkCase {
    const char* name;
    bool relative;   // the link names its target relative to its own folder
    int links;       // how many links lead to the file, one to the next
    bool fileExists; // the file the links lead to is there already
};

class WriteThroughLinkTest : public ::testing::TestWithParam<LinkCase> {};

// A link given as the output stays a link: the file it leads to is replaced, and its temporary
// file lies beside that file (in another folder here), so no rename crosses file systems or
// replaces the link itself.
TEST_P(WriteThroughLinkTest, ReplacesTheFileTheLinkLeadsTo) {
    const LinkCase& linkCase = GetParam();
    TempDir dir;
    std::filesystem::create_directory(dir.file("links"));
    std::filesystem::create_directory(dir.file("data"));
    const std::string file = dir.file("data/results.txt");
    if (linkCase.fileExists) {
        dir.write("data/results.txt", "old");
        ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
    }
    std::string next = linkCase.relative ? "../data/results.txt" : file;
    std::string link;
    for (int i = 0; i < linkCase.links; ++i) {
        link = dir.file("links/link" + std::to_string(i));
        std::filesystem::create_symlink(next, link);
        next = linkCase.relative ? "link" + std::to_string(i) : link;
    }

    writeAtomically(link, "new\r\n");

    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(readFile(file), "new\r\n");
    EXPECT_EQ(entryCount(dir.file("links")), static_cast<std::size_t>(linkCase.links)) << "something beside the links";
    EXPECT_EQ(entryCount(dir.file("data")), 1u) << "the temporary file was left behind";
    struct stat info {};
    ASSERT_EQ(::lstat(file.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(
        info.st_mode & 0777, linkCase.fileExists ? 0600u : 0644u & ~[] {
            const mode_t mask = ::umask(0);
            ::umask(mask);
            return mask;
        }());
}

INSTANTIATE_TEST_SUITE_P(TextFile, WriteThroughLinkTest,
                         ::testing::Values(LinkCase{"AbsoluteLink", false, 1, true},
                                           LinkCase{"RelativeLink", true, 1, true},
                                           LinkCase{"ChainOfLinks", true, 3, true},
                                           LinkCase{"LinkToAFileNotYetThere", false, 1, false}),
                         tarnwick::testing::CaseName());

TEST(WriteAtomically, LoopOfLinksRaisesCannotCreate) {
    TempDir dir;
    std::filesystem::create_symlink("b", dir.file("a"));
    std::filesystem::create_symlink("a", dir.file("b"));
    const std::string path = dir.file("a");
    EXPECT_EQ(errorText([&] { writeAtomically(path, "x"); }), "Cannot create file " + path);
    EXPECT_EQ(entryCount(dir.path()), 2u);
}

// The names of standard output write into it as it is: a file standard output appends to keeps
// what it held and stays the same file; nothing is created beside /dev/stdout or the file. The
// names that a faulty write could replace only inside the test's folder come first, so that a
// fault is found before /dev/stdout itself is written (as root, a write that replaces it would
// leave a regular file there for the whole machine).
TEST(WriteAtomically, StandardOutputIsWrittenThroughItsDescriptor) {
    TempDir dir;
    const std::string output = dir.write("stdout.txt", "before\n");
    std::filesystem::create_symlink("/dev/stdout", dir.file("to-stdout"));
    struct stat before {};
    ASSERT_EQ(::stat(output.c_str(), &before), 0);
    std::string expected = "before\n";
    for (const std::string& name : {dir.file("to-stdout"), std::string("/proc/self/fd/1"), std::string("/dev/fd/1"),
                                    "/proc/" + std::to_string(::getpid()) + "/fd/1", std::string("/dev/stdout")}) {
        {
            StandardOutputTo redirected(output);
            writeAtomically(name, name + "\n");
        }
        expected += name + "\n";
        ASSERT_EQ(readFile(output), expected) << name;
        ASSERT_TRUE(std::filesystem::is_symlink(dir.file("to-stdout"))) << name;
    }
    struct stat after {};
    ASSERT_EQ(::stat(output.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "standard output's file was replaced";
    EXPECT_EQ(entryCount(dir.path()), 2u);
    EXPECT_TRUE(std::filesystem::is_symlink("/dev/stdout"));
}

// Reached through a link in the test's folder, so that a faulty write replaces that link rather
// than /dev/stdout.
TEST(WriteAtomically, ClosedStandardOutputRaisesCannotCreate) {
    TempDir dir;
    const std::string link = dir.file("to-stdout");
    std::filesystem::create_symlink("/dev/stdout", link);
    std::fflush(stdout);
    const int saved = ::dup(1);
    ::close(1);
    const std::string message = errorText([&] { writeAtomically(link, "x"); });
    ::dup2(saved, 1);
    ::close(saved);
    EXPECT_EQ(message, "Cannot create file " + link);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
}

// /dev/null stays the device it is, also when a link leads to it (writing as root would
// otherwise put a regular file there for every program on the machine). The link comes first, so
// a fault replaces the link, not the device.
TEST(WriteAtomically, DeviceStaysADevice) {
    TempDir dir;
    std::filesystem::create_symlink("/dev/null", dir.file("discard"));
    for (const std::string& path : {dir.file("discard"), std::string("/dev/null")}) {
        writeAtomically(path, "swallowed");
        ASSERT_TRUE(std::filesystem::is_symlink(dir.file("discard"))) << path;
        struct stat info {};
        ASSERT_EQ(::stat("/dev/null", &info), 0);
        EXPECT_TRUE(S_ISCHR(info.st_mode)) << path;
    }
    EXPECT_EQ(entryCount(dir.path()), 1u);
}

// A process the test starts and ends: its PID names a writer that is alive, then one that is gone.
class ChildProcess {
public:
    ChildProcess() : m_pid(::fork()) {
        if (m_pid == 0) {
            ::pause();
            ::_exit(0);
        }
    }
    ~ChildProcess() { end(); }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return m_pid; }
    void end() {
        if (m_running) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
            m_running = false;
        }
    }

private:
    pid_t m_pid;
    bool m_running = true;
};

// A write that was killed leaves its temporary file; the next write of the same file removes it,
// unless the process that made it still lives and may be writing it.
TEST(WriteAtomically, RemovesTheTemporariesOfKilledWritesOnly) {
    TempDir dir;
    std::filesystem::create_directory(dir.file("data"));
    std::filesystem::create_symlink("data/tarnwick.ini", dir.file("tarnwick.ini"));
    ChildProcess killed;
    killed.end();
    ChildProcess writing;
    ASSERT_GT(writing.pid(), 0);
    const std::string gone = std::to_string(killed.pid());
    const std::string alive = std::to_string(writing.pid());
    const std::string stale = dir.write("data/tarnwick.ini.tmp-" + gone + "-1", "half");
    const std::vector<std::string> kept = {
        dir.write("data/tarnwick.ini.tmp-" + alive + "-3", "being written"),
        dir.write("data/tarnwick.ini.tmp-" + std::to_string(::getpid()) + "-9", "this process's"),
        dir.write("data/tarnwickbody.ini.tmp-" + gone + "-1", "another file's"),
        dir.write("data/tarnwick.ini.tmp-" + gone, "not a temporary's name"),
        dir.write("data/tarnwick.ini.tmp-" + gone + "-1x", "not a temporary's name"),
        dir.write("data/tarnwick.ini.tmp-0-1", "no process"),
        dir.write("tarnwick.ini.tmp-" + gone + "-2", "beside the link, not the file"),
    };

    writeAtomically(dir.file("tarnwick.ini"), "new");

    EXPECT_FALSE(std::filesystem::exists(stale));
    for (const std::string& path : kept) {
        EXPECT_TRUE(std::filesystem::exists(path)) << path;
    }
    EXPECT_EQ(readFile(dir.file("data/tarnwick.ini")), "new");

    writing.end();
    writeAtomically(dir.file("tarnwick.ini"), "newer");
    EXPECT_FALSE(std::filesystem::exists(kept[0])) << "left when its writer had ended";
}

} // namespace
} // namespace tarnwick::textfile
