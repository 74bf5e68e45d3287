/*
 * Keeps one QSystemTrayIcon per icon identifier, each a child of this object. It refuses to add a
 * known identifier and refuses to modify or remove an unknown one. apply copies only the fields
 * whose flag bits are set. Qt activations are turned by m_activation into the mouse messages the
 * component expects, and these are handed to the receiver one at a time. A click on a shown
 * message reaches the receiver as kMessageClicked.
 */
#include "shell/components/SystemNotificationArea.h"

#include "shell/QtText.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QPointer>
#include <QWidget>

namespace tarnwick::shell {

namespace {
// How long a message stays at the icon unless the desktop decides otherwise.
constexpr int kMessageShownMs = 15000;
} // namespace

SystemNotificationArea::SystemNotificationArea() = default;

SystemNotificationArea::~SystemNotificationArea() = default;

void SystemNotificationArea::setReceiver(Receiver receiver) {
    m_receiver = std::move(receiver);
}

bool SystemNotificationArea::add(const TrayIconData& data) {
    if (m_icons.contains(data.iconId))
        return false;
    // Parenting the icon to this object means any icons still in the map are deleted along with
    // the area.
    auto* icon = new QSystemTrayIcon(this);
    m_icons[data.iconId] = icon;
    connect(icon, &QSystemTrayIcon::activated, this, &SystemNotificationArea::activated);
    // Both signals are connected before apply, so a message shown by that first apply can already
    // report its click.
    connect(icon, &QSystemTrayIcon::messageClicked, this, &SystemNotificationArea::messageClicked);
    apply(*icon, data);
    // The icon is shown after apply, so it appears with its picture and tip already set.
    icon->show();
    return true;
}

bool SystemNotificationArea::modify(const TrayIconData& data) {
    const auto entry = m_icons.find(data.iconId);
    if (entry == m_icons.end())
        return false;
    apply(*entry->second, data);
    return true;
}

bool SystemNotificationArea::remove(const TrayIconData& data) {
    const auto entry = m_icons.find(data.iconId);
    if (entry == m_icons.end())
        return false;
    // The icon is hidden before it is deleted, so it leaves the desktop at once. Erasing the entry
    // afterwards lets the same identifier be added again.
    entry->second->hide();
    delete entry->second;
    m_icons.erase(entry);
    return true;
}

void SystemNotificationArea::apply(QSystemTrayIcon& icon, const TrayIconData& data) {
    if ((data.flags & tray::kFlagIcon) != 0)
        icon.setIcon(data.icon);
    if ((data.flags & tray::kFlagTip) != 0)
        icon.setToolTip(fromGbk(data.tip));
    if ((data.flags & tray::kFlagInfo) != 0)
        icon.showMessage(data.infoTitle, data.info, data.icon, kMessageShownMs);
}

void SystemNotificationArea::messageClicked() {
    if (m_receiver) {
        TrayMessage message{tray::kCallbackMessage, tray::kMessageClicked, 0};
        m_receiver(message);
    }
}

void SystemNotificationArea::activated(QSystemTrayIcon::ActivationReason reason) {
    // A handler run for one message may delete the component and with it this area.
    const QPointer<SystemNotificationArea> alive(this);
    for (const std::intptr_t mouseMessage : m_activation.mouseMessages(reason)) {
        // Checked before each message, because the previous receiver call may have deleted this
        // area or cleared the receiver.
        if (!alive || !m_receiver)
            return;
        TrayMessage message{tray::kCallbackMessage, mouseMessage, 0};
        m_receiver(message);
    }
}

QPoint SystemNotificationArea::cursorPos() const {
    return QCursor::pos();
}

Qt::KeyboardModifiers SystemNotificationArea::keyboardModifiers() const {
    return QGuiApplication::queryKeyboardModifiers();
}

void SystemNotificationArea::popupMenu(QMenu& menu, QPoint at) {
    menu.exec(at);
}

void SystemNotificationArea::bringTrayWindowToForeground() {
    // Qt's popup menus take the input themselves and close on a click elsewhere.
}

void SystemNotificationArea::bringApplicationToForeground() {
    // The order of preference is: the active modal window, then the first visible ordinary
    // top-level window. With neither, nothing is activated.
    QWidget* window = QApplication::activeModalWidget();
    if (window == nullptr) {
        for (QWidget* candidate : QApplication::topLevelWidgets()) {
            if (candidate->isVisible() && candidate->windowType() == Qt::Window) {
                window = candidate;
                break;
            }
        }
    }
    if (window != nullptr)
        window->activateWindow();
}

} // namespace tarnwick::shell
