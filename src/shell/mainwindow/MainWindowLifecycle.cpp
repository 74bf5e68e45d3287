// Creation, start-up loading, closing and destruction of the main window.
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QSessionManager>
#include <QToolTip>
#include <QTreeView>
#include <utility>

#include "harvest/Checkpoint.h"
#include "harvest/HarvestRun.h"
#include "shell/Dialogs.h"
#include "shell/ShellOpen.h"
#include "shell/cli/StopSignals.h"
#include "shell/mainwindow/MainWindow.h"
#include "shell/mainwindow/ResultListModel.h"
#include "shell/mainwindow/ResultListView.h"
#include "shell/mainwindow/WebEngineServices.h"
#include "shell/mainwindow/WindowResultStore.h"
#include "shell/mainwindow/WindowRunEvents.h"
#include "shell/mainwindow/WindowRunSettings.h"
#include "text/Error.h"

namespace tarnwick::shell {

MainWindow::MainWindow(MainWindowServices services, QWidget* parent)
    : QMainWindow(parent), m_notificationArea(services.notificationArea ? services.notificationArea() : nullptr) {
    buildLayout();
    buildShortcuts();
    createServices(services);
    restorePlace();
    fillEngineSelector();
    m_resultModel = new ResultListModel(m_run->results(), this);
    m_run->results().setObserver(m_resultModel);
    m_resultList->setModel(m_resultModel);
    connect(m_resultModel, &ResultListModel::itemsShown, m_resultList, &QTreeView::scrollToBottom);
    connect(qApp, &QGuiApplication::commitDataRequest, this, &MainWindow::commitSessionData);
    connect(qApp, &QCoreApplication::aboutToQuit, this, &MainWindow::quittingUnasked);
    if (services.endOnStopSignals) {
        m_stopSignals = std::make_unique<cli::StopSignals>([this](int /*signal*/) { endProgram(); });
    }
    loadAtStart();
}

MainWindow::~MainWindow() {
    saveAtExit();
}

void MainWindow::createServices(MainWindowServices& services) {
    if (services.dialogs == nullptr) {
        m_ownDialogs = makeDefaultDialogs();
        services.dialogs = m_ownDialogs.get();
    }
    m_dialogs = services.dialogs;
    m_trayAvailable = services.trayAvailable ? services.trayAvailable : std::function<bool()>(systemTrayAvailable);
    m_openUrl = services.openUrl ? services.openUrl : std::function<bool(const QString&)>(openAddressWithDesktop);
    if (services.dataFolder.empty()) {
        services.dataFolder = defaultDataFolderPath();
    }
    m_dataFolder = services.dataFolder;
    if (services.browser == nullptr || services.environment == nullptr) {
        m_webEngine =
            std::make_unique<WebEngineServices>(*m_browserView, services.dataFolder, [this] { documentComplete(); });
        if (services.browser == nullptr) {
            services.browser = &m_webEngine->browser();
        }
        if (services.environment == nullptr) {
            services.environment = &m_webEngine->environment();
        }
    }
    const TimerFactory makeTimer = services.timerFactory ? services.timerFactory : TimerFactory(makeDefaultTimer);
    m_pacingTimer = makeTimer(this, [this] { pacingTick(); });
    m_autosaveTimer = makeTimer(this, [this] { autosaveTick(); });
    m_runSettings = std::make_unique<WindowRunSettings>(*this);
    m_runEvents = std::make_unique<WindowRunEvents>(*this, *m_dialogs, *m_runSettings);
    m_run = std::make_unique<harvest::HarvestRun>(harvest::RunPorts{*m_runSettings, *m_runEvents, *m_runEvents,
                                                                    *services.browser, *m_pacingTimer, *m_autosaveTimer,
                                                                    *services.environment},
                                                  services.dataFolder);
    m_resultStore = std::make_unique<WindowResultStore>(*this, *m_dialogs, services.dataFolder, m_run->results(),
                                                        [this] { return m_newResultsOnlyBox->isChecked(); });
    m_runEvents->setResultStore(m_resultStore.get());
}

// Window creation: green tooltips, then the keyword list and the checkpoint of the last session.
// A file that cannot be loaded is reported; the window opens all the same.
void MainWindow::loadAtStart() {
    QPalette tips = QToolTip::palette();
    tips.setColor(QPalette::ToolTipBase, QColor(0, 255, 0));
    QToolTip::setPalette(tips);
    m_run->loadStartupFiles();
    // A list a crash (or a close without Save) left unsaved is offered back, with its counter.
    if (m_resultStore->offerUnsavedList()) {
        m_runEvents->resultCount(m_run->results().counter());
    }
}

// Asks before the program ends. Only the answer Yes ends it (No, Esc and the box's close box
// keep it running, and a run in progress goes on).
bool MainWindow::confirmClose() {
    return m_dialogs->confirm(this, QStringLiteral("确认退出Tarnwick吗?"));
}

// Once the program's end is decided (a confirmed close, a signal, the session's end), a later close
// is a step of it and asks nothing: the application closes every window before it quits.
void MainWindow::closeEvent(QCloseEvent* event) {
    if (!m_closeConfirmed && !confirmClose()) {
        event->ignore();
        return;
    }
    event->accept();
    confirmEnd();
}

// Not through close(): a signal may come while the exit question itself is open.
void MainWindow::endProgram() {
    m_run->finishNow();
    confirmEnd();
}

void MainWindow::confirmEnd() {
    if (!std::exchange(m_closeConfirmed, true)) {
        emit closeAccepted();
    }
}

// Destruction: the keyword list and the window's place are saved on every exit.
void MainWindow::saveAtExit() {
    m_stopSignals.reset();
    savePlace();
    if (m_run) {
        m_run->results().setObserver(nullptr);
        m_run->saveKeywordList();
    }
}

// The event loop ends without the program's end decided here (the session manager's own end of the
// session): whatever run is going on is finished first, as for a signal.
void MainWindow::quittingUnasked() {
    if (!m_closeConfirmed) {
        m_run->finishNow();
    }
}

// Log-off or shutdown asks the same question; No refuses it. Yes, or a session manager that allows
// no question, ends the program as a signal does.
void MainWindow::commitSessionData(QSessionManager& manager) {
    if (manager.allowsInteraction()) {
        if (!confirmClose()) {
            manager.cancel();
            return;
        }
        manager.release();
    }
    endProgram();
}

} // namespace tarnwick::shell
