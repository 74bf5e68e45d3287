#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <string>

#include "harvest/Browser.h"
#include "harvest/Environment.h"
#include "harvest/Timer.h"

namespace tarnwick::shell {

class Dialogs;

// Makes one run timer; onTick is called on every tick.
using TimerFactory = std::function<std::unique_ptr<harvest::Timer>(QObject* owner, std::function<void()> onTick)>;

// What the main window uses from outside. Anything left empty is the real thing: the Qt dialogs,
// the WebEngine browser on WebBrowser1, Qt timers, the real network check and cleaner, and the
// default data folder. Tests hand in fakes and a temporary folder.
struct MainWindowServices {
    Dialogs* dialogs = nullptr;
    harvest::Browser* browser = nullptr;
    TimerFactory timerFactory;
    harvest::RunEnvironment* environment = nullptr;
    std::string dataFolder;
    // Whether the desktop shows tray icons; without one, minimising does not hide the window.
    std::function<bool()> trayAvailable;
};

// The real pieces, owned by the main window when nothing was injected (the browser and the run
// environment: WebEngineServices).
std::unique_ptr<Dialogs> makeDefaultDialogs();
std::unique_ptr<harvest::Timer> makeDefaultTimer(QObject* owner, std::function<void()> onTick);
std::string defaultDataFolderPath();
bool systemTrayAvailable();

} // namespace tarnwick::shell
