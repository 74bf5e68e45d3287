// The main window's keyboard, its result list's copy and menu, its keyword editor's numbers and
// marks, and what it tells after a command.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QItemSelectionModel>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "FakedMainWindow.h"
#include "WindowTestMain.h"
#include "harvest/HarvestRun.h"
#include "shell/mainwindow/KeywordEditor.h"
#include "shell/mainwindow/ResultListView.h"
#include "text/Gbk.h"

using tarnwick::shell::MainWindow;
using namespace tarnwick::testing;

namespace {

// What a command showed first: the title of its first dialog, or its first question or message.
QString firstShown(const ScriptedDialogs& dialogs) {
    // Checked in a fixed order: prompts, then file dialog titles, then questions, then messages.
    // So a command that opens a prompt is judged by that prompt even if it also shows a message.
    if (!dialogs.prompts.isEmpty()) {
        return dialogs.prompts.first();
    }
    if (!dialogs.fileRequests.empty()) {
        return dialogs.fileRequests.front().title;
    }
    if (!dialogs.questions.isEmpty()) {
        return dialogs.questions.first();
    }
    // value(0) gives an empty string when nothing was shown, so a key that ran no command matches
    // no expected text.
    return dialogs.messages.value(0);
}

void showActive(MainWindow& mainWindow) {
    mainWindow.show();
    mainWindow.activateWindow();
    // QVERIFY here returns only from this helper, not from the calling test; the window must be
    // active for the key events to reach its shortcuts.
    QVERIFY(QTest::qWaitForWindowActive(&mainWindow));
}

void fillResults(MainWindow& mainWindow, const std::vector<std::string>& items) {
    for (const std::string& item : items) {
        mainWindow.run().results().appendResult(item);
    }
    // appendResult only adds to the run's results; the list view may fill later, so QTRY waits
    // until it shows every item.
    QTRY_COMPARE(mainWindow.resultList()->model()->rowCount(), static_cast<int>(items.size()));
}

} // namespace

class MainWindowInputTest : public QObject {
    Q_OBJECT
private slots:
    void keysRunTheirCommands_data();
    void keysRunTheirCommands();
    void escAndCtrlPeriodStopOnlyARun();
    void resultListCopiesTheSelectionOneItemALine();
    void resultListMenuOpensWebAddresses();
    void keywordEditorNumbersLinesAsThePromptCountsThem();
    void saveTellsHowManyResultsWentWhere();
    void addressThatCannotBeOpenedIsShownToCopy_data();
    void addressThatCannotBeOpenedIsShownToCopy();
};

void MainWindowInputTest::keysRunTheirCommands_data() {
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("shown");
    const QString search = QStringLiteral("搜索参数设置");
    const QString save = QStringLiteral("搜索结果保存为");
    const QString exit = QStringLiteral("确认退出Tarnwick吗?");
    QTest::newRow("F5 searches") << QKeySequence(Qt::Key_F5) << search;
    QTest::newRow("Alt+S searches") << QKeySequence(Qt::ALT | Qt::Key_S) << search;
    QTest::newRow("Ctrl+S saves") << QKeySequence(Qt::CTRL | Qt::Key_S) << save;
    QTest::newRow("Alt+V saves") << QKeySequence(Qt::ALT | Qt::Key_V) << save;
    QTest::newRow("Alt+P saves the progress")
        << QKeySequence(Qt::ALT | Qt::Key_P) << QStringLiteral("已经保存当前网络搜索进程！");
    QTest::newRow("Alt+M merges") << QKeySequence(Qt::ALT | Qt::Key_M) << QStringLiteral("选择待合并的数据文件");
    QTest::newRow("Ctrl+Q exits") << QKeySequence(Qt::CTRL | Qt::Key_Q) << exit;
    QTest::newRow("Alt+X exits") << QKeySequence(Qt::ALT | Qt::Key_X) << exit;
}

void MainWindowInputTest::keysRunTheirCommands() {
    QFETCH(QKeySequence, keys);
    QFETCH(QString, shown);
    TempDir dir;
    FakedMainWindow window(dir);
    showActive(*window.mainWindow);
    // Every question is answered No, so the exit keys ask and then leave the window open, as
    // checked below.
    window.dialogs.setNextAnswer(false);

    QTest::keySequence(window.mainWindow.get(), keys);

    QCOMPARE(firstShown(window.dialogs), shown);
    QVERIFY(window.mainWindow->isVisible());
}

