// Draws the main window during a run, and the about box, for the README:
//   xvfb-run -a build/tests/shell/tarnwick_screenshot docs/screenshot.png docs/about.png
// The run's ports are fakes, so nothing is loaded from the network.
#include <QAbstractItemView>
#include <QApplication>
#include <QCursor>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "FakedMainWindow.h"
#include "shell/AboutBox.h"
#include "shell/Startup.h"
#include "shell/mainwindow/EngineSelector.h"
#include "shell/mainwindow/MainWindow.h"

namespace {

// The area of the screen the window covers, and the popup's when one is open.
bool saveShot(QWidget& window, const char* path, const QWidget* popup = nullptr) {
    QTest::qWait(300);
    QRect area = window.frameGeometry();
    if (popup != nullptr) {
        area |= popup->frameGeometry();
    }
    const QPixmap shot = window.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    return shot.save(QString::fromLocal8Bit(path), "PNG");
}

} // namespace

// A run in progress on the keyword list's third line (its first result page read), the engine
// selector's list open.
int main(int argc, char** argv) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    if (argc != 3) {
        return 2;
    }
    tarnwick::shell::setUpApplication(app);

    tarnwick::testing::TempDir dir;
    tarnwick::testing::FakedMainWindow window(dir);
    tarnwick::shell::MainWindow& mainWindow = *window.mainWindow;
    mainWindow.resize(780, 520);
    mainWindow.move(0, 0);
    mainWindow.show();
    if (!QTest::qWaitForWindowExposed(&mainWindow)) {
        return 1;
    }

    window.dialogs.setNextText(QStringLiteral("2"));
    mainWindow.search();
    window.browser.loadPage("E-mail: sales@example.com\r\n"
                            "\xC1\xAA\xCF\xB5\xD3\xCA\xCF\xE4: info@example.net\r\n" // 联系邮箱
                            "mail: service@example.org\r\n"
                            "1 [2] 3 \xCF\xC2\xD2\xBB\xD2\xB3>\r\n"); // 下一页
    mainWindow.documentComplete();
    mainWindow.pacingTick();
    mainWindow.engineSelector()->showPopup();
    if (!saveShot(mainWindow, argv[1], mainWindow.engineSelector()->view()->window())) {
        return 1;
    }
    mainWindow.engineSelector()->hidePopup();

    tarnwick::shell::AboutBox about;
    QCursor::setPos(about.screen()->geometry().topLeft()); // off the links, which turn red under it
    about.show();
    if (!QTest::qWaitForWindowExposed(&about)) {
        return 1;
    }
    return saveShot(about, argv[2]) ? 0 : 1;
}
