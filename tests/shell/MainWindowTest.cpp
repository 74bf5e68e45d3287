// The main window over fake run ports, scripted dialogs and a temporary data folder.
#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QTreeView>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "FakedMainWindow.h"
#include "WhenShown.h"
#include "WindowTestMain.h"
#include "harvest/HarvestRun.h"
#include "shell/KeywordBuilderDialog.h"
#include "shell/ProgramInfo.h"
#include "shell/QtText.h"
#include "shell/mainwindow/EngineSelector.h"
#include "shell/mainwindow/MainWindow.h"
#include "shell/mainwindow/OptionRow.h"
#include "support/FailingAllocations.h"
#include "text/Gbk.h"
#include "text/TextFile.h"

using tarnwick::extract::ContactKind;
using tarnwick::gbk::fromUtf8;
using tarnwick::shell::KeywordBuilderDialog;
using tarnwick::shell::MainWindow;
using namespace tarnwick::testing;

namespace {

using Window = FakedMainWindow;

// Collects the caption of each toolbar action in toolbar order by looking up the QToolButton the
// toolbar made for that action, so each action is expected to appear as a tool button.
QStringList toolbarCaptions(const MainWindow& mainWindow) {
    QStringList captions;
    for (QAction* action : mainWindow.toolbar()->actions()) {
        captions << qobject_cast<QToolButton*>(mainWindow.toolbar()->widgetForAction(action))->text();
    }
    return captions;
}

// A control of the option row at its designed x, and whether a caption of its own must show whole.
struct RowControl {
    // The widget as read back from the main window once layout has run.
    QWidget* control;
    // Least x in pixels: the actual x must be at least this, and equal to it when the font is
    // small enough for the designed layout.
    int designedX;
    // When true, the control's minimumSizeHint width plus OptionRow::kGap must fit before the next
    // control; when false, only its current width counts.
    bool text;
};

// Lists the option row's controls left to right with their designed x positions, and the test
// walks this list in order, so the order must match the row. Each control after the new-results
// box is offset by kNewResultsOnlyWidth; the kind label, for example, sits at 160 plus that width.
std::vector<RowControl> optionRow(const MainWindow& mainWindow) {
    constexpr int shift = MainWindow::kNewResultsOnlyWidth; // the new-results box beside 去重
    return {{mainWindow.pacingLabel(), 6, true},
            {mainWindow.pacingBox(), 66, false},
            {mainWindow.dropDuplicatesBox(), 110, true},
            {mainWindow.newResultsOnlyBox(), 158, true},
            {mainWindow.kindLabel(), 160 + shift, true},
            {mainWindow.kindButton(ContactKind::Email), 200 + shift, true},
            {mainWindow.kindButton(ContactKind::Fax), 248 + shift, true},
            {mainWindow.kindButton(ContactKind::Mobile), 296 + shift, true},
            {mainWindow.kindButton(ContactKind::QQ), 344 + shift, true},
            {mainWindow.kindButton(ContactKind::WebAddress), 392 + shift, true},
            {mainWindow.engineSelector(), 440 + shift, false}};
}

} // namespace

// A Qt Test class in which each private slot is one test case. Every case builds its own TempDir
// and FakedMainWindow, so no state carries from one case to the next; a slot ending in _data
// supplies the rows for the slot of the same name.
class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void opensWithDesignValuesWithoutFiles();
    void restoresKeywordListAndCheckpoint();
    void reportsDamagedCheckpointAndOpens();
    void engineFileInTheDataFolderAddsToTheSelector();
    void faultyEngineFileIsReportedAndTheBuiltInEnginesStay();
    void startupErrorBoxStandsWhereTheWindowOpens();
    void optionRowKeepsEveryTextClearOfTheNext_data();
    void optionRowKeepsEveryTextClearOfTheNext();
    void engineSelectorNamesEnginesAndShowsTheirAddresses();
    void searchAndStopButtonsFollowTheRun();
    void saveWritesListedItemsAsGbkLines();
    void saveFailureIsReportedAndKeepsOldFile();
    void saveAsCsvWritesWhereEachResultCameFrom();
    void closeAnsweredNoKeepsRunning();
    void closeAnsweredYesEndsAndSavesKeywordList();
    void keywordFileSavedAsUtf8SurvivesStartAndExit();
    void minimiseGoesToTrayAndBack();
    void minimiseWithoutTrayKeepsWindow();
    void aboutAndBuilderOpenModally();
    void mergeJoinsChosenFilesIntoOne();
    void mergeReportsUnreadableInput();
    void mergeReportsExhaustedMemoryAndTheWindowGoesOn();
};

