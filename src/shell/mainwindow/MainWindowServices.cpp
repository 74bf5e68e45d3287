/*
 * Builds the real pieces the main window falls back to when MainWindowServices leaves one empty:
 * Qt dialogs, a Qt timer, the harvest default data folder and Qt's system tray check.
 */
#include "shell/mainwindow/MainWindowServices.h"

#include <QSystemTrayIcon>

#include "harvest/DataFolder.h"
#include "shell/Dialogs.h"
#include "shell/QtTimer.h"

namespace tarnwick::shell {

std::unique_ptr<Dialogs> makeDefaultDialogs() {
    return std::make_unique<QtDialogs>();
}

// The owner is ignored; the timer is built from the tick callback alone.
std::unique_ptr<harvest::Timer> makeDefaultTimer(QObject* /*owner*/, std::function<void()> onTick) {
    return std::make_unique<QtTimer>(std::move(onTick));
}

std::string defaultDataFolderPath() {
    return harvest::defaultDataFolder();
}

} // namespace tarnwick::shell

namespace tarnwick::shell {

bool systemTrayAvailable() {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

} // namespace tarnwick::shell
