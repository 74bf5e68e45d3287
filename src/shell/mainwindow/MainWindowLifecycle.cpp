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

#include "harvest/Checkpoint.h"
#include "harvest/HarvestRun.h"
#include "shell/Dialogs.h"
#include "shell/mainwindow/MainWindow.h"
#include "shell/mainwindow/MainWindowRunPorts.h"
#include "shell/mainwindow/ResultListModel.h"
#include "shell/mainwindow/WebEngineServices.h"
#include "shell/mainwindow/WindowResultStore.h"
#include "text/Error.h"

namespace tarnwick::shell {

TForm1::TForm1(MainWindowServices services, QWidget* parent) : QMainWindow(parent) {
    buildLayout();
    centreOnScreen();
    createServices(services);
    fillEngineSelector();
    m_resultModel = new ResultListModel(m_run->results(), this);
    m_run->results().setObserver(m_resultModel);
    ListView1->setModel(m_resultModel);
    ListView1->header()->resizeSection(0, 450);
    connect(m_resultModel, &ResultListModel::itemsShown, ListView1, &QTreeView::scrollToBottom);
    connect(qApp, &QGuiApplication::commitDataRequest, this, &TForm1::commitSessionData);
    FormCreate();
}

TForm1::~TForm1() {
    FormDestroy();
}

void TForm1::createServices(MainWindowServices& services) {
    if (services.dialogs == nullptr) {
        m_ownDialogs = makeDefaultDialogs();
        services.dialogs = m_ownDialogs.get();
    }
    m_dialogs = services.dialogs;
    m_trayAvailable = services.trayAvailable ? services.trayAvailable : std::function<bool()>(systemTrayAvailable);
    if (services.dataFolder.empty()) {
        services.dataFolder = defaultDataFolderPath();
    }
    if (services.browser == nullptr || services.environment == nullptr) {
        m_webEngine = std::make_unique<WebEngineServices>(*WebBrowser1, services.dataFolder,
                                                          [this] { WebBrowser1DocumentComplete(); });
        if (services.browser == nullptr) {
            services.browser = &m_webEngine->browser();
        }
        if (services.environment == nullptr) {
            services.environment = &m_webEngine->environment();
        }
    }
    const TimerFactory makeTimer = services.timerFactory ? services.timerFactory : TimerFactory(makeDefaultTimer);
    m_timer1 = makeTimer(this, [this] { Timer1Timer(); });
    m_timer2 = makeTimer(this, [this] { Timer2Timer(); });
    m_runPorts = std::make_unique<MainWindowRunPorts>(*this, *m_dialogs);
    m_run = std::make_unique<harvest::HarvestRun>(
        harvest::RunPorts{*m_runPorts, *m_runPorts, *services.browser, *m_timer1, *m_timer2, *services.environment},
        services.dataFolder);
    m_resultStore = std::make_unique<WindowResultStore>(*this, *m_dialogs, services.dataFolder, m_run->results(),
                                                        [this] { return NewResultsOnly->isChecked(); });
    m_runPorts->setResultStore(m_resultStore.get());
}

// The window opens centred on the screen. It is placed there before anything is loaded, so that a
// box shown while it is created (a damaged checkpoint) stands where the window is going to open,
// not in the screen's corner.
void TForm1::centreOnScreen() {
    if (const QScreen* display = screen()) {
        move(display->availableGeometry().center() - rect().center());
    }
}

// Window creation: green tooltips, then the keyword list and the checkpoint of the last session.
// A file that cannot be loaded is reported; the window opens all the same.
void TForm1::FormCreate() {
    QPalette tips = QToolTip::palette();
    tips.setColor(QPalette::ToolTipBase, QColor(0, 255, 0));
    QToolTip::setPalette(tips);
    m_run->loadStartupFiles();
    // A list a crash (or a close without Save) left unsaved is offered back, with its counter.
    if (m_resultStore->offerUnsavedList()) {
        statusPanel(harvest::kPanelResultCount)->setText(QString::number(m_run->results().counter()));
    }
}

// Asks before the program ends. Only the answer No keeps it running (a run in progress goes on).
bool TForm1::FormCloseQuery() {
    return m_dialogs->confirm(this, QStringLiteral("确认退出Tarnwick吗?"));
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    event->accept();
    emit closeAccepted();
}

// Destruction: the keyword list is saved on every exit.
void TForm1::FormDestroy() {
    if (m_run) {
        m_run->results().setObserver(nullptr);
        m_run->saveKeywordList();
    }
}

// Log-off or shutdown asks the same question; No refuses it.
void TForm1::commitSessionData(QSessionManager& manager) {
    if (!manager.allowsInteraction()) {
        return;
    }
    if (FormCloseQuery()) {
        manager.release();
    } else {
        manager.cancel();
    }
}

} // namespace tarnwick::shell