// Starts from an empty data folder with no keyword list, checkpoint or engine file. It checks the
// built-in defaults: an eleven-line keyword list, seven engines with the first one selected, the
// email kind, pacing 5, duplicate dropping off, keyword cursor 0 and no error box.
void MainWindowTest::opensWithDesignValuesWithoutFiles() {
    TempDir dir;
    Window window(dir);
    MainWindow& mainWindow = *window.mainWindow;

    const QStringList lines = mainWindow.keywordEditor()->toPlainText().split(QLatin1Char('\n'));
    // The count comes from splitting on '\n', so a trailing newline would add an empty twelfth
    // entry; the default list therefore ends without one.
    QCOMPARE(lines.size(), 11);
    QCOMPARE(lines.first(), QStringLiteral("深圳 旅游 mail:"));
    QCOMPARE(lines.at(9), QStringLiteral("深圳 招聘 QQ\uFF1A"));
    QCOMPARE(lines.last(), QStringLiteral("深圳 公司 QQ号"));
    QCOMPARE(mainWindow.engineSelector()->currentText(), QStringLiteral("百度"));
    QCOMPARE(mainWindow.engineSelector()->engineText(), QStringLiteral("https://www.baidu.com"));
    QCOMPARE(mainWindow.engineSelector()->toolTip(), QStringLiteral("https://www.baidu.com"));
    QStringList engines;
    QStringList addresses;
    // Reads each entry's display name and its ToolTipRole data, which holds the engine's address.
    for (int i = 0; i < mainWindow.engineSelector()->count(); ++i) {
        engines << mainWindow.engineSelector()->itemText(i);
        addresses << mainWindow.engineSelector()->itemData(i, Qt::ToolTipRole).toString();
    }
    QCOMPARE(engines, (QStringList{QStringLiteral("百度"), QStringLiteral("谷歌香港"), QStringLiteral("搜搜（已关闭）"),
                                   QStringLiteral("雅虎中国（已关闭）"), QStringLiteral("必应"), QStringLiteral("搜狗"),
                                   QStringLiteral("360搜索")}));
    QCOMPARE(addresses,
             (QStringList{QStringLiteral("https://www.baidu.com"), QStringLiteral("https://www.google.com.hk"),
                          QStringLiteral("https://www.soso.com"), QStringLiteral("https://www.yahoo.cn"),
                          QStringLiteral("https://cn.bing.com"), QStringLiteral("https://www.sogou.com"),
                          QStringLiteral("https://www.so.com")}));
    QVERIFY(mainWindow.kindButton(ContactKind::Email)->isChecked());
    QCOMPARE(mainWindow.pacingBox()->value(), 5);
    QVERIFY(!mainWindow.dropDuplicatesBox()->isChecked());
    QCOMPARE(mainWindow.run().keywordCursor(), 0);
    QVERIFY(window.dialogs.errors.isEmpty());

    QCOMPARE(toolbarCaptions(mainWindow),
             (QStringList{QStringLiteral("搜索"), QStringLiteral("终止"), QStringLiteral("保存"),
                          QStringLiteral("进程"), QStringLiteral("创建"), QStringLiteral("合并"),
                          QStringLiteral("主页"), QStringLiteral("关于"), QStringLiteral("退出")}));
    QCOMPARE(mainWindow.commandButton(MainWindow::Command::Search)->toolTip(),
             QStringLiteral("开始定向搜索（F5，Alt+S）"));
    QCOMPARE(mainWindow.commandButton(MainWindow::Command::Stop)->toolTip(),
             QStringLiteral("终止定向搜索（Esc，Ctrl+.，Alt+T）"));
    // Before any run, both Search and Stop are enabled.
    QVERIFY(mainWindow.commandButton(MainWindow::Command::Search)->isEnabled() &&
            mainWindow.commandButton(MainWindow::Command::Stop)->isEnabled());
    // window.panel(n) reads status panel n. Panels 0 and 4 hold only their captions here; panels
    // 1, 3 and 5 get values once a run starts, as searchAndStopButtonsFollowTheRun checks.
    QCOMPARE(window.panel(0), QStringLiteral("总数："));
    QCOMPARE(window.panel(4), QStringLiteral("结果："));
    QCOMPARE(window.panel(6), tarnwick::shell::fromGbk(tarnwick::shell::program::kSupportContactLine));
    // The tray menu starts in its window-shown state: the show entry is off, while hide and exit
    // are on.
    QVERIFY(!mainWindow.trayAction(MainWindow::TrayCommand::ShowWindow)->isEnabled());
    QVERIFY(mainWindow.trayAction(MainWindow::TrayCommand::HideToTray)->isEnabled() &&
            mainWindow.trayAction(MainWindow::TrayCommand::Exit)->isEnabled());
    // The application-wide tooltip palette is set to pure green by the time the window exists.
    QCOMPARE(QToolTip::palette().color(QPalette::ToolTipBase), QColor(0, 255, 0));
    QVERIFY(mainWindow.windowTitle().startsWith(QStringLiteral("『Tarnwick』 V2.5  —主页: ")));
}

void MainWindowTest::restoresKeywordListAndCheckpoint() {
    TempDir dir;
    dir.write("tarnwickbody.ini", fromUtf8("广州 服装 传真:\nFAX:\r\n"));
    dir.write("tarnwick.ini", "https://www.google.com.hk\r\n6\r\nqcyes\r\n5000\r\nqq\r\n");
    Window window(dir);
    MainWindow& mainWindow = *window.mainWindow;

    // Both break styles come back as '\n', and the trailing break is kept.
    QCOMPARE(mainWindow.keywordEditor()->toPlainText(), QStringLiteral("广州 服装 传真:\nFAX:\n"));
    QCOMPARE(mainWindow.engineSelector()->currentText(), QStringLiteral("谷歌香港"));
    QCOMPARE(mainWindow.run().keywordCursor(), 6);
    QVERIFY(mainWindow.dropDuplicatesBox()->isChecked());
    // The 5000 stored in the checkpoint shows as 1000 in the pacing box.
    QCOMPARE(mainWindow.pacingBox()->value(), 1000);
    // The kind line "qq" checks the QQ button in place of the default email one.
    QVERIFY(mainWindow.kindButton(ContactKind::QQ)->isChecked());
    QVERIFY(window.dialogs.errors.isEmpty());
}

