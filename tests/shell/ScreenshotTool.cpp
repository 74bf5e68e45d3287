// Draws the main window as it looks after a short run, and the about box, for the README:
//   xvfb-run -a build/tests/shell/tarnwick_screenshot docs/screenshot.png docs/about.png
// The run's ports are fakes, so nothing is loaded from the network.
#include <QApplication>
#include <QCursor>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "ScriptedDialogs.h"
#include "harvest/HarvestRun.h"
#include "shell/AboutBox.h"
#include "shell/Startup.h"
#include "shell/mainwindow/MainWindow.h"
#include "support/RunFakes.h"
#include "support/TempDir.h"

namespace {

// The window's client area as the screen shows it.
bool saveShot(QWidget& window, const char* path) {
    QTest::qWait(300);
    const QPixmap shot = window.screen()->grabWindow(window.winId());
    return shot.save(QString::fromLocal8Bit(path), "PNG");
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    if (argc != 3) {
        return 2;
    }
    tarnwick::shell::setUpApplication(app);

    tarnwick::testing::TempDir dir;
    tarnwick::testing::ScriptedDialogs dialogs;
    tarnwick::testing::FakeBrowser browser;
    tarnwick::testing::FakeRunEnvironment environment;
    tarnwick::shell::MainWindowServices services;
    services.dialogs = &dialogs;
    services.browser = &browser;
    services.environment = &environment;
    services.dataFolder = dir.path();
    services.timerFactory = [](QObject*, std::function<void()>) {
        return std::make_unique<tarnwick::testing::FakeTimer>();
    };
    tarnwick::shell::TForm1 form(services);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) {
        return 1;
    }

    dialogs.setNextText(QStringLiteral("0"));
    form.N2Click();
    browser.loadPage("E-mail: sales@example.com\r\n"
                     "\xC1\xAA\xCF\xB5\xD3\xCA\xCF\xE4: info@example.net\r\n" // 联系邮箱
                     "mail: service@example.org\r\n");
    form.WebBrowser1DocumentComplete();
    form.N3Click();
    form.Timer1Timer();
    if (!saveShot(form, argv[1])) {
        return 1;
    }

    tarnwick::shell::TForm2 about;
    QCursor::setPos(about.screen()->geometry().topLeft()); // off the links, which turn red under it
    about.show();
    if (!QTest::qWaitForWindowExposed(&about)) {
        return 1;
    }
    return saveShot(about, argv[2]) ? 0 : 1;
}
