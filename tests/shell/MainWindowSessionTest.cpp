// How the main window's program ends and resumes: the exit question, signals and the session's
// end, and the start row proposed after a run that could not search its line.
#include <QApplication>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <csignal>
#include <functional>

#include "FakedMainWindow.h"
#include "WhenShown.h"
#include "WindowTestMain.h"
#include "harvest/HarvestRun.h"
#include "shell/mainwindow/KeywordEditor.h"
#include "text/Gbk.h"
#include "text/TextFile.h"

using tarnwick::gbk::fromUtf8;
using tarnwick::shell::MainWindow;
using namespace tarnwick::testing;

namespace {

const char* const kBaiduCheckpoint = "https://www.baidu.com\r\n1\r\nqcno\r\n5\r\neml\r\n";

// Starts a run of three lines at row 1 through the window whose dialogs these are.
void startAtRowOne(FakedMainWindow& window, ScriptedDialogs& dialogs) {
    window.mainWindow->keywordEditor()->setPlainText(QStringLiteral("a\nb\nc"));
    dialogs.setNextText(QStringLiteral("1"));
    window.mainWindow->search();
}

void startAtRowOne(FakedMainWindow& window) {
    startAtRowOne(window, window.dialogs);
}

} // namespace

class MainWindowSessionTest : public QObject {
    Q_OBJECT
private slots:
    void escOnTheExitQuestionKeepsTheRunGoing();
    void signalWhileTheExitQuestionIsOpenEndsTheProgram();
    void signalsAndTheSessionsEndEndTheProgramWithoutAsking_data();
    void signalsAndTheSessionsEndEndTheProgramWithoutAsking();
    void failedLoadsResumeOnTheLineInProgress();
};

// Scripted dialogs, but the real exit question.
class RealExitQuestion : public ScriptedDialogs {
public:
    bool confirm(QWidget* parent, const QString& text) override { return m_real.confirm(parent, text); }

private:
    tarnwick::shell::QtDialogs m_real;
};

// Esc answers No: the run goes on.
void MainWindowSessionTest::escOnTheExitQuestionKeepsTheRunGoing() {
    TempDir dir;
    RealExitQuestion dialogs;
    FakedMainWindow window(dir, true, &dialogs);
    window.mainWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.mainWindow.get()));
    startAtRowOne(window, dialogs);
    QVERIFY(window.pacingTimer().isEnabled());
    QSignalSpy accepted(window.mainWindow.get(), &MainWindow::closeAccepted);
    QString question;
    whenShown<QMessageBox>([&](QMessageBox& box) {
        question = box.text();
        QTest::keyClick(&box, Qt::Key_Escape);
    });

    QVERIFY(!window.mainWindow->close());

    QCOMPARE(question, QStringLiteral("确认退出Tarnwick吗?"));
    QCOMPARE(accepted.count(), 0);
    QVERIFY(window.mainWindow->isVisible());
    QVERIFY(window.pacingTimer().isEnabled());
    QVERIFY(!window.mainWindow->commandButton(MainWindow::Command::Search)->isEnabled());
}

void MainWindowSessionTest::signalWhileTheExitQuestionIsOpenEndsTheProgram() {
    TempDir dir;
    RealExitQuestion dialogs;
    FakedMainWindow window(dir, true, &dialogs);
    startAtRowOne(window, dialogs);
    QVERIFY(window.pacingTimer().isEnabled());
    QSignalSpy accepted(window.mainWindow.get(), &MainWindow::closeAccepted);
    whenShown<QMessageBox>([&](QMessageBox& box) {
        std::raise(SIGTERM);
        QTRY_COMPARE(accepted.count(), 1);
        box.reject(); // as the program's end closes it
    });

    window.mainWindow->close();

    QCOMPARE(accepted.count(), 1);
    QCOMPARE(readFile(dir.file("tarnwick.ini")), std::string(kBaiduCheckpoint));
}

