#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "ScriptedDialogs.h"
#include "components/FakeNotificationArea.h"
#include "shell/mainwindow/KeywordEditor.h"
#include "shell/mainwindow/MainWindow.h"
#include "shell/mainwindow/ResultListView.h"
#include "support/RunFakes.h"
#include "support/TempDir.h"

namespace tarnwick::testing {

// One main window with everything outside it faked: scripted dialogs (realDialogs, when given,
// shows real boxes), the fake browser, run environment and timers, a fake notification area, an
// address opener that records, and the data folder dir.
struct FakedMainWindow {
    explicit FakedMainWindow(const TempDir& dir, bool withTray = true, shell::Dialogs* realDialogs = nullptr);

    FakeTimer& pacingTimer() { return *timers.at(0); }
    QString panel(int n) const;

    ScriptedDialogs dialogs;
    FakeBrowser browser;
    FakeRunEnvironment environment;
    std::vector<FakeTimer*> timers;
    shell::testing::AreaRecord tray;
    QStringList openedAddresses;
    bool addressesOpen = true; // what the opener answers
    std::unique_ptr<shell::MainWindow> mainWindow;
};

} // namespace tarnwick::testing
