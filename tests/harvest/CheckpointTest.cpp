/*
 * Checks how a HarvestRun, built by RunFixture over fake settings, events, questions and timer,
 * reads and writes the checkpoint tarnwick.ini and the keyword list tarnwickbody.ini. Loading at
 * start-up applies checkpoint lines in order: engine text, keyword cursor, the qcyes flag, pacing,
 * then contact kind. It stops at the first line that is not an integer and reports it. Saves
 * during a run write four lines with the cursor minus one, and a finished run adds a fifth kind
 * line. Failed writes must report "Cannot create file" and leave the earlier files whole.
 * readCheckpointFields and formatCheckpoint are also checked on their own, without a run.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "harvest/Checkpoint.h"
#include "harvest/RunFixture.h"
#include "support/CaseName.h"
#include "support/FileSizeLimit.h"

namespace tarnwick::testing {
namespace {

using extract::ContactKind;
using harvest::EngineId;

// Base URL the settings hold when no checkpoint has been loaded; the first test asserts the engine
// equals it.
const std::string kBaidu = engineBaseUrl(EngineId::Baidu);

class CheckpointTest : public RunFixture {
protected:
    // Writes the given bytes as the checkpoint and reruns the start-up load, so each test starts
    // from exactly the file it describes.
    void loadCheckpoint(const std::string& bytes) {
        m_folder.write("tarnwick.ini", bytes);
        m_run->loadStartupFiles();
    }
    // Raw bytes, so CRLF breaks and the presence or absence of the fifth line are compared
    // exactly.
    std::string checkpointBytes() const { return readFile(m_folder.file("tarnwick.ini")); }
};

// With neither file present, loading changes nothing and reports nothing: every value asserted is
// the one the fakes and the test set beforehand.
TEST_F(CheckpointTest, NoFilesKeepDesignTimeValues) {
    m_fakes.settings.keywords = "sample";
    m_run->loadStartupFiles();
    EXPECT_EQ(m_fakes.settings.keywords, "sample");
    EXPECT_EQ(m_fakes.settings.engine, kBaidu);
    EXPECT_EQ(m_run->keywordCursor(), 0);
    EXPECT_FALSE(m_fakes.settings.dedupeOn);
    EXPECT_EQ(m_fakes.settings.pacing, 5);
    EXPECT_EQ(m_fakes.settings.kind, ContactKind::Email);
    EXPECT_TRUE(m_fakes.events.errors.empty());
}

// The five lines map in order onto engine, cursor, dedupe, pacing and kind; "qq" selects
// ContactKind::QQ.
TEST_F(CheckpointTest, FullCheckpointRestoresEverySetting) {
    loadCheckpoint("http://other.example\r\n6\r\nqcyes\r\n30\r\nqq\r\n");
    EXPECT_EQ(m_fakes.settings.engine, "http://other.example"); // not checked against the engine table
    EXPECT_EQ(m_run->keywordCursor(), 6);
    EXPECT_TRUE(m_fakes.settings.dedupeOn);
    EXPECT_EQ(m_fakes.settings.pacing, 30);
    EXPECT_EQ(m_fakes.settings.kind, ContactKind::QQ);
    EXPECT_TRUE(m_fakes.events.errors.empty());
}

// One checkpoint file and the settings expected after loading it; errors lists the exact messages
// in order.
struct LineCase {
    const char* name;
    const char* bytes;
    bool dedupe;
    int pacing;
    ContactKind kind; // the window starts with Fax checked
    std::vector<std::string> errors;
};

class CheckpointLineTest : public CheckpointTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(CheckpointLineTest, LinesAreAppliedUntilTheFirstFailure) {
    const LineCase& row = GetParam();
    // Fax is set first so that a fifth line which is not a known kind word visibly leaves the kind
    // unchanged.
    m_fakes.settings.kind = ContactKind::Fax;
    loadCheckpoint(row.bytes);
    EXPECT_EQ(m_fakes.settings.dedupeOn, row.dedupe);
    EXPECT_EQ(m_fakes.settings.pacing, row.pacing);
    EXPECT_EQ(m_fakes.settings.kind, row.kind);
    EXPECT_EQ(m_fakes.events.errors, row.errors);
}

// Only the exact lowercase "qcyes" turns dedupe on, and kind words are lowercase only. Pacing is
// clamped to 1..1000, so 0 becomes 1 and 5000 becomes 1000. LF-only lines and a last line without
// a break both load. A non-integer stops loading at that line and keeps what came before: in
// ThreeLinesFailAtLine4 dedupe is already on when the missing fourth line fails as ''.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckpointLineTest,
    ::testing::Values(LineCase{"ExactQcyes", "e\r\n1\r\nqcyes\r\n5\r\n", true, 5, ContactKind::Fax, {}},
                      LineCase{"UpperCaseQcyes", "e\r\n1\r\nQCYES\r\n5\r\n", false, 5, ContactKind::Fax, {}},
                      LineCase{"QcyesWithSpace", "e\r\n1\r\nqcyes \r\n5\r\n", false, 5, ContactKind::Fax, {}},
                      LineCase{"PacingZeroBecomesOne", "e\r\n1\r\nqcno\r\n0\r\n", false, 1, ContactKind::Fax, {}},
                      LineCase{"PacingClampedTo1000", "e\r\n1\r\nqcno\r\n5000\r\n", false, 1000, ContactKind::Fax, {}},
                      LineCase{"UpperCaseKindWord", "e\r\n1\r\nqcno\r\n5\r\nEML\r\n", false, 5, ContactKind::Fax, {}},
                      LineCase{"KindWordMob", "e\r\n1\r\nqcno\r\n5\r\nmob\r\n", false, 5, ContactKind::Mobile, {}},
                      LineCase{"KindWordHttp", "e\r\n1\r\nqcno\r\n5\r\nhttp", false, 5, ContactKind::WebAddress, {}},
                      LineCase{"LfOnlyLines", "e\n1\nqcyes\n9\neml\n", true, 9, ContactKind::Email, {}},
                      LineCase{"ThreeLinesFailAtLine4",
                               "e\r\n1\r\nqcyes\r\n",
                               true,
                               5,
                               ContactKind::Fax,
                               {"'' is not a valid integer value"}},
                      LineCase{"PacingNotANumber",
                               "e\r\n1\r\nqcyes\r\nfast\r\neml\r\n",
                               true,
                               5,
                               ContactKind::Fax,
                               {"'fast' is not a valid integer value"}},
                      LineCase{"CursorNotANumber",
                               "e\r\nsix\r\nqcyes\r\n9\r\n",
                               false,
                               5,
                               ContactKind::Fax,
                               {"'six' is not a valid integer value"}}),
    testing::CaseName());

TEST_F(CheckpointTest, EmptyFileEmptiesEngineTextThenFailsAtLine2) {
    loadCheckpoint("");
    EXPECT_EQ(m_fakes.settings.engine, "");
    EXPECT_EQ(m_run->keywordCursor(), 0);
    EXPECT_EQ(m_fakes.events.errors, std::vector<std::string>{"'' is not a valid integer value"});
}

// -1 is taken as the cursor unchanged; when the run starts, the prompt offers row "0" rather than
// that value.
TEST_F(CheckpointTest, StoredMinusOneIsProposedAsRowZero) {
    loadCheckpoint(kBaidu + "\r\n-1\r\nqcno\r\n5\r\neml\r\n");
    EXPECT_EQ(m_run->keywordCursor(), -1);
    startWith({"a"}, "0");
    EXPECT_EQ(m_fakes.questions.promptInitialTexts, std::vector<std::string>{"0"});
}

// The cursor 6 that was read is saved as 5, because saving stores cursor minus one. The "fax" line
// is not written back, since a progress save writes four lines. ProgressSaved is posted once.
TEST_F(CheckpointTest, AutosaveRightAfterStartUpStoresOneLessThanRead) {
    loadCheckpoint(kBaidu + "\r\n6\r\nqcyes\r\n12\r\nfax\r\n");
    m_run->saveProgress();
    EXPECT_EQ(checkpointBytes(), kBaidu + "\r\n5\r\nqcyes\r\n12\r\n");
    EXPECT_EQ(m_fakes.events.notices, std::vector<harvest::RunNotice>{harvest::RunNotice::ProgressSaved});
    EXPECT_FALSE(m_fakes.autosaveTimer.isEnabled()); // the progress command leaves the autosave timer alone
}

// autosave writes the same four lines as saveProgress but posts no notice.
TEST_F(CheckpointTest, HiddenAutosaveCommandWritesFourLinesQuietly) {
    loadCheckpoint(kBaidu + "\r\n6\r\nqcno\r\n7\r\nmob\r\n");
    m_run->autosave();
    EXPECT_EQ(checkpointBytes(), kBaidu + "\r\n5\r\nqcno\r\n7\r\n");
    EXPECT_TRUE(m_fakes.events.notices.empty());
    EXPECT_TRUE(m_fakes.events.errors.empty());
}

// Negative cursors take the same minus-one step with no clamp: -3 is saved as -4.
TEST_F(CheckpointTest, NegativeRowsAreStoredAndReadBackUnchanged) {
    loadCheckpoint("e\r\n-3\r\nqcno\r\n5\r\n");
    m_run->saveProgress();
    EXPECT_EQ(checkpointBytes(), "e\r\n-4\r\nqcno\r\n5\r\n");
}

// Serving all seven keywords leaves the cursor at 7, so the finish writes 6 followed by the kind
// line "eml". A second run over the same folder then loads 6 and offers "6" at the start prompt.
TEST_F(CheckpointTest, FinishedRunIsProposedAgainAfterRestart) {
    startWith({"0", "1", "2", "3", "4", "5", "6"});
    serveUntilFinished("no pager");
    ASSERT_EQ(m_run->keywordCursor(), 7);
    EXPECT_EQ(checkpointBytes(), kBaidu + "\r\n6\r\nqcno\r\n5\r\neml\r\n");

    // Fresh fakes for the restarted run, so the only thing shared with the first run is the folder
    // on disk.
    RunFakes restarted;
    harvest::HarvestRun run(restarted.ports(), m_folder.path(), m_extractors.set());
    run.loadStartupFiles();
    restarted.settings.keywords = "0\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6";
    // Queued answer to the start prompt; the test only checks the text the prompt was opened with.
    restarted.questions.promptAnswers.push_back(std::nullopt);
    run.start();
    EXPECT_EQ(restarted.questions.promptInitialTexts, std::vector<std::string>{"6"});
}

// A tick writes four lines and starts a new interval (count +1) with the timer still on. Once the
// two-keyword run finishes, the file holds 1 and gains the kind line.
TEST_F(CheckpointTest, AutosaveCycleWritesFourLinesAndRestartsItsInterval) {
    startWith({"a", "b"});
    ASSERT_TRUE(m_fakes.autosaveTimer.isEnabled());
    const int intervals = m_fakes.autosaveTimer.intervalsStarted;
    m_run->autosaveTick();
    EXPECT_EQ(checkpointBytes(), kBaidu + "\r\n0\r\nqcno\r\n5\r\n");
    EXPECT_TRUE(m_fakes.autosaveTimer.isEnabled());
    EXPECT_EQ(m_fakes.autosaveTimer.intervalsStarted, intervals + 1);

    serveUntilFinished("no pager");
    EXPECT_EQ(checkpointBytes(), kBaidu + "\r\n1\r\nqcno\r\n5\r\neml\r\n");
}

// A second run whose data folder is a path that does not exist, so every file it creates fails.
class UnwritableFolderTest : public RunFixture {
protected:
    // Members initialise in declaration order, and m_missing and m_fakes2 are declared before
    // m_run2, which needs both; swapping the declarations would hand the run an unconstructed path
    // and fakes.
    UnwritableFolderTest()
        : m_missing(m_folder.file("missing")), m_run2(m_fakes2.ports(), m_missing, m_extractors.set()) {}
    // Expected error text: the folder and file name joined with '/'.
    std::string cannotCreate(const char* name) const { return "Cannot create file " + m_missing + "/" + name; }

    std::string m_missing;
    RunFakes m_fakes2;
    harvest::HarvestRun m_run2;
};

// The folder exists when the run starts and is removed afterwards. The tick's write then fails,
// the error is shown, and the timer is turned off instead of restarted.
TEST_F(UnwritableFolderTest, FailedAutosaveLeavesItsTimerOff) {
    m_fakes2.settings.keywords = "a";
    std::filesystem::create_directory(m_missing);
    m_run2.start();
    std::filesystem::remove_all(m_missing); // gone while the run went on
    ASSERT_TRUE(m_fakes2.autosaveTimer.isEnabled());
    m_run2.autosaveTick();
    EXPECT_EQ(m_fakes2.events.errors, std::vector<std::string>{cannotCreate("tarnwick.ini")});
    EXPECT_FALSE(m_fakes2.autosaveTimer.isEnabled());
}

// A failed progress save reports the error but posts no ProgressSaved notice.
TEST_F(UnwritableFolderTest, FailedProgressSaveShowsNoConfirmation) {
    m_run2.saveProgress();
    EXPECT_EQ(m_fakes2.events.errors, std::vector<std::string>{cannotCreate("tarnwick.ini")});
    EXPECT_TRUE(m_fakes2.events.notices.empty());
}

TEST_F(UnwritableFolderTest, FailedHiddenAutosaveIsShown) {
    m_run2.autosave();
    EXPECT_EQ(m_fakes2.events.errors, std::vector<std::string>{cannotCreate("tarnwick.ini")});
}

// Exactly one error, naming the keyword list file.
TEST_F(UnwritableFolderTest, FailedKeywordListSaveAtExitIsReportedOnce) {
    m_fakes2.settings.keywords = "a\r\nb";
    m_run2.saveKeywordList();
    EXPECT_EQ(m_fakes2.events.errors, std::vector<std::string>{cannotCreate("tarnwickbody.ini")});
}

// Both files exist beforehand, and both saves run while the 8-byte limit lives. Afterwards the old
// bytes are intact, and the folder count of two shows that nothing else was left beside them.
TEST_F(CheckpointTest, FailedWritesLeaveThePreviousFilesWhole) {
    const std::string oldCheckpoint = "e\r\n1\r\nqcno\r\n5\r\n";
    const std::string oldKeywords = "kept";
    m_folder.write("tarnwick.ini", oldCheckpoint);
    m_folder.write("tarnwickbody.ini", oldKeywords);
    // 64 bytes, well over the 8-byte limit, so the keyword save cannot fit.
    m_fakes.settings.keywords = std::string(64, 'k');
    {
        FileSizeLimit limit(8);
        m_run->saveProgress();
        m_run->saveKeywordList();
    }
    EXPECT_EQ(m_fakes.events.errors,
              (std::vector<std::string>{"Cannot create file " + m_folder.file("tarnwick.ini"),
                                        "Cannot create file " + m_folder.file("tarnwickbody.ini")}));
    EXPECT_EQ(checkpointBytes(), oldCheckpoint);
    EXPECT_EQ(readFile(m_folder.file("tarnwickbody.ini")), oldKeywords);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_folder.path()), {}), 2); // no temporary left
}

TEST_F(CheckpointTest, KeywordListIsSavedByteForByte) {
    // GBK bytes go to disk with no conversion, byte for byte.
    m_fakes.settings.keywords = gbk("深圳 旅游 mail:\r\n北京 QQ：");
    m_run->saveKeywordList();
    EXPECT_EQ(readFile(m_folder.file("tarnwickbody.ini")), gbk("深圳 旅游 mail:\r\n北京 QQ："));
}

// An empty list still creates the file, and loading that empty file replaces the design-time
// sample with "".
TEST_F(CheckpointTest, EmptyKeywordListAtExitLoadsAsEmptyEditor) {
    m_fakes.settings.keywords = "";
    m_run->saveKeywordList();
    ASSERT_TRUE(std::filesystem::exists(m_folder.file("tarnwickbody.ini")));
    m_fakes.settings.keywords = "design-time sample";
    m_run->loadStartupFiles();
    EXPECT_EQ(m_fakes.settings.keywords, "");
}

// Lone LF, lone CR and CRLF all become CRLF: "b\rc" loads as "b\r\nc".
TEST_F(CheckpointTest, KeywordListBreaksLoadAsCrLf) {
    m_folder.write("tarnwickbody.ini", "a\nb\rc\r\nd\n");
    m_run->loadStartupFiles();
    EXPECT_EQ(m_fakes.settings.keywords, "a\r\nb\r\nc\r\nd\r\n");
}

// A UTF-8 list shown by an editor that turns its stray bytes into "?": written back at exit, it
// would be lost for good. The file is only replaced once the list has been changed.
TEST_F(CheckpointTest, KeywordFileTheEditorCannotShowAsItIsStaysUntilTheListChanges) {
    const std::string utf8List = "\xE6\xB7\xB1\xE5\x9C\xB3 k1\r\nshoes";
    m_folder.write("tarnwickbody.ini", utf8List);
    // Mimics an editor that shows every byte at or above 0x80 as '?'. Loading and saving with no
    // edit leaves the file's own bytes in place.
    m_fakes.settings.showKeywords = [](std::string text) {
        for (char& byte : text) {
            byte = static_cast<unsigned char>(byte) >= 0x80 ? '?' : byte;
        }
        return text;
    };
    m_run->loadStartupFiles();
    m_run->saveKeywordList();
    EXPECT_EQ(readFile(m_folder.file("tarnwickbody.ini")), utf8List);

    m_fakes.settings.keywords += "\r\nboots";
    m_run->saveKeywordList();
    // After the edit, the saved file is the editor's text: each of the six high bytes became '?',
    // and the new line is appended.
    EXPECT_EQ(readFile(m_folder.file("tarnwickbody.ini")), "?????? k1\r\nshoes\r\nboots");
}

// A keyword list that cannot be read at start-up must not be replaced by the editor's sample
// lines at exit; a list the user then types is saved.
TEST_F(CheckpointTest, KeywordFileThatCouldNotBeReadIsNotReplacedBySampleLines) {
    // After the failed read (one error), saving leaves the link in place and adds no second error.
    // Once the link is removed and the list differs from the sample, the typed list is written.
    std::filesystem::create_symlink("/proc/self/mem", m_folder.file("tarnwickbody.ini")); // reading it fails
    m_fakes.settings.keywords = "design-time sample";
    m_run->loadStartupFiles();
    ASSERT_EQ(m_fakes.events.errors.size(), 1u);
    m_run->saveKeywordList();
    EXPECT_TRUE(std::filesystem::is_symlink(m_folder.file("tarnwickbody.ini")));
    EXPECT_EQ(m_fakes.events.errors.size(), 1u);

    std::filesystem::remove(m_folder.file("tarnwickbody.ini"));
    m_fakes.settings.keywords = "typed by the user";
    m_run->saveKeywordList();
    EXPECT_EQ(readFile(m_folder.file("tarnwickbody.ini")), "typed by the user");
}

// Expected optionals for a file; nullopt marks the one line that is bad.
struct FieldsCase {
    const char* name;
    const char* file;
    std::optional<std::int32_t> cursor;
    std::optional<int> pace;
    std::vector<std::string> problems;
};

class CheckpointFieldsTest : public ::testing::TestWithParam<FieldsCase> {};

// The command line reads every line on its own: a bad line costs only its own value.
TEST_P(CheckpointFieldsTest, EachLineIsReadOnItsOwn) {
    TempDir folder;
    folder.write("tarnwick.ini", GetParam().file);
    const harvest::CheckpointFields fields = harvest::readCheckpointFields(folder.path());
    EXPECT_EQ(fields.engineText, std::optional<std::string>(kBaidu));
    EXPECT_EQ(fields.keywordCursor, GetParam().cursor);
    EXPECT_EQ(fields.dedupe, std::optional<bool>(true));
    EXPECT_EQ(fields.pacingSeconds, GetParam().pace);
    EXPECT_EQ(fields.contactKind, std::optional<ContactKind>(ContactKind::QQ));
    EXPECT_EQ(fields.problems, GetParam().problems);
}

INSTANTIATE_TEST_SUITE_P(
    Files, CheckpointFieldsTest,
    ::testing::Values(FieldsCase{"Whole", "https://www.baidu.com\r\n6\r\nqcyes\r\n30\r\nqq\r\n", 6, 30, {}},
                      FieldsCase{"BadKeywordLine",
                                 "https://www.baidu.com\r\nsix\r\nqcyes\r\n30\r\nqq\r\n",
                                 std::nullopt,
                                 30,
                                 {"'six' is not a valid integer value"}},
                      FieldsCase{"BadPacing",
                                 "https://www.baidu.com\r\n6\r\nqcyes\r\n\r\nqq\r\n",
                                 6,
                                 std::nullopt,
                                 {"'' is not a valid integer value"}}),
    testing::CaseName());

// A missing checkpoint gives no values and no problem, so its absence is not treated as an error.
TEST(CheckpointFieldsTest, NoFileGivesNoValuesAndNoProblem) {
    TempDir folder;
    const harvest::CheckpointFields fields = harvest::readCheckpointFields(folder.path());
    EXPECT_FALSE(fields.engineText || fields.keywordCursor || fields.dedupe || fields.pacingSeconds ||
                 fields.contactKind);
    EXPECT_TRUE(fields.problems.empty());
}

// A cursor of 0 is formatted as -1. With true and a kind set, a fifth line such as "http" is
// added; a nullopt kind or false gives four lines.
TEST(CheckpointFormatTest, FullCheckpointWritesNoKindLineWhenNoneIsChecked) {
    harvest::CheckpointValues values{"engine", 0, true, 1000, std::nullopt};
    EXPECT_EQ(harvest::formatCheckpoint(values, true), "engine\r\n-1\r\nqcyes\r\n1000\r\n");
    values.contactKind = ContactKind::WebAddress;
    EXPECT_EQ(harvest::formatCheckpoint(values, true), "engine\r\n-1\r\nqcyes\r\n1000\r\nhttp\r\n");
    EXPECT_EQ(harvest::formatCheckpoint(values, false), "engine\r\n-1\r\nqcyes\r\n1000\r\n");
}

} // namespace
} // namespace tarnwick::testing
