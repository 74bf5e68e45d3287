/*
 * Checks where the program keeps its data and how it locks that folder. userDataFolder builds the
 * per-user folder from an XDG data home or a home directory. chooseDataFolder keeps the program's
 * own folder for a copy that is not installed, and otherwise takes the user folder, creating it.
 * programFolder and desktopProgramFolder locate the executables. DataFolderLock lets one holder at
 * a time take tarnwick.lock and reports who holds it or why it cannot be taken. Every layout is
 * built under a TempDir.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "harvest/DataFolder.h"
#include "harvest/DataFolderLock.h"
#include "support/CaseName.h"
#include "support/TempDir.h"

namespace tarnwick::testing {
namespace {

using harvest::chooseDataFolder;
using harvest::userDataFolder;

// A trailing slash on the XDG path is not doubled, and an empty value counts as unset. With
// neither variable the result is "", the empty user folder that
// WithoutAUserFolderTheProgramFolderStays passes in.
TEST(DataFolderTest, UserDataFolderPrefersXdgDataHome) {
    EXPECT_EQ(userDataFolder("/x/data", "/home/u"), "/x/data/tarnwick/");
    EXPECT_EQ(userDataFolder("/x/data/", "/home/u"), "/x/data/tarnwick/");
    EXPECT_EQ(userDataFolder("", "/home/u"), "/home/u/.local/share/tarnwick/");
    EXPECT_EQ(userDataFolder(nullptr, "/home/u"), "/home/u/.local/share/tarnwick/");
    EXPECT_EQ(userDataFolder(nullptr, nullptr), "");
}

// Where a program folder leads: which folders the case makes under a fresh root, the program
// folder, and whether the data folder is that folder or the user's.
struct DataFolderCase {
    const char* name;
    // Folders to create, relative to the fresh root.
    std::vector<std::string> made;
    std::string program;
    bool programFolderUsed;
};

// Lets gtest print the case name for a failing parameter instead of the struct's raw bytes.
void PrintTo(const DataFolderCase& c, std::ostream* out) {
    *out << c.name;
}

class ChooseDataFolderTest : public ::testing::TestWithParam<DataFolderCase> {};

// The user folder exists after the call exactly when it was chosen, so chooseDataFolder creates it
// only then. A bin/ folder with libexec/tarnwick beside it counts as installed, while opt/libexec
// without tarnwick does not; a program folder that does not exist falls to the user folder.
TEST_P(ChooseDataFolderTest, TakesAWritableFolderOfACopyThatIsNotInstalled) {
    const TempDir root;
    for (const std::string& folder : GetParam().made) {
        std::filesystem::create_directories(root.file(folder));
    }
    const std::string program = root.file(GetParam().program);
    const std::string user = root.file("home/.local/share/tarnwick/");

    const std::string chosen = chooseDataFolder(program, user);

    EXPECT_EQ(chosen, GetParam().programFolderUsed ? program : user);
    EXPECT_EQ(std::filesystem::is_directory(user), !GetParam().programFolderUsed);
}

// An installed copy's bin/ stays untouched even where it may be written (root, or a prefix in the
// user's home): it belongs to the system or the installer, and a removal would leave the files.
INSTANTIATE_TEST_SUITE_P(
    Layouts, ChooseDataFolderTest,
    ::testing::Values(DataFolderCase{"BuildFolder", {"build/src/shell"}, "build/src/shell/", true},
                      DataFolderCase{"InstalledPrefix", {"usr/bin", "usr/libexec/tarnwick"}, "usr/bin/", false},
                      DataFolderCase{"PrefixWithoutTheHarvestProgram", {"opt/bin", "opt/libexec"}, "opt/bin/", true},
                      DataFolderCase{"MissingProgramFolder", {}, "no-such-program-folder/", false}),
    testing::CaseName());

// An empty user folder keeps the program folder even for an installed layout.
TEST(DataFolderTest, WithoutAUserFolderTheProgramFolderStays) {
    const TempDir root;
    std::filesystem::create_directories(root.file("usr/bin"));
    std::filesystem::create_directories(root.file("usr/libexec/tarnwick"));
    EXPECT_EQ(chooseDataFolder(root.file("usr/bin/"), ""), root.file("usr/bin/"));
}

// The test binary runs from its build folder, so that folder must hold harvest_tests and end with
// '/'.
TEST(DataFolderTest, ProgramFolderIsTheTestExecutablesFolder) {
    const std::string folder = harvest::programFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    EXPECT_TRUE(std::filesystem::exists(folder + "harvest_tests"));
}

// The window program and the harvest program, built or installed, must come to one folder.
TEST(DataFolderTest, DesktopProgramFolderIsFoundFromTheHarvestProgramsFolder) {
    // From libexec/tarnwick/ the result is the prefix's bin/, where a tarnwick file exists. build/
    // keeps itself because it holds tarnwick, and bin/ keeps itself too. A folder matching none of
    // these comes back unchanged.
    TempDir prefix;
    std::filesystem::create_directories(prefix.file("bin"));
    std::filesystem::create_directories(prefix.file("libexec/tarnwick"));
    std::filesystem::create_directories(prefix.file("build"));
    prefix.write("bin/tarnwick", "");
    prefix.write("build/tarnwick", "");
    EXPECT_EQ(harvest::desktopProgramFolder(prefix.file("libexec/tarnwick/")), prefix.file("bin/"));
    EXPECT_EQ(harvest::desktopProgramFolder(prefix.file("build/")), prefix.file("build/"));
    EXPECT_EQ(harvest::desktopProgramFolder(prefix.file("bin/")), prefix.file("bin/"));
    EXPECT_EQ(harvest::desktopProgramFolder(prefix.file("elsewhere/")), prefix.file("elsewhere/"));
}

// Both locks live in one process, so the refused one reports this process's id as holder and an
// empty problem. Destroying the first lock frees the folder, so a new lock succeeds.
TEST(DataFolderLockTest, OneHolderAtATimeAndTheRefusedOneLearnsWho) {
    TempDir folder;
    auto first = std::make_unique<harvest::DataFolderLock>(folder.path());
    ASSERT_TRUE(first->held());
    const harvest::DataFolderLock second(folder.path());
    EXPECT_FALSE(second.held());
    EXPECT_EQ(second.holder(), static_cast<long>(::getpid()));
    EXPECT_TRUE(second.problem().empty());
    first.reset();
    EXPECT_TRUE(harvest::DataFolderLock(folder.path()).held());
}

// A folder that does not exist cannot hold the lock, and the problem text names the lock file.
TEST(DataFolderLockTest, AFolderThatCannotHoldTheLockSaysWhy) {
    TempDir folder;
    const harvest::DataFolderLock lock(folder.file("no/such/folder"));
    EXPECT_FALSE(lock.held());
    EXPECT_NE(lock.problem().find("tarnwick.lock"), std::string::npos) << lock.problem();
}

// Something other than a regular file named tarnwick.lock is not the lock: the lock is refused
// and what is there, and whatever a link leads to, stays as it was.
struct LockPlaceCase {
    const char* name;
    // A plain function pointer; the captureless lambdas below convert to it.
    void (*place)(const TempDir& folder, const std::string& lockPath);
    std::string problem;
};

class DataFolderLockPlaceTest : public ::testing::TestWithParam<LockPlaceCase> {};

// The problem reads "<lock path>: <reason>". precious.txt keeping its bytes shows that a link to
// it was neither written through nor truncated.
TEST_P(DataFolderLockPlaceTest, OnlyARegularFileIsTakenAsTheLock) {
    TempDir folder;
    const std::string target = folder.write("precious.txt", "keep me\n");
    const std::string lockPath = folder.file("tarnwick.lock");
    GetParam().place(folder, lockPath);
    const harvest::DataFolderLock lock(folder.path());
    EXPECT_FALSE(lock.held());
    EXPECT_EQ(lock.problem(), lockPath + ": " + GetParam().problem);
    EXPECT_EQ(readFile(target), "keep me\n");
}

INSTANTIATE_TEST_SUITE_P(Places, DataFolderLockPlaceTest,
                         ::testing::Values(LockPlaceCase{"LinkToAFile",
                                                         [](const TempDir& folder, const std::string& lockPath) {
                                                             std::filesystem::create_symlink(
                                                                 folder.file("precious.txt"), lockPath);
                                                         },
                                                         "a symbolic link, not a lock file"},
                                           LockPlaceCase{"LinkToNothing",
                                                         [](const TempDir& folder, const std::string& lockPath) {
                                                             std::filesystem::create_symlink(folder.file("nothing-yet"),
                                                                                             lockPath);
                                                         },
                                                         "a symbolic link, not a lock file"},
                                           LockPlaceCase{"Fifo",
                                                         [](const TempDir&, const std::string& lockPath) {
                                                             // ASSERT_EQ is allowed here because the lambda
                                                             // returns void; a failed mkfifo ends the setup
                                                             // early.
                                                             ASSERT_EQ(::mkfifo(lockPath.c_str(), 0600), 0);
                                                         },
                                                         "not a regular file"}),
                         CaseName());

} // namespace
} // namespace tarnwick::testing