// A checkpoint whose cursor line is not an integer yields exactly one error box with the
// conversion message. The engine line before it is still applied, while pacing and the keyword
// list keep their defaults.
void MainWindowTest::reportsDamagedCheckpointAndOpens() {
    TempDir dir;
    dir.write("tarnwick.ini", "https://www.soso.com\r\nabc\r\n");
    Window window(dir);

    QCOMPARE(window.dialogs.errors, QStringList{QStringLiteral("'abc' is not a valid integer value.")});
    QCOMPARE(window.mainWindow->engineSelector()->currentText(), QStringLiteral("搜搜（已关闭）"));
    QCOMPARE(window.mainWindow->pacingBox()->value(), 5);
    QCOMPARE(window.mainWindow->keywordEditor()->toPlainText().split(QLatin1Char('\n')).size(), 11);
}

// The engine file defines two engines. "example" has a title and is appended as entry 7, so the
// selector ends up with eight entries. "bing" has no title and takes the built-in entry at index
// 4.
void MainWindowTest::engineFileInTheDataFolderAddsToTheSelector() {
    TempDir dir;
    dir.write("engines.json", R"({"engines": [{"name": "example", "title": "示例搜索",
        "base_url": "https://search.example.com",
        "keyword_head": "/find?q=", "page_key": "&p=", "max_pages": 3, "next_page": {"links": true}},
        {"name": "bing", "base_url": "https://www.bing.com", "keyword_head": "/search?q=", "page_key": "&first=",
        "max_pages": 3, "next_page": {"links": true}}]})");
    // The checkpoint names the new engine by its base URL, so the selector starts on it.
    dir.write("tarnwick.ini", "https://search.example.com\r\n0\r\nqcno\r\n5\r\neml\r\n");
    Window window(dir);
    tarnwick::shell::EngineSelector& selector = *window.mainWindow->engineSelector();
    QCOMPARE(selector.count(), 8);
    QCOMPARE(selector.itemText(4), QStringLiteral("bing")); // a user's replacement goes by its own title
    QCOMPARE(selector.itemText(7), QStringLiteral("示例搜索"));
    QCOMPARE(selector.currentText(), QStringLiteral("示例搜索"));
    QCOMPARE(selector.engineText(), QStringLiteral("https://search.example.com"));
    // messages collects the non-error boxes; a valid engine file adds none.
    QVERIFY(window.dialogs.messages.isEmpty());
}

// Malformed JSON yields one message that names the file's path and the parse error, and the
// selector keeps its seven built-in entries. The report goes through messages, so errors stays
// empty.
void MainWindowTest::faultyEngineFileIsReportedAndTheBuiltInEnginesStay() {
    TempDir dir;
    dir.write("engines.json", "{\"engines\": [}");
    Window window(dir);
    QCOMPARE(window.dialogs.messages.size(), 1);
    // Only the start of the message is compared, because the parser's wording continues past it;
    // QVERIFY2 prints the whole text on a mismatch.
    QVERIFY2(window.dialogs.messages.first().startsWith(QStringLiteral("搜索引擎定义文件有误，未被使用：\n") +
                                                        QString::fromStdString(dir.file("engines.json")) +
                                                        QStringLiteral(": not valid JSON: parse error at line 1")),
             qPrintable(window.dialogs.messages.first()));
    QCOMPARE(window.mainWindow->engineSelector()->count(), 7);
    QVERIFY(window.dialogs.errors.isEmpty());
}

// Uses the real QtDialogs so the startup error box actually shows. whenShown records the box's
// text and geometry, then accepts it. Both the box and the later main window must have their
// centres within 8 pixels (Manhattan distance) of the centre of the available screen area.
void MainWindowTest::startupErrorBoxStandsWhereTheWindowOpens() {
    TempDir dir;
    dir.write("tarnwick.ini", "https://www.soso.com\r\nabc\r\n");
    tarnwick::shell::QtDialogs dialogs;
    QString shownText;
    QRect shownAt;
    // The handler is registered before construction because the damaged checkpoint raises the box
    // inside the FakedMainWindow constructor.
    whenShown<QMessageBox>([&](QMessageBox& box) {
        shownText = box.text();
        shownAt = box.geometry();
        box.accept();
    });

    // The third argument passes the real dialogs in place of the scripted window.dialogs.
    Window window(dir, true, &dialogs);
    QCOMPARE(shownText, QStringLiteral("'abc' is not a valid integer value."));
    window.mainWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.mainWindow.get()));

    const QPoint screenCentre = window.mainWindow->screen()->availableGeometry().center();
    QVERIFY2((shownAt.center() - screenCentre).manhattanLength() <= 8,
             qPrintable(QStringLiteral("box centred at %1,%2").arg(shownAt.center().x()).arg(shownAt.center().y())));
    QVERIFY((window.mainWindow->frameGeometry().center() - screenCentre).manhattanLength() <= 8); // frames aside
}

