// The main window and the results store: a list a killed run left offered back, the window's runs
// recorded, only new results listed, the store's problems shown. Fake run ports, scripted dialogs.
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <filesystem>
#include <memory>
#include <vector>

#include "ScriptedDialogs.h"
#include "WindowTestMain.h"
#include "harvest/HarvestRun.h"
#include "shell/mainwindow/KeywordEditor.h"
#include "shell/mainwindow/MainWindow.h"
#include "shell/mainwindow/ResultListView.h"
#include "shell/mainwindow/WindowResultStore.h"
#include "store/ResultStore.h"
#include "store/StoreFile.h"
#include "support/RunFakes.h"
#include "support/StorePages.h"
#include "support/TempDir.h"

using tarnwick::shell::MainWindow;
using tarnwick::shell::WindowResultStore;
using namespace tarnwick;
using namespace tarnwick::testing;

namespace {

// The main window on a data folder, everything outside it faked; the answer to the question it
// asks at start-up is given first.
struct StoreWindow {
    StoreWindow(const TempDir& dir, bool restoreAnswer = true) {
        dialogs.setNextAnswer(restoreAnswer);
        shell::MainWindowServices services;
        services.dialogs = &dialogs;
        services.browser = &browser;
        services.environment = &environment;
        services.dataFolder = dir.path();
        services.timerFactory = [](QObject*, std::function<void()>) { return std::make_unique<FakeTimer>(); };
        services.trayAvailable = [] { return false; };
        mainWindow = std::make_unique<MainWindow>(services);
    }

    // One run of one keyword line whose one page has this text.
    void runOnePage(const std::string& pageText) {
        mainWindow->keywordEditor()->setPlainText(QStringLiteral("k1"));
        dialogs.setNextText(QStringLiteral("0"));
        mainWindow->search();
        browser.loadPage(pageText);
        mainWindow->documentComplete();
        mainWindow->pacingTick();
    }

    QStringList listed() const {
        QStringList items;
        for (int row = 0; row < mainWindow->resultList()->model()->rowCount(); ++row) {
            items << mainWindow->resultList()->model()->index(row, 0).data().toString();
        }
        return items;
    }

    ScriptedDialogs dialogs;
    FakeBrowser browser;
    FakeRunEnvironment environment;
    std::unique_ptr<MainWindow> mainWindow;
};

// A store as a window's run leaves it when the program is killed: three items listed (an item an
// earlier run found was kept out of the list), the run never ended.
void storeAKilledWindowRun(const TempDir& dir) {
    store::OpenedStore opened = store::ResultStore::openForRun(dir.path());
    const std::int64_t earlier = opened.store->beginRun(harvestRunDescription());
    opened.store->storePage(earlier, storePage({"old@x.ef"}).records(), false);
    store::RunDescription window = harvestRunDescription(10);
    window.frontEnd = store::kWindowRun;
    const std::int64_t killed = opened.store->beginRun(window);
    opened.store->storePage(killed, storePage({"a@x.ef", "old@x.ef", "b@x.ef"}, 0, 0).records(), true);
    opened.store->storePage(killed, storePage({"c@x.ef"}, 0, 10).records(), true);
}

} // namespace

class WindowResultStoreTest : public QObject {
    Q_OBJECT
private slots:
    void offersTheListOfAKilledRunBack_data();
    void offersTheListOfAKilledRunBack();
    void recordsItsRunsAndListsOnlyNewItemsWhenAsked();
    void showsTheStoresProblemsInChinese_data();
    void showsTheStoresProblemsInChinese();
};

void WindowResultStoreTest::offersTheListOfAKilledRunBack_data() {
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("yes: the list as it stood")
        << true << QStringList{QStringLiteral("a@x.ef"), QStringLiteral("b@x.ef"), QStringLiteral("c@x.ef")};
    QTest::newRow("no: an empty list") << false << QStringList{};
}

