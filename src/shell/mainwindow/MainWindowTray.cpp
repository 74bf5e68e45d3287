// Hiding the main window to the tray and bringing it back.
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWindowStateChangeEvent>

#include "shell/Dialogs.h"
#include "shell/components/TrayIcon.h"
#include "shell/mainwindow/MainWindow.h"

namespace tarnwick::shell {

// Both states are set unconditionally, so running a handler twice leaves the same state.
void MainWindow::setTrayState(bool inTray) {
    trayAction(TrayCommand::ShowWindow)->setEnabled(inTray);
    trayAction(TrayCommand::HideToTray)->setEnabled(!inTray);
}

void MainWindow::hideToTray() {
    setTrayState(true);
    hide(); // a hidden window has no taskbar entry
}

void MainWindow::showFromTray() {
    setTrayState(false);
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

// Besides the status text, which no one sees with the window in the tray or behind others: a
// message at the tray icon (a click on it brings the window back) and the window's urgency hint.
void MainWindow::tellBlockPause(const QString& engineName) {
    runCommand(*m_dialogs, this, [&] {
        m_trayIcon->showMessage(
            QStringLiteral("搜索已暂停"),
            QStringLiteral("%1要求验证，请在右侧浏览器中完成验证，搜索随后自动继续。").arg(engineName));
    });
    QApplication::alert(this);
}

// Minimising goes to the tray. The window is hidden after the state change has been handled.
// Where the desktop shows no tray icons, a hidden window could not be brought back: it stays an
// ordinary minimised window there.
void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized() && m_trayAvailable()) {
        QTimer::singleShot(0, this, [this] {
            if (isMinimized()) {
                hideToTray();
            }
        });
    }
}

} // namespace tarnwick::shell