void MainWindowInputTest::escAndCtrlPeriodStopOnlyARun() {
    TempDir dir;
    FakedMainWindow window(dir);
    MainWindow& mainWindow = *window.mainWindow;
    showActive(mainWindow);
    // Status panel 6 before any run; Esc with no run must leave it as it is, and the Stop button
    // is still enabled.
    const QString idle = window.panel(6);
    QTest::keyClick(&mainWindow, Qt::Key_Escape);
    QCOMPARE(window.panel(6), idle);
    QVERIFY(mainWindow.commandButton(MainWindow::Command::Stop)->isEnabled());

    const QKeySequence stops[] = {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_Period)};
    for (const QKeySequence& keys : stops) {
        // Answers the start-row prompt with 0, so F5 starts a run and disables Search until the
        // run is stopped.
        window.dialogs.setNextText(QStringLiteral("0"));
        QTest::keyClick(&mainWindow, Qt::Key_F5);
        QVERIFY(!mainWindow.commandButton(MainWindow::Command::Search)->isEnabled());
        // The stop key is sent while the editor has focus, so the window's shortcut must still
        // act.
        mainWindow.keywordEditor()->setFocus(); // the keyword editor takes no stop key for itself
        QTest::keySequence(&mainWindow, keys);
        QCOMPARE(window.panel(6), QStringLiteral("终止搜索..."));
        QVERIFY(mainWindow.commandButton(MainWindow::Command::Search)->isEnabled());
        QVERIFY(mainWindow.run().stopRequested());
    }
}

void MainWindowInputTest::resultListCopiesTheSelectionOneItemALine() {
    TempDir dir;
    FakedMainWindow window(dir);
    MainWindow& mainWindow = *window.mainWindow;
    showActive(mainWindow);
    fillResults(mainWindow,
                {"a@example.com", "b@example.com", tarnwick::gbk::fromUtf8("广州 13800000000"), "d@example.com"});
    QItemSelectionModel& selection = *mainWindow.resultList()->selectionModel();
    const auto row = [&](int n) { return mainWindow.resultList()->model()->index(n, 0); };
    // Rows are selected out of order (2, then 0). The copy gives them in list order, one per line,
    // with no line break after the last.
    selection.select(row(2), QItemSelectionModel::Select);
    selection.select(row(0), QItemSelectionModel::Select);
    mainWindow.resultList()->setFocus();

    QTest::keySequence(mainWindow.resultList(), QKeySequence::Copy);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("a@example.com\n广州 13800000000"));

    const QList<QAction*> menu = mainWindow.resultList()->menuActionsFor(row(1));
    // The full-copy entry copies all four rows whatever is selected.
    QCOMPARE(menu.size(), 2); // no web address there
    QCOMPARE(menu.at(0)->text(), QStringLiteral("复制"));
    QCOMPARE(menu.at(1)->text(), QStringLiteral("全部复制"));
    menu.at(1)->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("a@example.com\nb@example.com\n广州 13800000000\nd@example.com"));
}

void MainWindowInputTest::resultListMenuOpensWebAddresses() {
    TempDir dir;
    FakedMainWindow window(dir);
    MainWindow& mainWindow = *window.mainWindow;
    fillResults(mainWindow, {"https://www.example.com/contact", "http://example.org/"});
    const QModelIndex first = mainWindow.resultList()->model()->index(0, 0);

    const QList<QAction*> menu = mainWindow.resultList()->menuActionsFor(first);
    // A row holding a web address gets a third entry that opens it.
    QCOMPARE(menu.size(), 3);
    QCOMPARE(menu.at(2)->text(), QStringLiteral("打开网址"));
    QVERIFY(!menu.at(0)->isEnabled()); // nothing selected: nothing to copy
    menu.at(2)->trigger();
    // Only the clicked row's address is opened; with opening working, no message is shown.
    QCOMPARE(window.openedAddresses, QStringList{QStringLiteral("https://www.example.com/contact")});
    QVERIFY(window.dialogs.messages.isEmpty());

    // Opening now fails, so the address is shown in a message for the user to copy.
    window.addressesOpen = false;
    mainWindow.resultList()->menuActionsFor(first).at(2)->trigger();
    QCOMPARE(window.dialogs.messages,
             QStringList{QStringLiteral("无法打开浏览器，请复制以下网址：\nhttps://www.example.com/contact")});
}

