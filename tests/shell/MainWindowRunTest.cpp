// A whole harvest run through the main window with its real browser and timers: the engine's host
// is mapped to the loopback fixture server, so nothing leaves the machine.
#include <QLabel>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include "FixtureServer.h"
#include "ScriptedDialogs.h"
#include "WindowTestMain.h"
#include "harvest/HarvestRun.h"
#include "shell/mainwindow/MainWindow.h"
#include "support/RunFakes.h"
#include "support/TempDir.h"

using tarnwick::shell::TForm1;
using namespace tarnwick::testing;

class MainWindowRunTest : public QObject {
    Q_OBJECT
private slots:
    void runHarvestsEveryPageOfTheKeywordLine();
};

void MainWindowRunTest::runHarvestsEveryPageOfTheKeywordLine() {
    FixtureServer server(true);
    QVERIFY(server.started());
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", engineResolverFlags(server.port()).toUtf8());
    TempDir dir;
    ScriptedDialogs dialogs;
    FakeRunEnvironment environment; // no host lookup, no cleaning, no pause
    tarnwick::shell::MainWindowServices services;
    services.dialogs = &dialogs;
    services.environment = &environment;
    services.dataFolder = dir.path();
    TForm1 form(services);
    // Both result pages show a JavaScript alert: no one clicks it, and the run must go on.
    form.Memo2->setPlainText(QStringLiteral("k7 n2 mail: alert"));
    form.SpinEdit1->setValue(1);
    dialogs.setNextText(QStringLiteral("0"));

    form.N2Click();

    QTRY_COMPARE_WITH_TIMEOUT(form.statusPanel(6)->text(), QStringLiteral("搜索已经结束！"), 60000);
    QCOMPARE(server.requests(QStringLiteral("/baidu")).size(), 2);
    const auto& items = form.run().results().items();
    QCOMPARE(items.size(), std::size_t{2}); // one address on each of the two pages
    for (const std::string& item : items) {
        QVERIFY2(item.rfind("k7v", 0) == 0 && item.ends_with("@mail.example.com"), item.c_str());
    }
    QTRY_COMPARE(form.ListView1->model()->rowCount(), 2);
    QCOMPARE(form.statusPanel(5)->text(), QStringLiteral("2"));
    QVERIFY(form.SpeedButton2->isEnabled());
    QVERIFY(dialogs.errors.isEmpty());
}

TARNWICK_QTEST_MAIN(MainWindowRunTest)
#include "MainWindowRunTest.moc"
