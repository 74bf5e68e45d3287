#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "harvest/Checkpoint.h"
#include "harvest/RunFixture.h"
#include "support/CaseName.h"

// Where a run's checkpoint puts it: written as each keyword line is taken, marked when the rows
// were searched to their end, and kept for one engine in one place however it is run.
namespace tarnwick::testing {
namespace {

using harvest::EngineId;

const std::string kBaidu = engineBaseUrl(EngineId::Baidu);

class RunPlaceTest : public RunFixture {
protected:
    std::string bytesOf(const char* fileName) const { return readFile(m_folder.file(fileName)); }
    harvest::CheckpointFields fieldsOf(const char* fileName) const {
        return harvest::readCheckpointFields(m_folder.path(), fileName);
    }
    static std::string checkpoint(int row) {
        return kBaidu + "\r\n" + std::to_string(row) + "\r\nqcno\r\n5\r\neml\r\n";
    }
};

// A run killed outright (kill -9, a power cut) writes nothing more: what its checkpoint holds then
// is what it wrote as it took the line in progress, not an earlier run's place.
TEST_F(RunPlaceTest, TheCheckpointNamesEachLineAsItIsTaken) {
    m_folder.write("tarnwick.ini", checkpoint(9)); // an earlier run's end
    startWith({"a", "b", "c"}, "1");
    EXPECT_EQ(bytesOf("tarnwick.ini"), checkpoint(1));
    servePage("no pager");
    EXPECT_EQ(bytesOf("tarnwick.ini"), checkpoint(2));
    EXPECT_EQ(lastUrl().substr(lastUrl().find("word=")), "word=c&pn=0&cl=3");
}

TEST_F(RunPlaceTest, ARunThatSearchedItsRowsToTheEndMarksItsLastRowDone) {
    startWith({"a", "b"});
    EXPECT_FALSE(fieldsOf("tarnwick.ini").searchedToEnd);
    serveUntilFinished("no pager");
    EXPECT_EQ(bytesOf("tarnwick.ini"), checkpoint(1)) << "the window proposes the last row again";
    EXPECT_TRUE(fieldsOf("tarnwick.ini").searchedToEnd);

    // The next start, from wherever, is a run in progress again.
    startWith({"a", "b"}, "1");
    EXPECT_FALSE(fieldsOf("tarnwick.ini").searchedToEnd);
    EXPECT_FALSE(std::filesystem::exists(m_folder.file("tarnwick.ini.done")));
}

// Only a run that came to the end of its rows is done: not one stopped, nor one whose checkpoint
// was rewritten since by a program that leaves no mark (the mark then holds another checkpoint).
TEST_F(RunPlaceTest, AStoppedRunOrACheckpointWrittenSinceIsNotDone) {
    startWith({"a", "b"});
    m_run->stop();
    servePage("no pager");
    EXPECT_EQ(m_fakes.events.ends.back().first, harvest::RunEnd::Stopped);
    EXPECT_FALSE(fieldsOf("tarnwick.ini").searchedToEnd);

    startWith({"a", "b"}, "1");
    serveUntilFinished("no pager");
    ASSERT_TRUE(fieldsOf("tarnwick.ini").searchedToEnd);
    m_folder.write("tarnwick.ini", checkpoint(0));
    EXPECT_FALSE(fieldsOf("tarnwick.ini").searchedToEnd);
}

// The command line's run of one engine keeps the engine's own checkpoint beside "tarnwick.ini",
// every write of it, the mark included.
TEST_F(RunPlaceTest, AFurtherCheckpointFileGetsEveryWrite) {
    m_run->alsoWriteCheckpointTo("tarnwick-baidu.ini");
    startWith({"a", "b"});
    EXPECT_EQ(bytesOf("tarnwick-baidu.ini"), checkpoint(0));
    m_run->autosaveTick();
    EXPECT_EQ(bytesOf("tarnwick-baidu.ini"), kBaidu + "\r\n0\r\nqcno\r\n5\r\n");
    serveUntilFinished("no pager");
    EXPECT_EQ(bytesOf("tarnwick-baidu.ini"), checkpoint(1));
    EXPECT_EQ(bytesOf("tarnwick.ini"), checkpoint(1));
    EXPECT_TRUE(fieldsOf("tarnwick-baidu.ini").searchedToEnd);
}

// A checkpoint that cannot be written when the run starts: the run does not start (it could not
// keep its place), and says why.
TEST_F(RunPlaceTest, ARunThatCannotWriteItsCheckpointDoesNotStart) {
    RunFakes fakes;
    harvest::HarvestRun run(fakes.ports(), m_folder.file("missing/folder"), m_extractors.set());
    fakes.settings.keywords = "a";
    run.start();
    EXPECT_EQ(fakes.events.errors,
              std::vector<std::string>{"Cannot create file " + m_folder.file("missing/folder/tarnwick.ini")});
    EXPECT_TRUE(fakes.browser.navigated.empty());
    EXPECT_FALSE(fakes.pacingTimer.isEnabled());
    EXPECT_TRUE(fakes.events.statuses.empty()); // the run's controls stay as they were
}

// Which checkpoint an engine resumes from: its own and "tarnwick.ini" (when that names it), the
// one written last; ages in seconds before now, none for a file that is not there.
struct ResumeCase {
    const char* name;
    std::optional<int> ownAge;
    std::optional<int> sharedAge;
    std::string sharedEngine;
    std::optional<std::string> resumeFrom;
};

class ResumeCheckpointTest : public ::testing::TestWithParam<ResumeCase> {};

TEST_P(ResumeCheckpointTest, TheNewerOfTheEnginesOwnAndTheSharedOne) {
    TempDir folder;
    const auto now = std::filesystem::file_time_type::clock::now();
    const auto place = [&folder, now](const char* name, const std::string& engine, std::optional<int> age) {
        if (age) {
            const std::string path = folder.write(name, engine + "\r\n3\r\nqcno\r\n5\r\neml\r\n");
            std::filesystem::last_write_time(path, now - std::chrono::seconds(*age));
        }
    };
    place("tarnwick-sogou.ini", "https://www.sogou.com", GetParam().ownAge);
    place("tarnwick.ini", GetParam().sharedEngine, GetParam().sharedAge);
    EXPECT_EQ(harvest::engineCheckpointToResume(folder.path(), "sogou", "https://www.sogou.com"),
              GetParam().resumeFrom);
}

INSTANTIATE_TEST_SUITE_P(
    Places, ResumeCheckpointTest,
    ::testing::Values(ResumeCase{"Neither", std::nullopt, std::nullopt, "", std::nullopt},
                      ResumeCase{"OwnAlone", 5, std::nullopt, "", "tarnwick-sogou.ini"},
                      ResumeCase{"SharedAlone", std::nullopt, 5, "https://www.sogou.com", "tarnwick.ini"},
                      ResumeCase{"SharedNamingAnotherEngine", std::nullopt, 5, kBaidu, std::nullopt},
                      // One engine alone, then several: its own file is the newer.
                      ResumeCase{"OwnNewer", 5, 60, "https://www.sogou.com", "tarnwick-sogou.ini"},
                      // Several engines, then the window or an older program on this engine alone.
                      ResumeCase{"SharedNewer", 60, 5, "https://www.sogou.com", "tarnwick.ini"},
                      ResumeCase{"SameMoment", 5, 5, "https://www.sogou.com", "tarnwick-sogou.ini"},
                      ResumeCase{"SharedNewerButAnotherEngines", 60, 5, kBaidu, "tarnwick-sogou.ini"}),
    testing::CaseName());

} // namespace
} // namespace tarnwick::testing
