#include "shell/components/TrayIcon.h"

#include "shell/QtText.h"
#include "shell/components/IconImageList.h"
#include "shell/components/SystemNotificationArea.h"

#include <QMenu>
#include <QPointer>

namespace tarnwick::shell {

TrayIcon::TrayIcon(QObject* owner) : TrayIcon(owner, std::make_unique<SystemNotificationArea>()) {}

TrayIcon::TrayIcon(QObject* owner, std::unique_ptr<NotificationArea> area) : QObject(owner), m_area(std::move(area)) {
    m_area->setReceiver([this](TrayMessage& message) { TrayWndProc(message); });
}

TrayIcon::~TrayIcon() {
    try {
        SetVisible(false);
    } catch (const TrayIconError&) {
        // Nothing can report it any more; the icon goes with the notification area below.
    }
    m_area->setReceiver(nullptr);
}

void TrayIcon::SetIcon(const QIcon& value) {
    m_icon = value;
    UpDate();
}

void TrayIcon::SetImageList(IconImageList* value) {
    watchRemoval(m_imageList, value);
    m_imageList = value;
    LoadImageListIcon();
}

void TrayIcon::SetImageIndex(int value) {
    m_imageIndex = value;
    LoadImageListIcon();
}

void TrayIcon::SetIconID(int value) {
    if (value == m_iconId)
        return;
    const bool wasVisible = m_visible;
    SetVisible(false);
    m_iconId = value;
    SetVisible(wasVisible);
}

void TrayIcon::SetVisible(bool value) {
    if (value == m_visible)
        return;
    m_visible = value;
    if (value)
        ShowIcon();
    else
        HideIcon();
}

void TrayIcon::SetEnabled(bool value) {
    m_enabled = value;
}

void TrayIcon::SetHint(const std::string& value) {
    m_hint = value.substr(0, tray::kTipCapacity - 1);
    UpDate();
}

void TrayIcon::SetPopupMenu(QMenu* value) {
    watchRemoval(m_popupMenu, value);
    m_popupMenu = value;
}

void TrayIcon::watchRemoval(QObject* oldComponent, QObject* newComponent) {
    if (oldComponent == newComponent)
        return;
    if (oldComponent != nullptr)
        disconnect(oldComponent, &QObject::destroyed, this, &TrayIcon::componentRemoved);
    if (newComponent != nullptr)
        connect(newComponent, &QObject::destroyed, this, &TrayIcon::componentRemoved, Qt::UniqueConnection);
}

void TrayIcon::componentRemoved(QObject* component) {
    if (component == m_popupMenu)
        m_popupMenu = nullptr;
    if (component == m_imageList)
        m_imageList = nullptr;
}

void TrayIcon::Loaded() {
    if (m_visible)
        ShowIcon();
}

void TrayIcon::FillIconData() {
    m_iconData.size = tray::kIconDataSize;
    m_iconData.iconId = m_iconId;
    m_iconData.flags = m_flags;
    m_iconData.callbackMessage = tray::kCallbackMessage;
    m_iconData.icon = m_icon;
    m_iconData.tip = m_hint;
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
        FillIconData();
        // A refused call changes nothing in the area; the component's state follows the request anyway.
        (void)(m_area.get()->*call)(m_iconData);
    } catch (...) {
        throw TrayIconError(formatMessage(failurePattern, toGbk(objectName())));
    }
}

void TrayIcon::AddToTaskbar() {
    callArea(&NotificationArea::add, "%s.AddToTaskbar failed");
}

void TrayIcon::UpDate() {
    callArea(&NotificationArea::modify, "%s.UpDate failed");
}

void TrayIcon::DeleteFromTaskbar() {
    callArea(&NotificationArea::remove, "%s.DeleteFromTaskbar failed");
}

void TrayIcon::ShowMessage(const QString& title, const QString& text) {
    m_message.emplace(title, text);
    try {
        callArea(&NotificationArea::modify, "%s.ShowMessage failed");
    } catch (...) {
        m_message.reset();
        throw;
    }
    m_message.reset();
}

void TrayIcon::LoadImageListIcon() {
    if (m_imageList == nullptr)
        return;
    m_icon = m_imageList->icon(m_imageIndex);
    UpDate();
}

void TrayIcon::ShowIcon() {
    m_flags |= tray::kFlagIcon;
    AddToTaskbar();
    m_visible = true;
    fire(OnShow, this);
}

void TrayIcon::HideIcon() {
    m_flags &= ~tray::kFlagIcon;
    DeleteFromTaskbar();
    m_visible = false;
    fire(OnHide, this);
}

void TrayIcon::TrayWndProc(TrayMessage& message) {
    // There is no default processing for other messages on this platform: their result stays 0.
    message.result = 0;
    if (message.message != tray::kCallbackMessage || !m_enabled)
        return;
    const QPoint cursor = m_area->cursorPos();
    const int x = cursor.x();
    const int y = cursor.y();
    switch (message.lParam) {
    case tray::kLeftButtonDown:
        m_pendingClick = true;
        DoMouseDown(Qt::LeftButton, shiftWith(Qt::LeftButton), x, y);
        break;
    case tray::kLeftButtonUp:
        DoMouseUp(Qt::LeftButton, shiftWith(Qt::LeftButton), x, y);
        if (m_pendingClick)
            DoClick();
        m_pendingClick = false;
        break;
    case tray::kLeftButtonDoubleClick:
        DoDblClick();
        break;
    case tray::kMessageClicked:
        fire(OnMessageClick, this);
        break;
    case tray::kRightButtonDown:
        m_area->bringTrayWindowToForeground();
        DoMouseDown(Qt::RightButton, shiftWith(Qt::RightButton), x, y);
        break;
    case tray::kRightButtonUp: {
        // The menu's own loop runs the chosen item's handler, which may delete this component.
        const QPointer<TrayIcon> alive(this);
        PopupAtCursor();
        if (alive)
            DoMouseUp(Qt::RightButton, shiftWith(Qt::RightButton), x, y);
        break;
    }
    default: // mouse moves, the middle button
        break;
    }
}

ShiftState TrayIcon::shiftWith(Qt::MouseButton button) const {
    const Qt::KeyboardModifiers held =
        m_area->keyboardModifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    return ShiftState{held, button};
}

void TrayIcon::DoMouseDown(Qt::MouseButton button, ShiftState shift, int x, int y) {
    if (OnMouseDown)
        OnMouseDown(this, button, shift, x, y);
}

void TrayIcon::DoMouseUp(Qt::MouseButton button, ShiftState shift, int x, int y) {
    m_area->bringApplicationToForeground();
    if (OnMouseUp)
        OnMouseUp(this, button, shift, x, y);
}

void TrayIcon::DoClick() {
    fire(OnClick, this);
}

void TrayIcon::DoDblClick() {
    fire(OnDblClick, this);
}

void TrayIcon::PopupAtCursor() {
    if (m_popupMenu == nullptr)
        return;
    const QPointer<TrayIcon> alive(this);
    m_area->popupMenu(*m_popupMenu, m_area->cursorPos());
    if (alive)
        fire(OnPopupMenu, this);
}

void TrayIcon::fire(const NotifyHandler& event, QObject* sender) {
    if (event)
        event(sender);
}

} // namespace tarnwick::shell