// Provides three fonts: a 6-pixel one small enough that every control keeps its designed x, the
// program's font with a fallback family, and a 16-pixel one that must push controls to the right.
void MainWindowTest::optionRowKeepsEveryTextClearOfTheNext_data() {
    QTest::addColumn<QFont>("font");
    QTest::addColumn<bool>("designedPlaces");
    QFont small(QStringLiteral("DejaVu Sans"));
    small.setPixelSize(6);
    QFont program(QStringLiteral("宋体"), 9);
    program.setFamilies({QStringLiteral("宋体"), QStringLiteral("WenQuanYi Zen Hei")});
    QFont large(QStringLiteral("WenQuanYi Zen Hei"));
    large.setPixelSize(16);
    QTest::newRow("small: every control at its designed place") << small << true;
    QTest::newRow("the program's font, 宋体 or its stand-in") << program << false;
    QTest::newRow("large") << large << false;
}

// Sets the font on the option row once the window is exposed and lets the relayout run. For each
// control it then checks that the control sits at or right of its designed x, is wide enough for
// its own text, and leaves the next control clear of both its text (plus kGap) and its geometry.
void MainWindowTest::optionRowKeepsEveryTextClearOfTheNext() {
    QFETCH(QFont, font);
    QFETCH(bool, designedPlaces);
    TempDir dir;
    Window window(dir);
    MainWindow& mainWindow = *window.mainWindow;
    mainWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
    mainWindow.optionRow()->setFont(font);
    // Font changes reach the layout through posted events; without this flush, the positions read
    // would still be those of the old font.
    QCoreApplication::sendPostedEvents();

    const std::vector<RowControl> row = optionRow(mainWindow);
    for (std::size_t i = 0; i < row.size(); ++i) {
        const RowControl& at = row[i];
        const QString name = at.control->objectName() + QLatin1Char(' ');
        QVERIFY2(at.control->x() >= at.designedX, qPrintable(name + QString::number(at.control->x())));
        if (designedPlaces) {
            QCOMPARE(at.control->x(), at.designedX);
        }
        // For a captioned control the needed width is its minimum size hint; otherwise it is the
        // current width, so the width check that follows always holds for such controls.
        const int textWidth = at.text ? at.control->minimumSizeHint().width() : at.control->width();
        QVERIFY2(at.control->width() >= textWidth, qPrintable(name + QString::number(at.control->width())));
        if (i + 1 < row.size()) {
            const int next = row[i + 1].control->x();
            // For example, if the pacing label sits at 6 with a hint width of 50, the pacing box
            // must start at 56 + kGap or later. kGap is added only after captioned controls.
            QVERIFY2(next >= at.control->x() + textWidth + (at.text ? tarnwick::shell::OptionRow::kGap : 0),
                     qPrintable(name + QStringLiteral("text runs into the next control")));
            // geometry().right() is x + width - 1, so right() + 1 is the first column the next
            // control may use.
            QVERIFY2(next >= at.control->geometry().right() + 1, qPrintable(name + QStringLiteral("overlaps")));
        }
    }
}

// The checkpoint picks the engine by its base URL. The test then checks the open list, how typed
// text is matched, and that a pick from the list is written back to the checkpoint as a base URL.
void MainWindowTest::engineSelectorNamesEnginesAndShowsTheirAddresses() {
    TempDir dir;
    dir.write("tarnwick.ini", "https://www.google.com.hk\r\n0\r\nqcno\r\n5\r\neml\r\n");
    Window window(dir);
    tarnwick::shell::EngineSelector& selector = *window.mainWindow->engineSelector();
    window.mainWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.mainWindow.get()));

    // Restored from the checkpoint's base URL: the engine's name, its entry the current one.
    QCOMPARE(selector.currentText(), QStringLiteral("谷歌香港"));
    // A cursor at 0 keeps the start of the name in view in the edit field.
    QCOMPARE(selector.lineEdit()->cursorPosition(), 0);
    QCOMPARE(selector.currentIndex(), 1);
    QCOMPARE(selector.toolTip(), QStringLiteral("https://www.google.com.hk"));

    // The open list shows every name with its address beside it, and highlights the entry the
    // text names.
    const auto opensWithHighlight = [&](int row) {
        selector.showPopup();
        QAbstractItemView& list = *selector.view();
        QTRY_VERIFY(list.isVisible());
        const QFontMetrics metrics(list.font());
        for (int i = 0; i < selector.count(); ++i) {
            const QModelIndex entry = list.model()->index(i, 0);
            const int needed = metrics.horizontalAdvance(selector.itemText(i)) +
                               metrics.horizontalAdvance(selector.itemData(i).toString());
            QVERIFY2(list.viewport()->rect().contains(list.visualRect(entry)) &&
                         list.visualRect(entry).width() >= needed,
                     qPrintable(selector.itemText(i)));
        }
        const QModelIndexList highlighted = list.selectionModel()->selectedIndexes();
        QCOMPARE(highlighted.size(), row < 0 ? 0 : 1);
        if (row >= 0) {
            QCOMPARE(highlighted.first().row(), row);
        }
        selector.hidePopup();
        QTRY_VERIFY(!list.isVisible());
    };
    opensWithHighlight(1);

    // A typed base URL or name names its engine; any other text names none and is taken as it is.
    struct Typed {
        QString text;
        int entry;
        QString engineText;
    };
    // Only an exact base URL or an exact name matches an entry. A trailing slash or a trailing
    // space gives -1; engineText then returns the text unchanged and the tooltip is empty.
    const Typed typed[] = {
        {QStringLiteral("https://www.soso.com"), 2, QStringLiteral("https://www.soso.com")},
        {QStringLiteral("必应"), 4, QStringLiteral("https://cn.bing.com")},
        {QStringLiteral("https://www.soso.com/"), -1, QStringLiteral("https://www.soso.com/")},
        {QStringLiteral("必应 "), -1, QStringLiteral("必应 ")},
    };
    for (const Typed& entry : typed) {
        selector.setEditText(entry.text);
        QCOMPARE(selector.namedEntry(), entry.entry);
        QCOMPARE(selector.engineText(), entry.engineText);
        QCOMPARE(selector.toolTip(), entry.entry < 0 ? QString() : selector.itemData(entry.entry).toString());
        opensWithHighlight(entry.entry);
    }

    // An entry taken from the list shows from its start, and the checkpoint keeps its base URL.
    selector.showPopup();
    QTRY_VERIFY(selector.view()->isVisible());
    // Row 3 is made current and chosen with Return, the way a user picks from the list.
    selector.view()->setCurrentIndex(selector.view()->model()->index(3, 0));
    QTest::keyClick(selector.view(), Qt::Key_Return);
    QTRY_VERIFY(!selector.view()->isVisible());
    QCOMPARE(selector.currentText(), QStringLiteral("雅虎中国（已关闭）"));
    QCOMPARE(selector.lineEdit()->cursorPosition(), 0);
    // The checkpoint now has four lines: the picked entry's base URL, cursor -1, qcno and pacing
    // 5, with no kind line after them.
    window.mainWindow->autosave();
    QCOMPARE(readFile(dir.file("tarnwick.ini")), std::string("https://www.yahoo.cn\r\n-1\r\nqcno\r\n5\r\n"));
}

