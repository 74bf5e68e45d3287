#include <CLI/CLI.hpp>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QMessageBox>
#include <iostream>

#include "Version.h"

#include "harvest/DataFolderLock.h"
#include "shell/AboutBox.h"
#include "shell/Dialogs.h"
#include "shell/KeywordBuilderDialog.h"
#include "shell/ProgramInfo.h"
#include "shell/QtText.h"
#include "shell/Startup.h"
#include "shell/browser/BrowserEngine.h"
#include "shell/mainwindow/MainWindow.h"

namespace {

// "tarnwick --version" answers before anything needs a display. Every other argument is left to
// Qt (-platform, -style and the like).
bool printedVersion(int argc, char** argv) {
    CLI::App app("Tarnwick", "tarnwick");
    app.set_help_flag();
    app.set_version_flag("--version", std::string("tarnwick ") + tarnwick::kVersion);
    app.allow_extras();
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForVersion& version) {
        std::cout << version.what() << '\n';
        return true;
    } catch (const CLI::ParseError&) {
    }
    return false;
}

} // namespace

// Start-up: the application, then the main window, the about box and the keyword list builder,
// each once (the history and cache cleaner is an operation of the main window's browser, not a
// window); the loop runs until the main window's close is confirmed.
int main(int argc, char** argv) {
    if (printedVersion(argc, argv)) {
        return 0;
    }
    const bool asRoot = tarnwick::shell::prepareBrowserEngine();
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    tarnwick::shell::setUpApplication(app);

    // One program at a time in the data folder: a second one says so and touches nothing.
    const std::string dataFolder = tarnwick::shell::defaultDataFolderPath();
    const tarnwick::harvest::DataFolderLock lock(dataFolder);
    if (!lock.held()) {
        const QString folder = QString::fromStdString(dataFolder);
        const QString text = lock.problem().empty()
                                 ? QStringLiteral("数据文件夹 %1 正被另一个Tarnwick程序使用（进程 %2），本程序将退出。")
                                       .arg(folder)
                                       .arg(lock.holder())
                                 : QStringLiteral("无法锁定数据文件夹：%1").arg(QString::fromStdString(lock.problem()));
        QMessageBox::critical(nullptr, tarnwick::shell::fromGbk(tarnwick::shell::program::kTitle), text);
        return 1;
    }

    tarnwick::shell::MainWindow mainWindow;
    tarnwick::shell::AboutBox aboutBox;
    tarnwick::shell::QtDialogs builderDialogs;
    tarnwick::shell::KeywordBuilderDialog keywordBuilder(builderDialogs, QCoreApplication::applicationDirPath());
    mainWindow.setAboutBox(&aboutBox);
    mainWindow.setKeywordBuilder(&keywordBuilder);
    QObject::connect(&mainWindow, &tarnwick::shell::MainWindow::closeAccepted, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);

    if (asRoot) {
        std::cerr << "tarnwick: " << tarnwick::shell::kRootWarning << '\n';
        mainWindow.statusPanel(6)->setText(
            QStringLiteral("以root身份运行：浏览器沙箱已关闭，建议以普通用户运行Tarnwick"));
    }
    mainWindow.show();
    return app.exec();
}
