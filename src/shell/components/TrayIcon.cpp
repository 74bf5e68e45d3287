/*
 * Keeps one tray icon's properties and sends them to a NotificationArea through callArea, which
 * rebuilds m_iconData from the current fields on every call. setVisible goes through showIcon and
 * hideIcon, which set or clear the icon flag, add or remove the icon, and fire onShow or onHide.
 * The area calls handleTrayMessage for each message, and the icon's callback codes become mouse,
 * click, double-click, popup and message-click events while the component is enabled. The popup
 * menu and image list are watched through their destroyed signals so a deleted object is never
 * used.
 */
#include "shell/components/TrayIcon.h"

#include "shell/QtText.h"
#include "shell/components/IconImageList.h"
#include "shell/components/SystemNotificationArea.h"

#include <QMenu>
#include <QPointer>

namespace tarnwick::shell {

TrayIcon::TrayIcon(QObject* owner) : TrayIcon(owner, std::make_unique<SystemNotificationArea>()) {}

TrayIcon::TrayIcon(QObject* owner, std::unique_ptr<NotificationArea> area) : QObject(owner), m_area(std::move(area)) {
    // The receiver captures this. The destructor clears it so the area cannot call back into a
    // destroyed component.
    m_area->setReceiver([this](TrayMessage& message) { handleTrayMessage(message); });
}

TrayIcon::~TrayIcon() {
    // This removes a shown icon and fires onHide. A TrayIconError is swallowed here because a
    // destructor must not throw.
    try {
        setVisible(false);
    } catch (const TrayIconError&) {
        // Nothing can report it any more; the icon goes with the notification area below.
    }
    m_area->setReceiver(nullptr);
}

void TrayIcon::setIcon(const QIcon& value) {
    m_icon = value;
    updateInTray();
}

void TrayIcon::setImageList(IconImageList* value) {
    watchRemoval(m_imageList, value);
    m_imageList = value;
    loadImageListIcon();
}

void TrayIcon::setImageIndex(int value) {
    m_imageIndex = value;
    loadImageListIcon();
}

void TrayIcon::setIconId(int value) {
    if (value == m_iconId)
        return;
    // The visibility is saved before setVisible(false) resets it. A shown icon is removed under
    // its old id and added again under the new one. A hidden icon only gets the new id, because
    // setVisible returns early.
    const bool wasVisible = m_visible;
    setVisible(false);
    m_iconId = value;
    setVisible(wasVisible);
}

void TrayIcon::setVisible(bool value) {
    if (value == m_visible)
        return;
    m_visible = value;
    if (value)
        showIcon();
    else
        hideIcon();
}

void TrayIcon::setEnabled(bool value) {
    m_enabled = value;
}

void TrayIcon::setHint(const std::string& value) {
    // The hint keeps at most kTipCapacity - 1 bytes. A shorter hint is kept whole, since substr
    // stops at the end of the string.
    m_hint = value.substr(0, tray::kTipCapacity - 1);
    updateInTray();
}

void TrayIcon::setPopupMenu(QMenu* value) {
    watchRemoval(m_popupMenu, value);
    m_popupMenu = value;
}

// Runs before the caller stores the new pointer. UniqueConnection prevents a second connection to
// componentRemoved for the same object.
void TrayIcon::watchRemoval(QObject* oldComponent, QObject* newComponent) {
    if (oldComponent == newComponent)
        return;
    if (oldComponent != nullptr)
        disconnect(oldComponent, &QObject::destroyed, this, &TrayIcon::componentRemoved);
    if (newComponent != nullptr)
        connect(newComponent, &QObject::destroyed, this, &TrayIcon::componentRemoved, Qt::UniqueConnection);
}

void TrayIcon::componentRemoved(QObject* component) {
    // Each reference is compared on its own, so only the one pointing at the destroyed object is
    // cleared.
    if (component == m_popupMenu)
        m_popupMenu = nullptr;
    if (component == m_imageList)
        m_imageList = nullptr;
}

void TrayIcon::finishLoading() {
    // This calls showIcon directly, because setVisible(true) would return early when m_visible is
    // already set.
    if (m_visible)
        showIcon();
}

void TrayIcon::fillIconData() {
    m_iconData.size = tray::kIconDataSize;
    m_iconData.iconId = m_iconId;
    m_iconData.flags = m_flags;
    m_iconData.callbackMessage = tray::kCallbackMessage;
    m_iconData.icon = m_icon;
    m_iconData.tip = m_hint;
    // The info flag and texts are present only while m_message is set. Otherwise the texts are
    // cleared so a later update does not show the bubble again.
    if (m_message) {
        m_iconData.flags |= tray::kFlagInfo;
        m_iconData.infoTitle = m_message->first;
        m_iconData.info = m_message->second;
    } else {
        m_iconData.infoTitle.clear();
        m_iconData.info.clear();
    }
}

void TrayIcon::callArea(AreaCall call, const char* failurePattern) {
    try {
        fillIconData();
        // A refused call changes nothing in the area; the component's state follows the request anyway.
        (void)(m_area.get()->*call)(m_iconData);
    } catch (...) {
        // Any exception from filling or calling becomes a TrayIconError built from the pattern and
        // the GBK object name, for example "trayIcon.UpDate failed".
        throw TrayIconError(formatMessage(failurePattern, toGbk(objectName())));
    }
}

void TrayIcon::addToTray() {
    callArea(&NotificationArea::add, "%s.AddToTaskbar failed");
}

void TrayIcon::updateInTray() {
    callArea(&NotificationArea::modify, "%s.UpDate failed");
}

void TrayIcon::removeFromTray() {
    callArea(&NotificationArea::remove, "%s.DeleteFromTaskbar failed");
}

void TrayIcon::showMessage(const QString& title, const QString& text) {
    // The message lives for this single modify call and is reset on both the success and the
    // failure path.
    m_message.emplace(title, text);
    try {
        callArea(&NotificationArea::modify, "%s.ShowMessage failed");
    } catch (...) {
        m_message.reset();
        throw;
    }
    m_message.reset();
}

void TrayIcon::loadImageListIcon() {
    // Without an image list, the current icon stays as it is. Otherwise the entry at m_imageIndex
    // replaces it and is sent to the area.
    if (m_imageList == nullptr)
        return;
    m_icon = m_imageList->icon(m_imageIndex);
    updateInTray();
}

void TrayIcon::showIcon() {
    m_flags |= tray::kFlagIcon;
    addToTray();
    // If addToTray throws, the flag is already set and onShow is not fired.
    m_visible = true;
    fire(onShow, this);
}

void TrayIcon::hideIcon() {
    m_flags &= ~tray::kFlagIcon;
    removeFromTray();
    m_visible = false;
    fire(onHide, this);
}

void TrayIcon::handleTrayMessage(TrayMessage& message) {
    // There is no default processing for other messages on this platform: their result stays 0.
    message.result = 0;
    // Messages from disabled components and non-callback messages produce no events.
    if (message.message != tray::kCallbackMessage || !m_enabled)
        return;
    const QPoint cursor = m_area->cursorPos();
    const int x = cursor.x();
    const int y = cursor.y();
    switch (message.lParam) {
    case tray::kLeftButtonDown:
        // A left press marks a pending click, so only a release after a press fires onClick. In
        // the double-click sequence the final release finds no pending click and fires onMouseUp
        // alone.
        m_pendingClick = true;
        fireMouseDown(Qt::LeftButton, shiftWith(Qt::LeftButton), x, y);
        break;
    case tray::kLeftButtonUp:
        fireMouseUp(Qt::LeftButton, shiftWith(Qt::LeftButton), x, y);
        if (m_pendingClick)
            fireClick();
        m_pendingClick = false;
        break;
    case tray::kLeftButtonDoubleClick:
        fireDoubleClick();
        break;
    case tray::kMessageClicked:
        fire(onMessageClick, this);
        break;
    case tray::kRightButtonDown:
        // The tray window is brought forward before the right-press event and the menu that
        // follows it.
        m_area->bringTrayWindowToForeground();
        fireMouseDown(Qt::RightButton, shiftWith(Qt::RightButton), x, y);
        break;
    case tray::kRightButtonUp: {
        // The menu's own loop runs the chosen item's handler, which may delete this component.
        const QPointer<TrayIcon> alive(this);
        popUpAtCursor();
        if (alive)
            fireMouseUp(Qt::RightButton, shiftWith(Qt::RightButton), x, y);
        break;
    }
    default: // mouse moves, the middle button
        break;
    }
}

// Only Shift, Control and Alt are kept. For example, Control held on a right press gives
// {ControlModifier, RightButton}.
ShiftState TrayIcon::shiftWith(Qt::MouseButton button) const {
    const Qt::KeyboardModifiers held =
        m_area->keyboardModifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    return ShiftState{held, button};
}

void TrayIcon::fireMouseDown(Qt::MouseButton button, ShiftState shift, int x, int y) {
    if (onMouseDown)
        onMouseDown(this, button, shift, x, y);
}

void TrayIcon::fireMouseUp(Qt::MouseButton button, ShiftState shift, int x, int y) {
    // Every mouse release brings the application to the foreground before the handler runs.
    m_area->bringApplicationToForeground();
    if (onMouseUp)
        onMouseUp(this, button, shift, x, y);
}

void TrayIcon::fireClick() {
    fire(onClick, this);
}

void TrayIcon::fireDoubleClick() {
    fire(onDoubleClick, this);
}

void TrayIcon::popUpAtCursor() {
    // Nothing happens without a menu. onPopupMenu fires only if the component survived the menu's
    // loop.
    if (m_popupMenu == nullptr)
        return;
    const QPointer<TrayIcon> alive(this);
    m_area->popupMenu(*m_popupMenu, m_area->cursorPos());
    if (alive)
        fire(onPopupMenu, this);
}

void TrayIcon::fire(const NotifyHandler& event, QObject* sender) {
    // An empty handler is skipped.
    if (event)
        event(sender);
}

} // namespace tarnwick::shell