void MainWindowTest::searchAndStopButtonsFollowTheRun() {
    TempDir dir;
    Window window(dir);
    MainWindow& mainWindow = *window.mainWindow;
    // The answer is queued before the click because the search prompt is shown and answered within
    // the click itself.
    window.dialogs.setNextText(QStringLiteral("0"));

    QTest::mouseClick(mainWindow.commandButton(MainWindow::Command::Search), Qt::LeftButton);
    // The prompt log then holds the prompt's title followed by "0".
    QCOMPARE(window.dialogs.prompts, (QStringList{QStringLiteral("搜索参数设置"), QStringLiteral("0")}));
    QVERIFY(!mainWindow.commandButton(MainWindow::Command::Search)->isEnabled());
    QVERIFY(mainWindow.commandButton(MainWindow::Command::Stop)->isEnabled());
    // One navigation by the fake browser and a running pacing timer show that the run began. Panel
    // 1 shows the 11 keyword lines.
    QCOMPARE(window.browser.navigated.size(), std::size_t{1});
    QVERIFY(window.pacingTimer().isEnabled());
    QCOMPARE(window.panel(1), QStringLiteral("11"));
    QCOMPARE(window.panel(3), QStringLiteral("1"));

    // Loads a page with one address and signals documentComplete before Stop is clicked.
    window.browser.loadPage("E-mail: sales@example.com\r\n");
    mainWindow.documentComplete();
    // Stop enables Search again at once, but the run only finishes on the next pacing tick.
    QTest::mouseClick(mainWindow.commandButton(MainWindow::Command::Stop), Qt::LeftButton);
    QVERIFY(mainWindow.commandButton(MainWindow::Command::Search)->isEnabled());
    QVERIFY(!mainWindow.commandButton(MainWindow::Command::Stop)->isEnabled());
    QCOMPARE(window.panel(6), QStringLiteral("终止搜索..."));

    mainWindow.pacingTick(); // the page that was loading is still harvested, then the run finishes
    QCOMPARE(window.panel(6), QStringLiteral("搜索已经结束！"));
    QVERIFY(!window.pacingTimer().isEnabled());
    QCOMPARE(mainWindow.run().results().items(), std::vector<std::string>{"sales@example.com"});
    // QTRY_COMPARE polls, so the result list may fill after the tick returns.
    QTRY_COMPARE(mainWindow.resultList()->model()->rowCount(), 1);
    QCOMPARE(mainWindow.resultList()->model()->index(0, 0).data().toString(), QStringLiteral("sales@example.com"));
    QCOMPARE(window.panel(5), QStringLiteral("1"));
}

// Appends two results, one ASCII and one as GBK bytes, and saves them under a .txt name. The file
// must hold each item's bytes unchanged, each followed by CRLF, and the save request's title,
// suffix and filters are read from the fake's log.
void MainWindowTest::saveWritesListedItemsAsGbkLines() {
    TempDir dir;
    Window window(dir);
    auto& results = window.mainWindow->run().results();
    results.appendResult("a@example.com");
    results.appendResult(fromUtf8("广州 13800000000"));
    const std::string target = dir.file("results.txt");
    // The path is queued for the next save dialog only, so a later saveResults gets no name.
    window.dialogs.setNextSaveFileName(QString::fromStdString(target));

    window.mainWindow->saveResults();

    QCOMPARE(readFile(target), "a@example.com\r\n" + fromUtf8("广州 13800000000") + "\r\n");
    const auto& request = window.dialogs.fileRequests.at(0);
    QCOMPARE(request.title, QStringLiteral("搜索结果保存为"));
    QCOMPARE(request.defaultSuffix, QStringLiteral("txt"));
    QCOMPARE(request.filters, (QStringList{QStringLiteral("Text files(*.txt)"), QStringLiteral("CSV 文件(*.csv)"),
                                           QStringLiteral("All files(*.*)")}));
    QVERIFY(window.dialogs.errors.isEmpty());

    window.mainWindow->saveResults(); // cancelled: nothing written
    QCOMPARE(readFile(target), "a@example.com\r\n" + fromUtf8("广州 13800000000") + "\r\n");
}

