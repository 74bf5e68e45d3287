#include "FakedMainWindow.h"

#include <QLabel>

namespace tarnwick::testing {

FakedMainWindow::FakedMainWindow(const TempDir& dir, bool withTray, shell::Dialogs* realDialogs) {
    shell::MainWindowServices services;
    services.dialogs = realDialogs != nullptr ? realDialogs : &dialogs;
    services.browser = &browser;
    services.environment = &environment;
    services.dataFolder = dir.path();
    services.timerFactory = [this](QObject*, std::function<void()>) {
        auto timer = std::make_unique<FakeTimer>();
        timers.push_back(timer.get());
        return timer;
    };
    services.trayAvailable = [withTray] { return withTray; };
    services.notificationArea = [this] { return std::make_unique<shell::testing::FakeNotificationArea>(tray); };
    services.openUrl = [this](const QString& address) {
        openedAddresses << address;
        return addressesOpen;
    };
    mainWindow = std::make_unique<shell::MainWindow>(services);
}

QString FakedMainWindow::panel(int n) const {
    return mainWindow->statusPanel(n)->text();
}

} // namespace tarnwick::testing
