/*
 * Converts each Qt tray activation reason into the list of mouse notification codes that the tray
 * icon handler reads. Only whether the last reason was Trigger is kept between calls.
 */
#include "shell/components/TrayActivation.h"

#include "shell/components/NotificationArea.h"

namespace tarnwick::shell {

std::vector<std::intptr_t> TrayActivation::mouseMessages(QSystemTrayIcon::ActivationReason reason) {
    // The flag is read before it is overwritten because DoubleClick depends on the previous
    // reason. Trigger followed by DoubleClick gives down, up, then double-click, up. DoubleClick
    // on its own gives all four codes.
    const bool clickReported = m_clickReported;
    m_clickReported = reason == QSystemTrayIcon::Trigger;
    switch (reason) {
    case QSystemTrayIcon::Trigger:
        return {tray::kLeftButtonDown, tray::kLeftButtonUp};
    case QSystemTrayIcon::DoubleClick:
        if (clickReported)
            return {tray::kLeftButtonDoubleClick, tray::kLeftButtonUp};
        return {tray::kLeftButtonDown, tray::kLeftButtonUp, tray::kLeftButtonDoubleClick, tray::kLeftButtonUp};
    case QSystemTrayIcon::Context:
        return {tray::kRightButtonDown, tray::kRightButtonUp};
    case QSystemTrayIcon::MiddleClick:
        return {tray::kMiddleButtonDown, tray::kMiddleButtonUp};
    // Unknown, like any reason not listed, produces an empty list and clears the flag.
    case QSystemTrayIcon::Unknown:
        break;
    }
    return {};
}

} // namespace tarnwick::shell