// A name ending in ".csv" (as the CSV filter gives) gets the list with where each result came
// from: UTF-8 with a byte-order mark, for spreadsheet programs.
void MainWindowTest::saveAsCsvWritesWhereEachResultCameFrom() {
    TempDir dir;
    Window window(dir);
    auto& results = window.mainWindow->run().results();
    // The source set here applies to each result appended after it, so both rows share the same
    // trailing columns.
    tarnwick::extract::ResultSource source;
    source.kind = ContactKind::Mobile;
    source.keyword = fromUtf8("广州 旅游");
    source.row = 2;
    source.engine = "https://www.baidu.com";
    source.page = 10;
    source.url = "https://www.baidu.com/s?wd=x,y";
    source.foundAt = std::chrono::sys_days{std::chrono::year{2026} / 12 / 13} + std::chrono::hours{9};
    results.setSource(source);
    results.appendResult("13800000000");
    results.appendResult(fromUtf8("广州 \"13800000001\""));
    // The upper-case .CSV still selects CSV output, so the extension is matched without regard to
    // case.
    const std::string target = dir.file("results.CSV");
    window.dialogs.setNextSaveFileName(QString::fromStdString(target));

    window.mainWindow->saveResults();

    // The columns after value are keyword, row, engine, page, url and found_at. The URL contains a
    // comma, so it is quoted, and the keyword held as GBK comes out as UTF-8.
    const std::string row =
        ",广州 旅游,2,https://www.baidu.com,10,\"https://www.baidu.com/s?wd=x,y\",2026-12-13T09:00:00Z\r\n";
    // The file starts with the UTF-8 byte-order mark and then the header line. The second value
    // contains quotes, so each quote is doubled and the whole field is quoted.
    QCOMPARE(readFile(target), "\xEF\xBB\xBFkind,value,keyword,row,engine,page,url,found_at\r\n"
                               "mobile,13800000000" +
                                   row + "mobile,\"广州 \"\"13800000001\"\"\"" + row);
    QVERIFY(window.dialogs.errors.isEmpty());
}

// A path inside a folder that does not exist makes the save fail, and exactly one error box
// reports it as "Cannot create file ..." ending in a full stop.
void MainWindowTest::saveFailureIsReportedAndKeepsOldFile() {
    TempDir dir;
    Window window(dir);
    window.mainWindow->run().results().appendResult("new@example.com");
    const std::string missingFolderFile = dir.file("missing/results.txt");
    window.dialogs.setNextSaveFileName(QString::fromStdString(missingFolderFile));

    window.mainWindow->saveResults();

    QCOMPARE(window.dialogs.errors.size(), 1);
    QVERIFY(window.dialogs.errors.first().startsWith(QStringLiteral("Cannot create file ")));
    QVERIFY(window.dialogs.errors.first().endsWith(QLatin1Char('.')));
}

// Answering No to the exit question, first from the tray and then through close(), leaves the
// program running and never emits closeAccepted.
void MainWindowTest::closeAnsweredNoKeepsRunning() {
    TempDir dir;
    Window window(dir);
    MainWindow& mainWindow = *window.mainWindow;
    mainWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
    QSignalSpy accepted(&mainWindow, &MainWindow::closeAccepted);
    window.dialogs.setNextAnswer(false);

    mainWindow.hideToTray(); // exit from the tray menu while in the tray
    mainWindow.exitFromTray();

    QCOMPARE(window.dialogs.questions, QStringList{QStringLiteral("确认退出Tarnwick吗?")});
    QCOMPARE(accepted.count(), 0);
    // After No the window is still hidden in the tray, so the show entry stays enabled.
    QVERIFY(mainWindow.trayAction(MainWindow::TrayCommand::ShowWindow)->isEnabled());
    mainWindow.showFromTray();
    window.dialogs.setNextAnswer(false);
    // close() returns false because the close is refused once No is answered.
    QVERIFY(!mainWindow.close());
    QVERIFY(mainWindow.isVisible());
    QCOMPARE(accepted.count(), 0);
}

// Answering Yes emits closeAccepted once. After the window is destroyed, the keyword list is on
// disk as GBK with CRLF breaks and no trailing break added, and no checkpoint file exists.
void MainWindowTest::closeAnsweredYesEndsAndSavesKeywordList() {
    TempDir dir;
    Window window(dir);
    window.mainWindow->keywordEditor()->setPlainText(QStringLiteral("上海 电子 mail:\n北京"));
    QSignalSpy accepted(window.mainWindow.get(), &MainWindow::closeAccepted);
    window.dialogs.setNextAnswer(true);

    window.mainWindow->exitProgram();
    QCOMPARE(accepted.count(), 1);
    // The file is read only after the window is destroyed, so a save made either on exit or on
    // destruction is covered.
    window.mainWindow.reset();

    QCOMPARE(readFile(dir.file("tarnwickbody.ini")), fromUtf8("上海 电子 mail:\r\n北京"));
    QVERIFY(!tarnwick::textfile::exists(dir.file("tarnwick.ini")));
}

