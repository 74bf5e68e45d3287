#pragma once

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "extract/ContactKind.h"
#include "shell/components/NotificationArea.h"
#include "shell/mainwindow/MainWindowServices.h"

class QAction;
class QCheckBox;
class QDialog;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QRadioButton;
class QSessionManager;
class QShortcut;
class QSpinBox;
class QSplitter;
class QStatusBar;
class QToolBar;
class QToolButton;
class QTreeView;
class QWebEngineView;

namespace tarnwick::harvest {
class HarvestRun;
}

namespace tarnwick::shell::cli {
class StopSignals;
}

namespace tarnwick::shell {

class Dialogs;
class EngineSelector;
class KeywordBuilderDialog;
class KeywordEditor;
class ResultListModel;
class ResultListView;
class TrayIcon;
class WebEngineServices;
class WindowResultStore;
class WindowRunEvents;
class WindowRunSettings;

// The main window: toolbar, option row, result list, keyword list editor, browser, status bar and
// tray menu. It holds no run logic: every command hands over to the harvest run, the file tools or
// the other windows. Its controls are its own; the queries below name the ones others read or
// drive (the run's settings and events, the tests).
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // The toolbar's commands, in toolbar order.
    enum class Command { Search, Stop, Save, SaveProgress, CreateKeywordList, Merge, HomePage, About, Exit };
    // The tray menu's commands, in menu order.
    enum class TrayCommand { ShowWindow, HideToTray, WriteToSupport, HomePage, About, Exit };

