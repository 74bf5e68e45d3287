// A whole harvest run through the main window with its real browser and timers: the engine's host
// is mapped to the loopback fixture server, so nothing leaves the machine.
#include <QLabel>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <algorithm>
#include <memory>

#include "FixtureServer.h"
#include "ScriptedDialogs.h"
#include "WindowTestMain.h"
#include "components/FakeNotificationArea.h"
#include "harvest/HarvestRun.h"
#include "shell/mainwindow/KeywordEditor.h"
#include "shell/mainwindow/MainWindow.h"
#include "shell/mainwindow/ResultListView.h"
#include "support/RunFakes.h"
#include "support/TempDir.h"

using tarnwick::shell::MainWindow;
using namespace tarnwick::testing;

namespace {

// The main window with its real browser and timers; the dialogs, the run environment (no host
// lookup, no cleaning, no pause) and the tray's notification area are fakes.
struct WindowWithBrowser {
    WindowWithBrowser() {
        tarnwick::shell::MainWindowServices services;
        services.dialogs = &dialogs;
        services.environment = &environment;
        services.dataFolder = dir.path();
        services.notificationArea = [this] {
            return std::make_unique<tarnwick::shell::testing::FakeNotificationArea>(tray);
        };
        mainWindow = std::make_unique<MainWindow>(services);
        mainWindow->pacingBox()->setValue(1);
    }

    TempDir dir;
    ScriptedDialogs dialogs;
    FakeRunEnvironment environment;
    tarnwick::shell::testing::AreaRecord tray;
    std::unique_ptr<MainWindow> mainWindow;
};

} // namespace

// One fixture server for the whole program: the browser takes its host mapping once.
class MainWindowRunTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void runHarvestsEveryPageOfTheKeywordLine();
    void blockPageIsToldAtTheTrayIcon();

private:
    std::unique_ptr<FixtureServer> m_server;
};

void MainWindowRunTest::initTestCase() {
    m_server = std::make_unique<FixtureServer>(true);
    QVERIFY(m_server->started());
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", engineResolverFlags(m_server->port()).toUtf8());
}

void MainWindowRunTest::runHarvestsEveryPageOfTheKeywordLine() {
    WindowWithBrowser window;
    MainWindow& mainWindow = *window.mainWindow;
    // Both result pages show a JavaScript alert: no one clicks it, and the run must go on.
    mainWindow.keywordEditor()->setPlainText(QStringLiteral("k7 n2 mail: alert"));
    window.dialogs.setNextText(QStringLiteral("0"));

    mainWindow.search();

    QTRY_COMPARE_WITH_TIMEOUT(mainWindow.statusPanel(6)->text(), QStringLiteral("搜索已经结束！"), 60000);
    QCOMPARE(m_server->requests(QStringLiteral("/baidu")).size(), 2);
    const auto& items = mainWindow.run().results().items();
    QCOMPARE(items.size(), std::size_t{2}); // one address on each of the two pages
    for (const std::string& item : items) {
        QVERIFY2(item.rfind("k7v", 0) == 0 && item.ends_with("@mail.example.com"), item.c_str());
    }
    QTRY_COMPARE(mainWindow.resultList()->model()->rowCount(), 2);
    QCOMPARE(mainWindow.statusPanel(5)->text(), QStringLiteral("2"));
    QVERIFY(mainWindow.commandButton(MainWindow::Command::Search)->isEnabled());
    QVERIFY(window.dialogs.errors.isEmpty());
}

// The engine's verification page pauses the run: besides the status text, a message at the tray
// icon names the engine, and a click on it brings the window back from the tray.
void MainWindowRunTest::blockPageIsToldAtTheTrayIcon() {
    WindowWithBrowser window;
    MainWindow& mainWindow = *window.mainWindow;
    mainWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
    mainWindow.keywordEditor()->setPlainText(QStringLiteral("k3 block1 mail:"));
    window.dialogs.setNextText(QStringLiteral("0"));

    mainWindow.search();

    QTRY_COMPARE_WITH_TIMEOUT(mainWindow.statusPanel(6)->text(),
                              QStringLiteral("搜索引擎要求验证，请在右侧浏览器中完成验证"), 60000);
    const std::string message = "message=搜索已暂停: 百度要求验证，请在右侧浏览器中完成验证，搜索随后自动继续。";
    const auto& log = window.tray.log;
    QVERIFY2(std::any_of(log.begin(), log.end(),
                         [&](const std::string& line) { return line.find(message) != std::string::npos; }),
             log.empty() ? "no call" : log.back().c_str());

    mainWindow.hideToTray(); // the user had put the window in the tray
    tarnwick::shell::TrayMessage click{tarnwick::shell::tray::kCallbackMessage, tarnwick::shell::tray::kMessageClicked,
                                       0};
    window.tray.receiver(click);
    QVERIFY(mainWindow.isVisible());
    mainWindow.stop();
    QCOMPARE(mainWindow.statusPanel(6)->text(), QStringLiteral("搜索已经结束！"));
}

TARNWICK_QTEST_MAIN(MainWindowRunTest)
#include "MainWindowRunTest.moc"
