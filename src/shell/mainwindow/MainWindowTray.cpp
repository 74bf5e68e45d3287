// Hiding the main window to the tray and bringing it back.
#include <QAction>
#include <QEvent>
#include <QTimer>
#include <QWindowStateChangeEvent>

#include "shell/mainwindow/MainWindow.h"

namespace tarnwick::shell {

// Both states are set unconditionally, so running a handler twice leaves the same state.
void TForm1::setTrayState(bool inTray) {
    N17->setEnabled(inTray);
    N18->setEnabled(!inTray);
}

void TForm1::N18Click() {
    setTrayState(true);
    hide(); // a hidden window has no taskbar entry
}

void TForm1::N17Click() {
    setTrayState(false);
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

// Minimising goes to the tray. The window is hidden after the state change has been handled.
// Where the desktop shows no tray icons, a hidden window could not be brought back: it stays an
// ordinary minimised window there.
void TForm1::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized() && m_trayAvailable()) {
        QTimer::singleShot(0, this, [this] {
            if (isMinimized()) {
                N18Click();
            }
        });
    }
}

} // namespace tarnwick::shell
