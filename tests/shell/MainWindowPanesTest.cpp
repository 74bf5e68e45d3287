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

using tarnwick::shell::TForm1;
using namespace tarnwick::testing;

namespace {

void showAndWait(TForm1& form) {
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
}

QRect available(const TForm1& form) {
    return form.screen()->availableGeometry();
}

// The option row's controls, and whether each must show its text whole (the fields keep their
// designed widths; the engine selector is checked on its own).
std::vector<std::pair<QWidget*, bool>> optionRowControls(const TForm1& form) {
    return {{form.Label4, true},       {form.SpinEdit1, false},   {form.CheckBox1, true},    {form.Label1, true},
            {form.RadioButton1, true}, {form.RadioButton2, true}, {form.RadioButton3, true}, {form.RadioButton4, true},
            {form.RadioButton5, true}, {form.ComboBox1, true}};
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
    TForm1& form = *window.form;
    showAndWait(form);
    QCOMPARE(form.resultSplitter->sizes().first(), 139);
    QCOMPARE(form.keywordSplitter->sizes().first(), 233);
    QCOMPARE(form.ListView1->header()->sectionSize(0), form.ListView1->viewport()->width());

    form.resize(form.width() + 200, form.height() + 150);
    QTRY_COMPARE(form.ListView1->header()->sectionSize(0), form.ListView1->viewport()->width());
    QVERIFY(form.resultSplitter->sizes().first() > 139);
    QCOMPARE(form.keywordSplitter->sizes().first(), 233); // the keyword list keeps its width
    QVERIFY(form.WebBrowser1->width() > 366);
}

void MainWindowPanesTest::placeAndPanesAreKeptBetweenSessions() {
    TempDir dir;
    const QRect area = [&] {
        FakedMainWindow window(dir);
        return available(*window.form);
    }();
    // Wider than the option row needs, so that nothing narrows it back.
    const QRect place(area.x() + 20, area.y() + 30, 760, 420);
    QList<int> resultSplit;
    QList<int> keywordSplit;
    {
        FakedMainWindow window(dir);
        showAndWait(*window.form);
        window.form->setGeometry(place);
        QTRY_COMPARE(window.form->geometry(), place);
        window.form->resultSplitter->setSizes({180, 200});
        window.form->keywordSplitter->setSizes({300, 456});
        resultSplit = window.form->resultSplitter->sizes();
        keywordSplit = window.form->keywordSplitter->sizes();
    }
    QVERIFY(resultSplit.first() > 139 && keywordSplit.first() > 233);
    QVERIFY(QFile::exists(QString::fromStdString(dir.file("tarnwickwindow.ini"))));

    FakedMainWindow window(dir);
    showAndWait(*window.form);
    QTRY_COMPARE(window.form->geometry(), place);
    QCOMPARE(window.form->resultSplitter->sizes(), resultSplit);
    QCOMPARE(window.form->keywordSplitter->sizes(), keywordSplit);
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
        return available(*window.form);
    }();
    tarnwick::shell::WindowPlace saved;
    saved.frame = QRect(area.topLeft() + offset, area.size() + grownBy);
    saved.maximized = maximized;
    QVERIFY(tarnwick::shell::saveWindowPlace(QString::fromStdString(dir.file("tarnwickwindow.ini")), saved));

    FakedMainWindow window(dir);
    QCOMPARE(window.form->isMaximized(), maximized);
    window.form->setWindowState(Qt::WindowNoState);
    QVERIFY2(area.contains(window.form->geometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                    .arg(window.form->x())
                                                                    .arg(window.form->y())
                                                                    .arg(window.form->width())
                                                                    .arg(window.form->height())));
}

// At its least size the window still shows every control of the option row whole, none over
// another, and the engine selector wide enough for its longest name.
void MainWindowPanesTest::optionRowStaysWholeAtTheLeastWindowSize() {
    TempDir dir;
    FakedMainWindow window(dir);
    TForm1& form = *window.form;
    showAndWait(form);
    form.resize(1, 1);
    QTRY_COMPARE(form.size(), form.minimumSize());

    const auto row = optionRowControls(form);
    for (std::size_t i = 0; i < row.size(); ++i) {
        const auto [control, whole] = row[i];
        const QByteArray name = QByteArray::number(static_cast<int>(i));
        QVERIFY2(form.Panel4->rect().contains(control->geometry()), name);
        QVERIFY2(!whole || control->width() >= control->minimumSizeHint().width(), name);
        if (i + 1 < row.size()) {
            QVERIFY2(row[i + 1].first->x() > control->geometry().right(), name);
        }
    }
    const QFontMetrics metrics(form.ComboBox1->font());
    QVERIFY(form.ComboBox1->width() > metrics.horizontalAdvance(QStringLiteral("雅虎中国（已关闭）")));
}

TARNWICK_QTEST_MAIN(MainWindowPanesTest)
#include "MainWindowPanesTest.moc"