    explicit MainWindow(MainWindowServices services = {}, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The about box and the keyword list builder, created after the main window.
    void setAboutBox(QDialog* aboutBox) { m_aboutBox = aboutBox; }
    void setKeywordBuilder(KeywordBuilderDialog* builder) { m_keywordBuilder = builder; }

    harvest::HarvestRun& run() { return *m_run; }
    // The program is told to end (a signal, the end of the session): it ends as 退出 does, without
    // asking; a run in progress is finished as Stop finishes it, its checkpoint on the line in
    // progress.
    void endProgram();
    // An engine's block page paused the run: the user is told even with the window in the tray.
    void tellBlockPause(const QString& engineName);
    // Panel n of the status bar (0..6).
    QLabel* statusPanel(int panel) const { return m_statusPanels.at(static_cast<std::size_t>(panel)); }

    QToolBar* toolbar() const { return m_toolbar; }
    QToolButton* commandButton(Command command) const { return m_commandButtons.at(static_cast<std::size_t>(command)); }

    // The designed width of the "只要新结果" box beside 去重; the option row's later controls stand
    // that much further right than their designed places.
    static constexpr int kNewResultsOnlyWidth = 80;

    // The option row, left to right.
    QWidget* optionRow() const { return m_optionRow; }
    QLabel* pacingLabel() const { return m_pacingLabel; }
    QSpinBox* pacingBox() const { return m_pacingBox; }
    QCheckBox* dropDuplicatesBox() const { return m_dropDuplicatesBox; }
    QCheckBox* newResultsOnlyBox() const { return m_newResultsOnlyBox; }
    QLabel* kindLabel() const { return m_kindLabel; }
    QRadioButton* kindButton(extract::ContactKind kind) const {
        return m_kindButtons.at(static_cast<std::size_t>(kind));
    }
    EngineSelector* engineSelector() const { return m_engineSelector; }

    ResultListView* resultList() const { return m_resultList; }
    KeywordEditor* keywordEditor() const { return m_keywordEditor; }
    QWebEngineView* browserView() const { return m_browserView; }
    // The panes: the result list above the keyword list and browser, and those two side by side.
    QSplitter* resultSplitter() const { return m_resultSplitter; }
    QSplitter* keywordSplitter() const { return m_keywordSplitter; }

    QAction* trayAction(TrayCommand command) const { return m_trayActions.at(static_cast<std::size_t>(command)); }

public slots:
    // Search: starts a harvest run.
    void search();
    // Stop: asks the run to end after the page in progress.
    void stop();
    // Save: writes the result list to a chosen file.
    void saveResults();
    // Progress: writes the autosave checkpoint and confirms it.
    void saveProgress();
    // Create: shows the keyword list builder.
    void createKeywordList();
    // Merge: merges and de-duplicates chosen text files.
    void mergeTextFiles();
    // Home page: opens the program's web site.
    void openHomePage();
    // About: shows the about box.
    void showAbout();
    // Exit button: closes the main window (with confirmation).
    void exitProgram();
    // Contact: writes to support by e-mail.
    void writeToSupport();
    // Show the main window again from the tray.
    void showFromTray();
    // Hide the main window to the tray.
    void hideToTray();
    // Exit from the tray menu: closes the main window (with confirmation).
    void exitFromTray();

    // Pacing timer tick: the page cycle.
    void pacingTick();
    // Ten-minute timer tick: the autosave cycle.
    void autosaveTick();
    // The browser finished loading a document.
    void documentComplete();
    // Autosave checkpoint write (the hidden "保存结果" button).
    void autosave();

signals:
    // The close was confirmed: the message loop may end.
    void closeAccepted();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Layout (MainWindowLayout.cpp).
    void buildLayout();
    void buildToolbar();
    void buildOptionRow();
    void buildWorkArea();
    void buildStatusBar();
    void buildTrayMenu();
    void applyWindowLook();
    // The engine selector's items: the run's engines, in order; the first is the initial text.
    void fillEngineSelector();
    // Keys (MainWindowKeys.cpp): shortcuts and access keys of the commands, named in the tooltips.
    void buildShortcuts();
    // Esc and Ctrl+.: Stop, while a run is going on.
    void stopWithKey();

    // Lifecycle (MainWindowLifecycle.cpp).
    void createServices(MainWindowServices& services);
    // The window's place (MainWindowPlace.cpp): the last session's, fitted into the screen, or
    // centred on the screen the first time; kept at every exit.
    void restorePlace();
    void centreOnScreen();
    void centreOnScreen(const QMargins& frameMargins);
    void fitIntoScreen(const QMargins& frameMargins);
    void savePlace();
    QString placeFilePath() const;
    // Opens a web or mail address with the desktop's program; where none opens, a box shows the
    // address to copy.
    void openAddress(const QString& address, const QString& whatFailed);
    // Window creation: tooltip colour, then the keyword list and checkpoint of the last session.
    void loadAtStart();
    // Asks whether the program may end; false keeps it running.
    bool confirmClose();
    // Window destruction: saves the keyword list.
    void saveAtExit();
    // Log-off or shutdown: the same question as a close.
    void commitSessionData(QSessionManager& manager);
    // The event loop ends without a confirmed close (the session manager's end of the session).
    void quittingUnasked();
    // The program is to end: the message loop may end (once).
    void confirmEnd();

    // Tray states (MainWindowTray.cpp).
    void setTrayState(bool inTray);

    // Runs a command, showing an error that escapes it in the standard error box.
    template <typename Work> void guarded(Work&& work);

    QToolBar* m_toolbar = nullptr;
    std::array<QToolButton*, 9> m_commandButtons{};
    QWidget* m_optionRow = nullptr;
    QLabel* m_pacingLabel = nullptr;
    QSpinBox* m_pacingBox = nullptr;
    QCheckBox* m_dropDuplicatesBox = nullptr;
    QCheckBox* m_newResultsOnlyBox = nullptr; // 只要新结果: list only items no earlier run found
    QLabel* m_kindLabel = nullptr;
    std::array<QRadioButton*, 5> m_kindButtons{};
    EngineSelector* m_engineSelector = nullptr;
    ResultListView* m_resultList = nullptr;
    KeywordEditor* m_keywordEditor = nullptr;
    QWebEngineView* m_browserView = nullptr;
    QSplitter* m_resultSplitter = nullptr;
    QSplitter* m_keywordSplitter = nullptr;
    QStatusBar* m_statusBar = nullptr;
    std::array<QLabel*, 7> m_statusPanels{};
    TrayIcon* m_trayIcon = nullptr;
    QMenu* m_trayMenu = nullptr;
    std::array<QAction*, 6> m_trayActions{};
    QDialog* m_aboutBox = nullptr;
    KeywordBuilderDialog* m_keywordBuilder = nullptr;

    std::unique_ptr<Dialogs> m_ownDialogs;
    std::unique_ptr<WebEngineServices> m_webEngine;
    Dialogs* m_dialogs = nullptr;
    std::unique_ptr<harvest::Timer> m_pacingTimer;
    std::unique_ptr<harvest::Timer> m_autosaveTimer;
    std::unique_ptr<WindowRunSettings> m_runSettings;
    std::unique_ptr<WindowRunEvents> m_runEvents;
    std::unique_ptr<harvest::HarvestRun> m_run;
    std::unique_ptr<WindowResultStore> m_resultStore; // after m_run: it lets go of the run's list first
    ResultListModel* m_resultModel = nullptr;
    std::function<bool()> m_trayAvailable;
    std::function<bool(const QString&)> m_openUrl;
    std::unique_ptr<NotificationArea> m_notificationArea; // until the tray icon takes it
    std::unique_ptr<cli::StopSignals> m_stopSignals;
    std::string m_dataFolder;
    bool m_closeConfirmed = false;
    bool m_placeFitted = false; // shown, and fitted with the frame the desktop gave it
    bool m_firstPlace = false;  // no place was kept: the window opens centred
    QSize m_centredSize;
};

} // namespace tarnwick::shell
