#pragma once

#include <QSystemTrayIcon>
#include <cstdint>
#include <vector>

namespace tarnwick::shell {

// Turns the one activation Qt reports per gesture on a tray icon into the button presses and
// releases the tray icon component expects.
//
// Qt reports a click as Trigger, a right click as Context and a double click as Trigger for its
// first click followed by DoubleClick for the second. So Trigger becomes press and release,
// DoubleClick becomes double-click and release (and, should a platform report it without the
// Trigger before it, the first click is supplied), Context becomes right press and release.
class TrayActivation {
public:
    std::vector<std::intptr_t> mouseMessages(QSystemTrayIcon::ActivationReason reason);

private:
    bool m_clickReported = false;
};

} // namespace tarnwick::shell
