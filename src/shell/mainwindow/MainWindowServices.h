#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <string>

#include "harvest/Browser.h"
#include "harvest/Environment.h"
#include "harvest/Timer.h"

class QWebEngineView;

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
};

// The real pieces, owned by the main window when nothing was injected.
std::unique_ptr<Dialogs> makeDefaultDialogs();
std::unique_ptr<harvest::Timer> makeDefaultTimer(QObject* owner, std::function<void()> onTick);
// The browser over the view's page; onDocumentComplete is called for every loaded document.
std::unique_ptr<harvest::Browser> makeDefaultBrowser(QWebEngineView& view, std::function<void()> onDocumentComplete);
std::unique_ptr<harvest::RunEnvironment> makeDefaultEnvironment();
std::string defaultDataFolderPath();

} // namespace tarnwick::shell