// The prompt counts from 0; the empty line after a last line break is no keyword line.
void MainWindowInputTest::keywordEditorNumbersLinesAsThePromptCountsThem() {
    TempDir dir;
    FakedMainWindow window(dir);
    MainWindow& mainWindow = *window.mainWindow;
    tarnwick::shell::KeywordEditor& editor = *mainWindow.keywordEditor();
    editor.setPlainText(QStringLiteral("a\nb\n\nd\n"));
    QCOMPARE((QStringList{editor.lineNumberText(0), editor.lineNumberText(2), editor.lineNumberText(3),
                          editor.lineNumberText(4)}),
             (QStringList{QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("3"), QString()}));

    window.dialogs.setNextText(QStringLiteral("2"));
    mainWindow.search();
    QCOMPARE(editor.lineInProgress(), std::optional<int>(2));
    QCOMPARE(editor.extraSelections().size(), 1);
    QCOMPARE(editor.extraSelections().first().cursor.blockNumber(), 2);
    window.browser.loadPage("no pager");
    mainWindow.documentComplete();
    mainWindow.pacingTick();
    QCOMPARE(editor.lineInProgress(), std::optional<int>(3));
    QCOMPARE(editor.extraSelections().first().cursor.blockNumber(), 3);

    // After Stop, a further page and tick must not mark any line again.
    mainWindow.stop();
    window.browser.loadPage("no pager");
    mainWindow.documentComplete();
    mainWindow.pacingTick();
    QVERIFY(editor.extraSelections().isEmpty());
}

void MainWindowInputTest::saveTellsHowManyResultsWentWhere() {
    TempDir dir;
    FakedMainWindow window(dir);
    window.mainWindow->run().results().appendResult("a@example.com");
    window.mainWindow->run().results().appendResult("b@example.com");
    const QString target = QString::fromStdString(dir.file("results.txt"));
    // The save dialog is scripted to return a path inside the temporary folder; panel 6 must
    // report the count, 2, and that path.
    window.dialogs.setNextSaveFileName(target);

    window.mainWindow->saveResults();

    QCOMPARE(window.panel(6), QStringLiteral("已将2条结果保存到 ") + target);
}

void MainWindowInputTest::addressThatCannotBeOpenedIsShownToCopy_data() {
    QTest::addColumn<bool>("contact");
    QTest::addColumn<QString>("message");
    QTest::newRow("home page") << false
                               << QStringLiteral(
                                      "无法打开浏览器，请复制以下网址访问软件网站：\nhttp://soft.tarnwick.example");
    // The contact message ends its fixed part with a line break; the address follows and is
    // checked against the mailto address below.
    QTest::newRow("contact") << true << QStringLiteral("无法打开邮件程序，请复制以下地址与我们联系：\n");
}

void MainWindowInputTest::addressThatCannotBeOpenedIsShownToCopy() {
    QFETCH(bool, contact);
    QFETCH(QString, message);
    TempDir dir;
    FakedMainWindow window(dir);
    // Opening addresses fails, so each command falls back to a message holding the address.
    window.addressesOpen = false;

    if (contact) {
        window.mainWindow->trayAction(MainWindow::TrayCommand::WriteToSupport)->trigger();
    } else {
        window.mainWindow->commandButton(MainWindow::Command::HomePage)->click();
    }

    // Exactly one open attempt and one message per command.
    QCOMPARE(window.openedAddresses.size(), 1);
    QCOMPARE(window.dialogs.messages.size(), 1);
    QVERIFY2(window.dialogs.messages.first().startsWith(message), qPrintable(window.dialogs.messages.first()));
    if (contact) {
        QVERIFY(window.openedAddresses.first().startsWith(QStringLiteral("mailto:")));
        // mid(7) drops the seven characters of "mailto:", so the message must end with the bare
        // address.
        QVERIFY(window.dialogs.messages.first().endsWith(window.openedAddresses.first().mid(7)));
    }
}

TARNWICK_QTEST_MAIN(MainWindowInputTest)
#include "MainWindowInputTest.moc"
