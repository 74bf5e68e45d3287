#include <filesystem>
#include <string>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "support/FileSizeLimit.h"
#include "support/TempDir.h"
#include "text/Error.h"
#include "text/TextFile.h"

namespace tarnwick::textfile {
namespace {

using tarnwick::testing::FileSizeLimit;
using tarnwick::testing::readFile;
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

} // namespace
} // namespace tarnwick::textfile