// 0 stands for the session manager's end of the session, which ends the event loop itself.
void MainWindowSessionTest::signalsAndTheSessionsEndEndTheProgramWithoutAsking_data() {
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("running");
    QTest::addColumn<bool>("inTray");
    QTest::newRow("SIGTERM during a run") << SIGTERM << true << false;
    QTest::newRow("SIGHUP during a run, in the tray") << SIGHUP << true << true;
    QTest::newRow("SIGTERM with no run") << SIGTERM << false << false;
    QTest::newRow("the session's end during a run") << 0 << true << false;
}

// The run finishes as Stop finishes it, the keyword list is written, and nothing is asked.
void MainWindowSessionTest::signalsAndTheSessionsEndEndTheProgramWithoutAsking() {
    QFETCH(int, signal);
    QFETCH(bool, running);
    QFETCH(bool, inTray);
    TempDir dir;
    FakedMainWindow window(dir);
    window.mainWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.mainWindow.get()));
    if (running) {
        startAtRowOne(window);
        QVERIFY(window.pacingTimer().isEnabled());
    } else {
        window.mainWindow->keywordEditor()->setPlainText(QStringLiteral("a\nb\nc"));
    }
    if (inTray) {
        window.mainWindow->hideToTray();
    }
    QSignalSpy accepted(window.mainWindow.get(), &MainWindow::closeAccepted);

    if (signal != 0) {
        std::raise(signal);
        QTRY_COMPARE(accepted.count(), 1);
        QVERIFY(window.mainWindow->close()); // as the application closes its windows before it quits
        QCOMPARE(accepted.count(), 1);
    } else {
        QMetaObject::invokeMethod(qApp, "aboutToQuit", Qt::DirectConnection);
    }

    QVERIFY(window.dialogs.questions.isEmpty());
    QCOMPARE(tarnwick::textfile::exists(dir.file("tarnwick.ini")), running);
    if (running) {
        QCOMPARE(readFile(dir.file("tarnwick.ini")), std::string(kBaiduCheckpoint));
        QVERIFY(!window.pacingTimer().isEnabled());
        QVERIFY(window.mainWindow->commandButton(MainWindow::Command::Search)->isEnabled());
    }
    window.mainWindow.reset();
    QCOMPARE(readFile(dir.file("tarnwickbody.ini")), std::string("a\r\nb\r\nc"));
}

// The error box gives the reason in Chinese; the next search proposes the line that failed, which
// stays marked in the editor.
void MainWindowSessionTest::failedLoadsResumeOnTheLineInProgress() {
    TempDir dir;
    FakedMainWindow window(dir);
    startAtRowOne(window);
    QCOMPARE(window.mainWindow->keywordEditor()->lineInProgress(), std::optional<int>(1));
    for (int failure = 0; failure < tarnwick::harvest::kMaxFailedLoads; ++failure) {
        window.browser.failLoad("net::ERR_CONNECTION_REFUSED");
        window.mainWindow->documentComplete();
        window.mainWindow->pacingTick();
    }
    QCOMPARE(window.dialogs.errors,
             QStringList{QStringLiteral("搜索结果页连续3次未能打开，搜索已停止，下次搜索将从当前关键字行继续。\n"
                                        "原因：服务器拒绝了连接（net::ERR_CONNECTION_REFUSED）")});
    QCOMPARE(window.mainWindow->keywordEditor()->lineInProgress(), std::optional<int>(1));

    window.dialogs.setNextText(QString()); // cancelled
    window.mainWindow->search();
    QCOMPARE(window.dialogs.prompts.mid(2), (QStringList{QStringLiteral("搜索参数设置"), QStringLiteral("1")}));

    // A run that completes leaves no line marked.
    window.dialogs.setNextText(QStringLiteral("2"));
    window.mainWindow->search();
    QCOMPARE(window.mainWindow->keywordEditor()->lineInProgress(), std::optional<int>(2));
    window.browser.loadPage("no pager");
    window.mainWindow->documentComplete();
    window.mainWindow->pacingTick();
    QCOMPARE(window.panel(6), QStringLiteral("搜索已经结束！"));
    QCOMPARE(window.mainWindow->keywordEditor()->lineInProgress(), std::nullopt);
}

TARNWICK_QTEST_MAIN(MainWindowSessionTest)
#include "MainWindowSessionTest.moc"
