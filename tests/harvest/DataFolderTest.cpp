#include <gtest/gtest.h>

#include <filesystem>

#include "harvest/DataFolder.h"
#include "support/TempDir.h"

namespace tarnwick::testing {
namespace {

using harvest::chooseDataFolder;
using harvest::userDataFolder;

TEST(DataFolderTest, UserDataFolderPrefersXdgDataHome) {
    EXPECT_EQ(userDataFolder("/x/data", "/home/u"), "/x/data/tarnwick/");
    EXPECT_EQ(userDataFolder("/x/data/", "/home/u"), "/x/data/tarnwick/");
    EXPECT_EQ(userDataFolder("", "/home/u"), "/home/u/.local/share/tarnwick/");
    EXPECT_EQ(userDataFolder(nullptr, "/home/u"), "/home/u/.local/share/tarnwick/");
    EXPECT_EQ(userDataFolder(nullptr, nullptr), "");
}

TEST(DataFolderTest, WritableProgramFolderIsUsed) {
    TempDir program;
    TempDir user;
    EXPECT_EQ(chooseDataFolder(program.path(), user.file("tarnwick/")), program.path() + "/");
    EXPECT_FALSE(std::filesystem::exists(user.file("tarnwick")));
}

TEST(DataFolderTest, UnusableProgramFolderFallsBackToCreatedUserFolder) {
    TempDir user;
    const std::string folder = user.file("share/tarnwick/");
    EXPECT_EQ(chooseDataFolder(user.file("no-such-program-folder"), folder), folder);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST(DataFolderTest, ProgramFolderIsTheTestExecutablesFolder) {
    const std::string folder = harvest::programFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    EXPECT_TRUE(std::filesystem::exists(folder + "harvest_tests"));
}

} // namespace
} // namespace tarnwick::testing