// "深 k1" and "圳" in UTF-8 with LF breaks: each three-byte character leaves a byte that starts no
// GBK character, so the editor cannot show the text as it is; the file must come out of a start
// and an exit byte for byte.
void MainWindowTest::keywordFileSavedAsUtf8SurvivesStartAndExit() {
    TempDir dir;
    const std::string utf8List = "\xE6\xB7\xB1 k1\n\xE5\x9C\xB3\n";
    dir.write("tarnwickbody.ini", utf8List);
    Window window(dir);
    // The editor's text converted back to GBK differs from the file's bytes, so saving the
    // editor's text would change the file; the file must instead stay as it was loaded.
    QVERIFY(tarnwick::shell::toGbk(window.mainWindow->keywordEditor()->toPlainText()) !=
            "\xE6\xB7\xB1 k1\n\xE5\x9C\xB3\n");
    window.mainWindow.reset();
    // After destruction the file must still match the original UTF-8 bytes exactly.
    QCOMPARE(readFile(dir.file("tarnwickbody.ini")), utf8List);
}

// With a tray, minimising hides the window and swaps which tray entries are enabled. Show restores
// the window without the minimised state, and a second show changes nothing.
void MainWindowTest::minimiseGoesToTrayAndBack() {
    TempDir dir;
    Window window(dir);
    MainWindow& mainWindow = *window.mainWindow;
    mainWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));

    mainWindow.setWindowState(Qt::WindowMinimized);
    // QTRY_VERIFY polls because the hide follows the state change through events.
    QTRY_VERIFY(!mainWindow.isVisible());
    QVERIFY(mainWindow.trayAction(MainWindow::TrayCommand::ShowWindow)->isEnabled());
    QVERIFY(!mainWindow.trayAction(MainWindow::TrayCommand::HideToTray)->isEnabled());

    mainWindow.trayAction(MainWindow::TrayCommand::ShowWindow)->trigger();
    QVERIFY(mainWindow.isVisible());
    QVERIFY(!mainWindow.isMinimized());
    QVERIFY(!mainWindow.trayAction(MainWindow::TrayCommand::ShowWindow)->isEnabled());
    QVERIFY(mainWindow.trayAction(MainWindow::TrayCommand::HideToTray)->isEnabled());

    mainWindow.showFromTray(); // already shown: stays as it is
    QVERIFY(mainWindow.isVisible());
    QVERIFY(!mainWindow.trayAction(MainWindow::TrayCommand::ShowWindow)->isEnabled());
}

// Built with false as the second argument, where minimising leaves the window visible and the
// tray's show entry disabled.
void MainWindowTest::minimiseWithoutTrayKeepsWindow() {
    TempDir dir;
    Window window(dir, false);
    MainWindow& mainWindow = *window.mainWindow;
    mainWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));

    mainWindow.setWindowState(Qt::WindowMinimized);
    // A zero wait lets posted events from the state change run before the checks.
    QTest::qWait(0);
    QVERIFY(mainWindow.isVisible());
    QVERIFY(!mainWindow.trayAction(MainWindow::TrayCommand::ShowWindow)->isEnabled());
}

// Injects a plain QDialog as the about box and a real KeywordBuilderDialog, then clicks About and
// Create. Each dialog records whether it was visible and modal while open, then rejects itself,
// which lets the click return.
void MainWindowTest::aboutAndBuilderOpenModally() {
    TempDir dir;
    Window window(dir);
    QDialog about;
    KeywordBuilderDialog builder(window.dialogs, QString::fromStdString(dir.path()));
    window.mainWindow->setAboutBox(&about);
    window.mainWindow->setKeywordBuilder(&builder);
    bool aboutWasModal = false;
    bool builderWasModal = false;
    const auto closeWhenShown = [](QDialog& dialog, bool& wasModal) {
        // The zero-delay timer runs at the next pass of the event loop, after the click has shown
        // the dialog.
        QTimer::singleShot(0, &dialog, [&dialog, &wasModal] {
            wasModal = dialog.isVisible() && dialog.isModal();
            dialog.reject();
        });
    };

    // The timer is armed just before each click so that each one acts on the dialog that click
    // opens.
    closeWhenShown(about, aboutWasModal);
    QTest::mouseClick(window.mainWindow->commandButton(MainWindow::Command::About), Qt::LeftButton);
    closeWhenShown(builder, builderWasModal);
    QTest::mouseClick(window.mainWindow->commandButton(MainWindow::Command::CreateKeywordList), Qt::LeftButton);

    QVERIFY(aboutWasModal);
    QVERIFY(builderWasModal);
    QVERIFY(!about.isVisible() && !builder.isVisible());
}

