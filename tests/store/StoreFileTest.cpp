#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "store/ResultStore.h"
#include "store/Sqlite.h"
#include "store/StoreFile.h"
#include "support/CaseName.h"
#include "support/StorePages.h"
#include "support/TempDir.h"

namespace tarnwick::store {
namespace {

namespace fs = std::filesystem;
using testing::readFile;

// The files of a folder, by name.
std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The bytes of a store holding a run with many items, its journal folded in.
std::string realStoreBytes() {
    testing::TempDir folder;
    {
        OpenedStore opened = ResultStore::openForRun(folder.path());
        const std::int64_t run = opened.store->beginRun(testing::harvestRunDescription());
        std::vector<std::string> values;
        for (int i = 0; i < 3000; ++i) {
            values.push_back("someone" + std::to_string(i) + "@mail.example.net");
        }
        opened.store->storePage(run, testing::storePage(values).records(), false);
    }
    return readFile(storePathIn(folder.path()));
}

// A database made by SQL of its own (another program's, or ours gone wrong).
std::string databaseBytes(const std::string& sql) {
    testing::TempDir folder;
    {
        Database database(folder.file("other.sqlite"), true);
        database.execute(sql);
    }
    return readFile(folder.file("other.sqlite"));
}

// Whether a reader is told that the store is damaged: when it opens it, or (damage deep inside,
// which only a run checks for when it opens the store) when it reads its items.
bool readerFindsItDamaged(const std::string& folder) {
    const OpenedStore read = ResultStore::openExisting(folder);
    if (!read.store) {
        return read.problem && read.problem->kind == StoreProblem::Kind::Damaged;
    }
    try {
        testing::exportedItems(*read.store);
    } catch (const SqliteError& error) {
        return error.damagedFile();
    }
    return false;
}

struct HostileCase {
    std::string name;
    std::function<std::string()> bytes;
};

class HostileStoreFileTest : public ::testing::TestWithParam<HostileCase> {};

// A file that is no store of ours is set aside whole, under a new name, and a new store takes its
// place; a reader reports it and changes nothing.
TEST_P(HostileStoreFileTest, IsSetAsideWholeAndANewStoreIsMade) {
    testing::TempDir folder;
    const std::string bytes = GetParam().bytes();
    const std::string path = folder.write(kStoreFileName, bytes);

    EXPECT_TRUE(readerFindsItDamaged(folder.path()));
    EXPECT_EQ(readFile(path), bytes) << "a reader changes nothing";

    OpenedStore opened = ResultStore::openForRun(folder.path());
    ASSERT_TRUE(opened.store);
    ASSERT_TRUE(opened.problem);
    EXPECT_EQ(opened.problem->kind, StoreProblem::Kind::SetAside);
    EXPECT_EQ(opened.problem->file, path);
    EXPECT_TRUE(opened.problem->setAsideAs.starts_with(path + ".damaged-")) << opened.problem->setAsideAs;
    EXPECT_EQ(readFile(opened.problem->setAsideAs), bytes);
    const std::int64_t run = opened.store->beginRun(testing::harvestRunDescription());
    opened.store->storePage(run, testing::storePage({"a@x.ef"}).records(), false);
    EXPECT_EQ(testing::exportedItems(*opened.store), std::vector<std::string>{"email a@x.ef"});
    opened.store.reset();

    // Set aside again: the first one set aside stays as it is.
    const std::string firstAside = opened.problem->setAsideAs;
    folder.write(kStoreFileName, bytes);
    const OpenedStore again = ResultStore::openForRun(folder.path());
    ASSERT_TRUE(again.problem);
    EXPECT_NE(again.problem->setAsideAs, firstAside);
    EXPECT_EQ(readFile(firstAside), bytes);
    EXPECT_EQ(readFile(again.problem->setAsideAs), bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Files, HostileStoreFileTest,
    ::testing::Values(HostileCase{"Text", [] { return std::string(5000, 'x'); }},
                      HostileCase{"HeaderOnly", [] { return realStoreBytes().substr(0, 100); }},
                      HostileCase{"Truncated",
                                  [] {
                                      const std::string bytes = realStoreBytes();
                                      return bytes.substr(0, bytes.size() / 2);
                                  }},
                      HostileCase{"DamagedPages",
                                  [] {
                                      std::string bytes = realStoreBytes();
                                      for (std::size_t at = 3 * 4096; at < 6 * 4096 && at < bytes.size(); ++at) {
                                          bytes[at] = static_cast<char>(0xA5);
                                      }
                                      return bytes;
                                  }},
                      HostileCase{
                          "AnotherProgramsDatabase",
                          [] { return databaseBytes("CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT)"); }},
                      HostileCase{"OursWithAnotherSchema",
                                  [] {
                                      return databaseBytes(
                                          "PRAGMA application_id = 1416785527; PRAGMA user_version = 1; "
                                          "CREATE TABLE runs (id INTEGER PRIMARY KEY); "
                                          "CREATE TABLE results (id INTEGER PRIMARY KEY, value TEXT)");
                                  }}),
    testing::CaseName());

// An empty file is a store not yet made (SQLite's own view of it): it is made in place.
TEST(StoreFile, AnEmptyFileBecomesTheStore) {
    testing::TempDir folder;
    folder.write(kStoreFileName, "");
    const OpenedStore opened = ResultStore::openForRun(folder.path());
    EXPECT_TRUE(opened.store);
    EXPECT_FALSE(opened.problem);
}

// A store of a later version, or something that is no file, is left as it is, and no run stores.
TEST(StoreFile, AStoreOfALaterVersionIsLeftAlone) {
    testing::TempDir folder;
    const std::string bytes = databaseBytes("PRAGMA application_id = 1416785527; PRAGMA user_version = 2; "
                                            "CREATE TABLE future (id INTEGER PRIMARY KEY)");
    const std::string path = folder.write(kStoreFileName, bytes);
    for (const OpenedStore& opened :
         {ResultStore::openForRun(folder.path()), ResultStore::openExisting(folder.path())}) {
        EXPECT_FALSE(opened.store);
        ASSERT_TRUE(opened.problem);
        EXPECT_EQ(opened.problem->kind, StoreProblem::Kind::MadeByNewer);
    }
    EXPECT_EQ(readFile(path), bytes);
    EXPECT_EQ(filesIn(folder.path()), std::vector<std::string>{kStoreFileName});
}

TEST(StoreFile, AFolderInTheStoresPlaceCannotBeOpened) {
    testing::TempDir folder;
    fs::create_directory(storePathIn(folder.path()));
    const OpenedStore opened = ResultStore::openForRun(folder.path());
    EXPECT_FALSE(opened.store);
    ASSERT_TRUE(opened.problem);
    EXPECT_EQ(opened.problem->kind, StoreProblem::Kind::CannotOpen);
    EXPECT_TRUE(fs::is_directory(storePathIn(folder.path())));
}

TEST(StoreFile, ReadingAFolderWithoutAStoreMakesNone) {
    testing::TempDir folder;
    const OpenedStore opened = ResultStore::openExisting(folder.path());
    ASSERT_TRUE(opened.problem);
    EXPECT_EQ(opened.problem->kind, StoreProblem::Kind::Missing);
    EXPECT_TRUE(filesIn(folder.path()).empty());
}

TEST(StoreFile, ARunsStoreKeepsAWriteAheadLogOnALocalDisk) {
    testing::TempDir folder;
    const OpenedStore opened = ResultStore::openForRun(folder.path());
    ASSERT_TRUE(opened.store);
    Database database(storePathIn(folder.path()), false);
    Statement mode = database.prepare("PRAGMA journal_mode");
    ASSERT_TRUE(mode.step());
    EXPECT_EQ(mode.text(0), "wal");
}

} // namespace
} // namespace tarnwick::store
