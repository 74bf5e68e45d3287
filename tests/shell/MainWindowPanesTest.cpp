// The main window's panes and its place on the screen: splitters that grow with the window, a
// place kept between sessions and fitted into the screen, and an option row that stays whole.
#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QSplitter>
#include <QTest>
#include <QTreeView>
#include <QWebEngineView>

#include "FakedMainWindow.h"
#include "WindowTestMain.h"
#include "shell/mainwindow/EngineSelector.h"
#include "shell/mainwindow/KeywordEditor.h"
#include "shell/mainwindow/ResultListView.h"
#include "shell/mainwindow/WindowPlacement.h"

using tarnwick::extract::ContactKind;
using tarnwick::shell::MainWindow;
using namespace tarnwick::testing;

namespace {

void showAndWait(MainWindow& mainWindow) {
    mainWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
}

QRect available(const MainWindow& mainWindow) {
    return mainWindow.screen()->availableGeometry();
}

// The option row's controls, and whether each must show its text whole (the fields keep their
// designed widths; the engine selector is checked on its own).
std::vector<std::pair<QWidget*, bool>> optionRowControls(const MainWindow& mainWindow) {
    return {{mainWindow.pacingLabel(), true},
            {mainWindow.pacingBox(), false},
            {mainWindow.dropDuplicatesBox(), true},
            {mainWindow.kindLabel(), true},
            {mainWindow.kindButton(ContactKind::Email), true},
            {mainWindow.kindButton(ContactKind::Fax), true},
            {mainWindow.kindButton(ContactKind::Mobile), true},
            {mainWindow.kindButton(ContactKind::QQ), true},
            {mainWindow.kindButton(ContactKind::WebAddress), true},
            {mainWindow.engineSelector(), true}};
}

} // namespace

class MainWindowPanesTest : public QObject {
    Q_OBJECT
private slots:
    void panesStartAtTheDesignedSizesAndGrowWithTheWindow();
    void placeAndPanesAreKeptBetweenSessions();
    void restoredPlaceIsFittedIntoTheScreen_data();
    void restoredPlaceIsFittedIntoTheScreen();
    void optionRowStaysWholeAtTheLeastWindowSize();
};

void MainWindowPanesTest::panesStartAtTheDesignedSizesAndGrowWithTheWindow() {
    TempDir dir;
    FakedMainWindow window(dir);
    MainWindow& mainWindow = *window.mainWindow;
    showAndWait(mainWindow);
    QCOMPARE(mainWindow.resultSplitter()->sizes().first(), 139);
    QCOMPARE(mainWindow.keywordSplitter()->sizes().first(), 233);
    QCOMPARE(mainWindow.resultList()->header()->sectionSize(0), mainWindow.resultList()->viewport()->width());

    mainWindow.resize(mainWindow.width() + 200, mainWindow.height() + 150);
    QTRY_COMPARE(mainWindow.resultList()->header()->sectionSize(0), mainWindow.resultList()->viewport()->width());
    QVERIFY(mainWindow.resultSplitter()->sizes().first() > 139);
    QCOMPARE(mainWindow.keywordSplitter()->sizes().first(), 233); // the keyword list keeps its width
    QVERIFY(mainWindow.browserView()->width() > 366);
}

void MainWindowPanesTest::placeAndPanesAreKeptBetweenSessions() {
    TempDir dir;
    const QRect area = [&] {
        FakedMainWindow window(dir);
        return available(*window.mainWindow);
    }();
    // Wider than the option row needs, so that nothing narrows it back.
    const QRect place(area.x() + 20, area.y() + 30, 760, 420);
    QList<int> resultSplit;
    QList<int> keywordSplit;
    {
        FakedMainWindow window(dir);
        showAndWait(*window.mainWindow);
        window.mainWindow->setGeometry(place);
        QTRY_COMPARE(window.mainWindow->geometry(), place);
        window.mainWindow->resultSplitter()->setSizes({180, 200});
        window.mainWindow->keywordSplitter()->setSizes({300, 456});
        resultSplit = window.mainWindow->resultSplitter()->sizes();
        keywordSplit = window.mainWindow->keywordSplitter()->sizes();
    }
    QVERIFY(resultSplit.first() > 139 && keywordSplit.first() > 233);
    QVERIFY(QFile::exists(QString::fromStdString(dir.file("tarnwickwindow.ini"))));

    FakedMainWindow window(dir);
    showAndWait(*window.mainWindow);
    QTRY_COMPARE(window.mainWindow->geometry(), place);
    QCOMPARE(window.mainWindow->resultSplitter()->sizes(), resultSplit);
    QCOMPARE(window.mainWindow->keywordSplitter()->sizes(), keywordSplit);
}

