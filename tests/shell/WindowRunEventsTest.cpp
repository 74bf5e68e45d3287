// The run's events as the main window shows them, without a run: the status bar's panels, the
// Search and Stop buttons, the line in progress and the boxes. Scripted dialogs, fake ports.
#include <QTest>
#include <QToolButton>
#include <functional>
#include <optional>

#include "FakedMainWindow.h"
#include "WindowTestMain.h"
#include "harvest/RunObserver.h"
#include "shell/mainwindow/WindowRunEvents.h"
#include "shell/mainwindow/WindowRunSettings.h"

using namespace tarnwick;
using namespace tarnwick::testing;
using harvest::RunEnd;
using harvest::RunNotice;
using harvest::RunStatus;

namespace {

// What the window shows after some events: panels 1, 3, 5 and 6 ("-" where a case does not say),
// whether Search and Stop can be pressed, the marked line.
struct Shown {
    const char* lineCount;
    const char* currentLine;
    const char* resultCount;
    QString status;
    bool searchEnabled;
    bool stopEnabled;
    std::optional<int> lineInProgress;
};

struct EventsCase {
    const char* name;
    std::function<void(harvest::RunObserver&)> events;
    Shown shown;
};

const EventsCase kCases[] = {
    {"ARunStarts",
     [](harvest::RunObserver& run) {
         run.started();
         run.lineCount(11);
         run.resultCount(0);
         run.statusChanged(RunStatus::Cleaning);
     },
     {"11", "-", "0", QStringLiteral("清空IE数据..."), false, true, std::nullopt}},
    {"PagesAreAskedFor",
     [](harvest::RunObserver& run) {
         run.statusChanged(RunStatus::Cleaning);
         run.statusChanged(RunStatus::Searching);
         run.pageRequested(pageOfRow(0));
         run.resultCount(3);
         run.pageRequested(pageOfRow(4));
     },
     {"-", "5", "3", QStringLiteral("正在搜索..."), false, true, 4}},
    {"StopIsPressed",
     [](harvest::RunObserver& run) {
         run.statusChanged(RunStatus::Cleaning);
         run.pageRequested(pageOfRow(2));
         run.statusChanged(RunStatus::Stopping);
     },
     {"-", "3", "-", QStringLiteral("终止搜索..."), true, false, 2}},
    {"AnEngineBlocks",
     [](harvest::RunObserver& run) {
         run.statusChanged(RunStatus::Cleaning);
         run.statusChanged(RunStatus::Blocked);
     },
     {"-", "-", "-", QStringLiteral("搜索引擎要求验证，请在右侧浏览器中完成验证"), false, true, std::nullopt}},
    // A line that was searched to its end is no longer marked.
    {"TheListIsDone",
     [](harvest::RunObserver& run) {
         run.statusChanged(RunStatus::Cleaning);
         run.pageRequested(pageOfRow(1));
         run.statusChanged(RunStatus::Finished);
         run.ended(RunEnd::Completed, "");
     },
     {"-", "2", "-", QStringLiteral("搜索已经结束！"), true, false, std::nullopt}},
    // A line whose pages failed stays marked: the next start proposes it.
    {"PagesFailed",
     [](harvest::RunObserver& run) {
         run.statusChanged(RunStatus::Cleaning);
         run.pageRequested(pageOfRow(1));
         run.statusChanged(RunStatus::Stopping);
         run.statusChanged(RunStatus::Finished);
         run.ended(RunEnd::LoadsFailed, "net::ERR_CONNECTION_REFUSED");
     },
     {"-", "2", "-", QStringLiteral("搜索已经结束！"), true, false, 1}},
};

// The panel's text as the case expects it: "-" where the case does not say.
QString shownOr(const QString& shown, const char* expected) {
    return QLatin1String(expected) == QLatin1String("-") ? QStringLiteral("-") : shown;
}

} // namespace

