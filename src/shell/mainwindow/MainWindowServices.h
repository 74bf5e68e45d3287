#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "harvest/Browser.h"
#include "harvest/Environment.h"
#include "harvest/Timer.h"

namespace tarnwick::shell {

class Dialogs;
class NotificationArea;

// Makes one run timer; onTick is called on every tick.
using TimerFactory = std::function<std::unique_ptr<harvest::Timer>(QObject* owner, std::function<void()> onTick)>;

// What the main window uses from outside. Anything left empty is the real thing: the Qt dialogs,
// the WebEngine browser on the window's browser view, Qt timers, the real network check and
// cleaner, and the default data folder. Tests hand in fakes and a temporary folder.
struct MainWindowServices {
    Dialogs* dialogs = nullptr;
    harvest::Browser* browser = nullptr;
    TimerFactory timerFactory;
    harvest::RunEnvironment* environment = nullptr;
    std::string dataFolder;
    // Whether the desktop shows tray icons; without one, minimising does not hide the window.
    std::function<bool()> trayAvailable;
    // The tray icon's notification area (the desktop's when empty).
    std::function<std::unique_ptr<NotificationArea>()> notificationArea;
    // Opens a web or mail address with the desktop's program; false when none opened it.
    std::function<bool(const QString& address)> openUrl;
    // Whether SIGTERM, SIGHUP and SIGINT end the window's program as 退出 does.
    bool endOnStopSignals = true;
};

// The real pieces, owned by the main window when nothing was injected (the browser and the run
// environment: WebEngineServices).
std::unique_ptr<Dialogs> makeDefaultDialogs();
std::unique_ptr<harvest::Timer> makeDefaultTimer(QObject* owner, std::function<void()> onTick);
std::string defaultDataFolderPath();
bool systemTrayAvailable();

} // namespace tarnwick::shell