// Saved on a larger screen, on one that is gone, or above the screen's top (as at scale 2 on a
// small screen): the window opens wholly on the screen it finds.
void MainWindowPanesTest::restoredPlaceIsFittedIntoTheScreen_data() {
    QTest::addColumn<QPoint>("offset"); // from the available area's top left
    QTest::addColumn<QSize>("grownBy"); // beyond the available area's size
    QTest::addColumn<bool>("maximized");
    QTest::newRow("larger than the screen") << QPoint(-50, -50) << QSize(400, 300) << false;
    QTest::newRow("title bar above the screen") << QPoint(40, -75) << QSize(-100, -20) << false;
    QTest::newRow("on a screen to the right that is gone") << QPoint(5000, 100) << QSize(-300, -300) << false;
    QTest::newRow("maximized, its normal place off the screen") << QPoint(-3000, -3000) << QSize(-300, -300) << true;
}

void MainWindowPanesTest::restoredPlaceIsFittedIntoTheScreen() {
    QFETCH(QPoint, offset);
    QFETCH(QSize, grownBy);
    QFETCH(bool, maximized);
    TempDir dir;
    const QRect area = [&] {
        FakedMainWindow window(dir);
        return available(*window.mainWindow);
    }();
    tarnwick::shell::WindowPlace saved;
    saved.frame = QRect(area.topLeft() + offset, area.size() + grownBy);
    saved.maximized = maximized;
    QVERIFY(tarnwick::shell::saveWindowPlace(QString::fromStdString(dir.file("tarnwickwindow.ini")), saved));

    FakedMainWindow window(dir);
    QCOMPARE(window.mainWindow->isMaximized(), maximized);
    window.mainWindow->setWindowState(Qt::WindowNoState);
    QVERIFY2(area.contains(window.mainWindow->geometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                          .arg(window.mainWindow->x())
                                                                          .arg(window.mainWindow->y())
                                                                          .arg(window.mainWindow->width())
                                                                          .arg(window.mainWindow->height())));
}

// At its least size the window still shows every control of the option row whole, none over
// another, and the engine selector wide enough for its longest name.
void MainWindowPanesTest::optionRowStaysWholeAtTheLeastWindowSize() {
    TempDir dir;
    FakedMainWindow window(dir);
    MainWindow& mainWindow = *window.mainWindow;
    showAndWait(mainWindow);
    mainWindow.resize(1, 1);
    QTRY_COMPARE(mainWindow.size(), mainWindow.minimumSize());

    const auto row = optionRowControls(mainWindow);
    for (std::size_t i = 0; i < row.size(); ++i) {
        const auto [control, whole] = row[i];
        const QByteArray name = QByteArray::number(static_cast<int>(i));
        QVERIFY2(mainWindow.optionRow()->rect().contains(control->geometry()), name);
        QVERIFY2(!whole || control->width() >= control->minimumSizeHint().width(), name);
        if (i + 1 < row.size()) {
            QVERIFY2(row[i + 1].first->x() > control->geometry().right(), name);
        }
    }
    const QFontMetrics metrics(mainWindow.engineSelector()->font());
    QVERIFY(mainWindow.engineSelector()->width() > metrics.horizontalAdvance(QStringLiteral("雅虎中国（已关闭）")));
}

TARNWICK_QTEST_MAIN(MainWindowPanesTest)
#include "MainWindowPanesTest.moc"
