/*
 * Checks two window-placement helpers. fitIntoArea takes a saved frame and the screen area
 * available now, and returns a frame that lies wholly on that area and is never smaller than the
 * least size. The tests expect a frame that is too large to shrink to the area and one that
 * overhangs an edge to move back just enough. saveWindowPlace and loadWindowPlace should
 * round-trip every field of a WindowPlace. Loading should reject a file without a usable frame and
 * drop pane sizes it cannot parse.
 */
#include "shell/mainwindow/WindowPlacement.h"

#include <QFile>
#include <gtest/gtest.h>

#include "support/CaseName.h"
#include "support/TempDir.h"

namespace tarnwick::shell {
namespace {

struct FitCase {
    std::string name;
    QRect frame; // as saved
    QRect area;  // the screen's available area now
    // The frame fitIntoArea is expected to return.
    QRect fitted;
};

class FitIntoAreaTest : public ::testing::TestWithParam<FitCase> {};

// The least frame is 300 x 200.
TEST_P(FitIntoAreaTest, KeepsTheWholeFrameOnTheScreen) {
    const FitCase& c = GetParam();
    // Every row uses the same least size, so the last row can expect a frame larger than its 250 x
    // 150 area.
    EXPECT_EQ(fitIntoArea(c.frame, c.area, QSize(300, 200)), c.fitted);
}

const QRect kLarge(0, 0, 1920, 1040);
// 1366 / 2 = 683 wide and 768 / 2 = 384 high, less the 24-pixel panel, gives 360.
const QRect kSmallAtScaleTwo(0, 0, 683, 360); // 1366 x 768 at scale 2, less a panel of 24

// For example, a 607-wide frame at x 1500 on a 1920-wide area ends at 2107, so it moves to x =
// 1920 - 607 = 1313 and keeps its size.
INSTANTIATE_TEST_SUITE_P(
    Screens, FitIntoAreaTest,
    ::testing::Values(
        FitCase{"InsideStaysAsItWas", {100, 80, 607, 510}, kLarge, {100, 80, 607, 510}},
        FitCase{"TallerThanASmallScreenStartsAtItsTop", {38, -75, 607, 510}, kSmallAtScaleTwo, {38, 0, 607, 360}},
        FitCase{"LargerThanTheScreenShrinksToIt", {-10, -10, 2400, 1300}, kLarge, {0, 0, 1920, 1040}},
        FitCase{"OffTheRightEdgeMovesBackJustEnough", {1500, 100, 607, 510}, kLarge, {1313, 100, 607, 510}},
        FitCase{"OnAMonitorThatIsGoneComesBack", {2500, 300, 607, 510}, kLarge, {1313, 300, 607, 510}},
        FitCase{"AboveTheTopMovesDown", {100, -40, 607, 510}, kLarge, {100, 0, 607, 510}},
        FitCase{"AreaNotAtTheOrigin", {0, 0, 607, 510}, QRect(1920, 24, 1280, 1000), {1920, 24, 607, 510}},
        FitCase{"NeverBelowTheLeastSize", {0, 0, 607, 510}, QRect(0, 0, 250, 150), {0, 0, 300, 200}}),
    testing::CaseName());

// A negative x and a maximized flag are saved too and must come back unchanged.
TEST(WindowPlaceFile, KeepsEveryValue) {
    testing::TempDir dir;
    const QString path = QString::fromStdString(dir.file(kWindowPlaceFileName));
    WindowPlace place;
    place.frame = QRect(-20, 35, 800, 600);
    place.frameMargins = QMargins(1, 28, 1, 1);
    place.maximized = true;
    place.resultSplit = {200, 310};
    place.keywordSplit = {150, 640};
    ASSERT_TRUE(saveWindowPlace(path, place));

    const std::optional<WindowPlace> read = loadWindowPlace(path);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->frame, place.frame);
    EXPECT_EQ(read->frameMargins, place.frameMargins);
    EXPECT_TRUE(read->maximized);
    EXPECT_EQ(read->resultSplit, place.resultSplit);
    EXPECT_EQ(read->keywordSplit, place.keywordSplit);
}

struct FileCase {
    std::string name;
    std::string text; // the file's content; empty: no file
    bool usable;
};

class WindowPlaceFileTest : public ::testing::TestWithParam<FileCase> {};

// A file without a window rectangle gives none; damaged pane sizes are left out.
TEST_P(WindowPlaceFileTest, ReadsOnlyWhatItCanUse) {
    testing::TempDir dir;
    const std::string path = dir.file(kWindowPlaceFileName);
    // An empty text means the file is left unwritten, so the case tests a missing file.
    if (!GetParam().text.empty()) {
        dir.write(kWindowPlaceFileName, GetParam().text);
    }
    const std::optional<WindowPlace> read = loadWindowPlace(QString::fromStdString(path));
    EXPECT_EQ(read.has_value(), GetParam().usable);
    if (read) {
        // Only the DamagedPaneSizes row loads, so these expectations are its own.
        EXPECT_EQ(read->frame, QRect(10, 20, 600, 500));
        EXPECT_TRUE(read->resultSplit.isEmpty());
        EXPECT_EQ(read->keywordSplit, (QList<int>{233, 366}));
    }
}

// In DamagedPaneSizes, "139, x" spoils only resultList, which comes back empty, while keywordList
// is still read.
INSTANTIATE_TEST_SUITE_P(Files, WindowPlaceFileTest,
                         ::testing::Values(FileCase{"Missing", "", false},
                                           FileCase{"NotIni", "\x01\x02 no sections", false},
                                           FileCase{"EmptyFrame", "[window]\nframe=@Rect(10 20 0 0)\n", false},
                                           FileCase{"DamagedPaneSizes",
                                                    "[window]\nframe=@Rect(10 20 600 500)\n[panes]\nresultList=139, x\n"
                                                    "keywordList=233, 366\n",
                                                    true}),
                         testing::CaseName());

} // namespace
} // namespace tarnwick::shell