class WindowRunEventsTest : public QObject {
    Q_OBJECT

private slots:
    void eventsBecomePanelsButtonsAndTheMarkedLine();
    void noticesAndErrorsBecomeBoxes();
    void theStartRowIsAskedInADialog();
};

void WindowRunEventsTest::eventsBecomePanelsButtonsAndTheMarkedLine() {
    for (const EventsCase& row : kCases) {
        TempDir dir;
        FakedMainWindow window(dir);
        shell::MainWindow& mainWindow = *window.mainWindow;
        shell::WindowRunSettings settings(mainWindow);
        shell::WindowRunEvents events(mainWindow, window.dialogs, settings);
        row.events(events);

        const Shown& expected = row.shown;
        const QString name = QString::fromLatin1(row.name);
        QCOMPARE(name + shownOr(window.panel(1), expected.lineCount), name + QLatin1String(expected.lineCount));
        QCOMPARE(name + shownOr(window.panel(3), expected.currentLine), name + QLatin1String(expected.currentLine));
        QCOMPARE(name + shownOr(window.panel(5), expected.resultCount), name + QLatin1String(expected.resultCount));
        QCOMPARE(name + window.panel(6), name + expected.status);
        QVERIFY2(mainWindow.commandButton(shell::MainWindow::Command::Search)->isEnabled() == expected.searchEnabled,
                 row.name);
        QVERIFY2(mainWindow.commandButton(shell::MainWindow::Command::Stop)->isEnabled() == expected.stopEnabled,
                 row.name);
        QVERIFY2(mainWindow.keywordEditor()->lineInProgress() == expected.lineInProgress, row.name);
    }
}

// Not being online is an information box; the other notices are the program's own box; a run that
// ended on failed pages says why in an error box, in Chinese words.
void WindowRunEventsTest::noticesAndErrorsBecomeBoxes() {
    TempDir dir;
    FakedMainWindow window(dir);
    shell::WindowRunSettings settings(*window.mainWindow);
    shell::WindowRunEvents events(*window.mainWindow, window.dialogs, settings);
    events.notice(RunNotice::NotOnline, "");
    events.notice(RunNotice::StartRowPastEnd, "");
    events.notice(RunNotice::ProgressSaved, "");
    events.ended(RunEnd::LoadsFailed, "net::ERR_CONNECTION_REFUSED");
    events.failed("Cannot create file /d/tarnwick.ini", "No space left on device");

    QCOMPARE(window.dialogs.informations, QStringList{QStringLiteral("您还没有连接到网上！")});
    QCOMPARE(window.dialogs.messages, (QStringList{QStringLiteral("搜索起始行数超过关键字列表行数！"),
                                                   QStringLiteral("已经保存当前网络搜索进程！")}));
    QCOMPARE(window.dialogs.errors.size(), 2);
    QVERIFY(window.dialogs.errors[0].startsWith(
        QStringLiteral("搜索结果页连续3次未能打开，搜索已停止，下次搜索将从当前关键字行继续。\n原因：")));
    QCOMPARE(window.dialogs.errors[1], QStringLiteral("Cannot create file /d/tarnwick.ini."));
}

void WindowRunEventsTest::theStartRowIsAskedInADialog() {
    TempDir dir;
    FakedMainWindow window(dir);
    shell::WindowRunSettings settings(*window.mainWindow);
    shell::WindowRunEvents events(*window.mainWindow, window.dialogs, settings);
    window.dialogs.setNextText(QStringLiteral("7"));
    QCOMPARE(events.startRow("3"), std::optional<std::string>("7"));
    QCOMPARE(window.dialogs.prompts, (QStringList{QStringLiteral("搜索参数设置"), QStringLiteral("3")}));
    window.dialogs.setNextText(QString()); // cancelled
    QCOMPARE(events.startRow("3"), std::optional<std::string>());
}

TARNWICK_QTEST_MAIN(WindowRunEventsTest)
#include "WindowRunEventsTest.moc"