// Asked once: after Yes and Save, or after No, a later start asks nothing.
void WindowResultStoreTest::offersTheListOfAKilledRunBack() {
    QFETCH(bool, answer);
    QFETCH(QStringList, listed);
    TempDir dir;
    storeAKilledWindowRun(dir);
    {
        StoreWindow window(dir, answer);
        QCOMPARE(window.dialogs.questions, QStringList{QStringLiteral("上次搜索的 3 条结果尚未保存，是否恢复？")});
        QTRY_COMPARE(window.listed(), listed);
        QCOMPARE(window.mainWindow->statusPanel(5)->text(), answer ? QStringLiteral("3") : QString());
        if (answer) {
            const extract::ResultRecord last = window.mainWindow->run().results().record(2);
            QCOMPARE(last.source.url, storePage({}, 0, 10).source.url);
            QCOMPARE(last.source.keyword, storePage({}).source.keyword);
            window.dialogs.setNextSaveFileName(QString::fromStdString(dir.file("saved.txt")));
            window.mainWindow->saveResults();
            QCOMPARE(readFile(dir.file("saved.txt")), std::string("a@x.ef\r\nb@x.ef\r\nc@x.ef\r\n"));
        }
    }
    StoreWindow later(dir);
    QVERIFY(later.dialogs.questions.isEmpty());
    QVERIFY(later.listed().isEmpty());
    const auto runs = store::ResultStore::openExisting(dir.path()).store->runs();
    QCOMPARE(runs.at(1).ending, std::optional<std::string>("interrupted"));
}

// Each run is a run of the store; Start keeps the earlier one there. With "只要新结果" ticked the
// list takes only what no earlier run found, and the store records everything.
void WindowResultStoreTest::recordsItsRunsAndListsOnlyNewItemsWhenAsked() {
    TempDir dir;
    StoreWindow window(dir);
    QVERIFY(window.dialogs.questions.isEmpty());
    window.runOnePage("E-mail: a@example.com\r\nE-mail: b@example.com\r\n");
    QCOMPARE(window.mainWindow->run().results().items(), (std::vector<std::string>{"a@example.com", "b@example.com"}));
    window.mainWindow->newResultsOnlyBox()->setChecked(true);
    window.runOnePage("E-mail: b@example.com\r\nE-mail: c@example.com\r\n");
    QTRY_COMPARE(window.listed(), QStringList{QStringLiteral("c@example.com")});
    QCOMPARE(window.mainWindow->statusPanel(5)->text(), QStringLiteral("1"));

    const auto resultStore = store::ResultStore::openExisting(dir.path()).store;
    const auto runs = resultStore->runs();
    QCOMPARE(runs.size(), std::size_t{2});
    QCOMPARE(runs[0].ending, std::optional<std::string>("completed"));
    QCOMPARE(runs[0].frontEnd, std::string("window"));
    QCOMPARE(runs[0].engines, std::string("https://www.baidu.com"));
    QCOMPARE(itemsOfRun(*resultStore, runs[1].id),
             (std::vector<std::string>{"email b@example.com", "email c@example.com"}));
}

void WindowResultStoreTest::showsTheStoresProblemsInChinese_data() {
    QTest::addColumn<bool>("damagedFile");
    QTest::addColumn<QString>("start");
    QTest::newRow("a folder in its place") << false << QStringLiteral("无法打开结果库 ");
    QTest::newRow("a damaged file") << true << QStringLiteral("结果库 ");
}

// The window says so and goes on: a damaged file is set aside and a new store used; without a
// store every item is listed.
void WindowResultStoreTest::showsTheStoresProblemsInChinese() {
    QFETCH(bool, damagedFile);
    QFETCH(QString, start);
    TempDir dir;
    const std::string path = store::storePathIn(dir.path());
    if (damagedFile) {
        dir.write(store::kStoreFileName, std::string(5000, 'x'));
    } else {
        std::filesystem::create_directory(path);
    }
    StoreWindow window(dir);
    QTRY_COMPARE(window.dialogs.errors.size(), 1);
    const QString error = window.dialogs.errors.first();
    QVERIFY2(error.startsWith(start), qPrintable(error));
    QVERIFY2(error.contains(damagedFile ? QStringLiteral("已损坏") : QStringLiteral("不存入结果库")),
             qPrintable(error));
    window.runOnePage("E-mail: a@example.com\r\n");
    QCOMPARE(window.mainWindow->run().results().items(), std::vector<std::string>{"a@example.com"});
    QCOMPARE(store::ResultStore::openExisting(dir.path()).store != nullptr, damagedFile);
}

TARNWICK_QTEST_MAIN(WindowResultStoreTest)
#include "WindowResultStoreTest.moc"