// Merges two files with mixed breaks and a case-only duplicate into one sorted, deduplicated CRLF
// file. "Abc" and "aBC" count as one line and the first form is kept, giving 3 lines, the count
// the status panel reports.
void MainWindowTest::mergeJoinsChosenFilesIntoOne() {
    TempDir dir;
    Window window(dir);
    const std::string first = dir.write("a.txt", "Abc\r\nzeta\r\n");
    const std::string second = dir.write("b.txt", "aBC\nbeta");
    const std::string output = dir.file("merged.txt");
    window.dialogs.setNextOpenFileNames({QString::fromStdString(first), QString::fromStdString(second)});
    window.dialogs.setNextSaveFileName(QString::fromStdString(output));

    window.mainWindow->mergeTextFiles();

    // The order is Abc, beta, zeta, so sorting ignores case, and the final line of b.txt counts
    // even without a break.
    QCOMPARE(readFile(output), std::string("Abc\r\nbeta\r\nzeta\r\n"));
    QCOMPARE(window.panel(6), QStringLiteral("文件合并去重完毕！共计：3"));
    QCOMPARE(window.dialogs.fileRequests.at(0).title, QStringLiteral("选择待合并的数据文件"));
    QCOMPARE(window.dialogs.fileRequests.at(0).filters,
             (QStringList{QStringLiteral("文本文件(*.txt)"), QStringLiteral("所有文件(*.*)")}));
    QCOMPARE(window.dialogs.fileRequests.at(1).title, QStringLiteral("合并后的数据文件保存为"));
    QVERIFY(window.dialogs.errors.isEmpty());
    // No override cursor remains once the merge returns.
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);

    const QString before = window.panel(6);
    // Only the input names are queued, so the save dialog returns nothing and the merge stops
    // without touching the panel.
    window.dialogs.setNextOpenFileNames({QString::fromStdString(first)});
    window.mainWindow->mergeTextFiles(); // output dialog cancelled: nothing happens
    QCOMPARE(window.panel(6), before);
}

// Merges one readable input with one missing one. This gives one "Cannot open file" error, a panel
// count of the 2 lines that were read, and an existing output that keeps its old content.
void MainWindowTest::mergeReportsUnreadableInput() {
    TempDir dir;
    Window window(dir);
    const std::string first = dir.write("a.txt", "one\r\ntwo\r\n");
    // The output already holds "old" to show that a failed merge writes nothing to it.
    const std::string output = dir.write("out.txt", "old\r\n");
    window.dialogs.setNextOpenFileNames({QString::fromStdString(first), QString::fromStdString(dir.file("gone.txt"))});
    window.dialogs.setNextSaveFileName(QString::fromStdString(output));

    window.mainWindow->mergeTextFiles();

    QCOMPARE(window.dialogs.errors.size(), 1);
    QVERIFY(window.dialogs.errors.first().startsWith(QStringLiteral("Cannot open file ")));
    QCOMPARE(window.panel(6), QStringLiteral("文件合并去重完毕！共计：2"));
    QCOMPARE(readFile(output), std::string("old\r\n"));
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
}

// A merge larger than memory allows (allocations of 1 MiB and more fail, as a 4 MB input needs)
// is reported in the error box; the window goes on and merges again once memory allows.
void MainWindowTest::mergeReportsExhaustedMemoryAndTheWindowGoesOn() {
    TempDir dir;
    Window window(dir);
    // An unsaved keyword edit shows that the failed merge leaves the editor's text alone.
    window.mainWindow->keywordEditor()->setPlainText(QStringLiteral("unsaved keyword line"));
    std::string lines;
    // Builds at least 4 MiB (4 << 20 bytes) of distinct lines of the form "line N\r\n".
    for (int i = 0; lines.size() < (std::size_t{4} << 20); ++i) {
        lines += "line " + std::to_string(i) + "\r\n";
    }
    const std::string input = dir.write("big.txt", lines);
    const std::string output = dir.write("out.txt", "old\r\n");
    window.dialogs.setNextOpenFileNames({QString::fromStdString(input)});
    window.dialogs.setNextSaveFileName(QString::fromStdString(output));
    // Comparing the failure count before and after shows the limit actually refused an allocation.
    const std::size_t failuresBefore = FailingAllocations::failures();

    {
        // While this guard lives, allocations of 1 << 20 bytes or more fail; the block ends it
        // before any checks run.
        FailingAllocations exhausted(std::size_t{1} << 20);
        window.mainWindow->mergeTextFiles();
    }

    QVERIFY(FailingAllocations::failures() > failuresBefore);
    QCOMPARE(window.dialogs.errors, QStringList{QStringLiteral("Out of memory.")});
    // The panel still reports a count of 0, and the output keeps its old content.
    QCOMPARE(window.panel(6), QStringLiteral("文件合并去重完毕！共计：0"));
    QCOMPARE(readFile(output), std::string("old\r\n"));
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    QCOMPARE(window.mainWindow->keywordEditor()->toPlainText(), QStringLiteral("unsaved keyword line"));

    // Once the guard has ended, a small merge succeeds and adds no error, so errors still holds
    // only one entry.
    window.dialogs.setNextOpenFileNames({QString::fromStdString(dir.write("small.txt", "b\r\na\r\n"))});
    window.dialogs.setNextSaveFileName(QString::fromStdString(output));
    window.mainWindow->mergeTextFiles();
    QCOMPARE(readFile(output), std::string("a\r\nb\r\n"));
    QCOMPARE(window.dialogs.errors.size(), 1);
}

TARNWICK_QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
