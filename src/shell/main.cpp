#include <CLI/CLI.hpp>
#include <QApplication>
#include <QCoreApplication>
#include <iostream>
#include <unistd.h>

#include "Version.h"

#include "shell/AboutBox.h"
#include "shell/Dialogs.h"
#include "shell/KeywordBuilderDialog.h"
#include "shell/Startup.h"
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

// Chromium's sandbox cannot start for root; the browser then runs without it.
void allowBrowserAsRoot() {
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX")) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
}

} // namespace

// Start-up: the application, then the main window, the about box and the keyword list builder,
// each once (the history and cache cleaner is an operation of the main window's browser, not a
// window); the loop runs until the main window's close is confirmed.
int main(int argc, char** argv) {
    if (printedVersion(argc, argv)) {
        return 0;
    }
    allowBrowserAsRoot();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); // the browser view
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    tarnwick::shell::setUpApplication(app);

    tarnwick::shell::TForm1 form1;
    tarnwick::shell::TForm2 form2;
    tarnwick::shell::QtDialogs builderDialogs;
    tarnwick::shell::TForm3 form3(builderDialogs, QCoreApplication::applicationDirPath());
    form1.setAboutBox(&form2);
    form1.setKeywordBuilder(&form3);
    QObject::connect(&form1, &tarnwick::shell::TForm1::closeAccepted, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);

    form1.show();
    return app.exec();
}
