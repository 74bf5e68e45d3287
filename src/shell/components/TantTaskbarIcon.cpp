/*
 * Holds a tray icon's state (picture, identifier, hint, visibility, flags) and pushes it through a
 * NotificationArea. Each change fills m_iconData and calls add, modify or remove, and any
 * exception from that call becomes an EantTaskbarIcon naming the object. Raw notifications come
 * back through the area's receiver into TrayWndProc, which turns them into mouse-down, mouse-up,
 * click, double-click, message-click and popup-menu events. The image list and the popup menu are
 * watched for destruction, and the pointer to either is cleared when it goes. The one-argument
 * constructor uses the desktop's area; the other takes any area, for example a test double.
 */
#include "shell/components/TantTaskbarIcon.h"

#include "shell/QtText.h"
#include "shell/components/IconImageList.h"
#include "shell/components/SystemNotificationArea.h"

#include <QMenu>
#include <QPointer>

namespace tarnwick::shell {

TantTaskbarIcon::TantTaskbarIcon(QObject* owner) : TantTaskbarIcon(owner, std::make_unique<SystemNotificationArea>()) {}

TantTaskbarIcon::TantTaskbarIcon(QObject* owner, std::unique_ptr<NotificationArea> area)
    : QObject(owner), m_area(std::move(area)) {
    // The receiver captures this. The destructor clears it before m_area is destroyed, so the area
    // cannot call back into a half-destroyed component.
    m_area->setReceiver([this](TrayMessage& message) { TrayWndProc(message); });
}

TantTaskbarIcon::~TantTaskbarIcon() {
    // Hiding removes the icon from the area. A failure is swallowed because a destructor must not
    // throw.
    try {
        SetVisible(false);
    } catch (const EantTaskbarIcon&) {
        // Nothing can report it any more; the icon goes with the notification area below.
    }
    m_area->setReceiver(nullptr);
}

void TantTaskbarIcon::SetIcon(const QIcon& value) {
    m_icon = value;
    UpDate();
}

void TantTaskbarIcon::SetImageList(IconImageList* value) {
    // The old and new pointers are compared, so this must run before m_imageList is replaced.
    watchRemoval(m_imageList, value);
    m_imageList = value;
    LoadImageListIcon();
}

// An index outside the list gives an empty icon, so the tray picture is cleared rather than left
// unchanged.
void TantTaskbarIcon::SetImageIndex(int value) {
    m_imageIndex = value;
    LoadImageListIcon();
}

void TantTaskbarIcon::SetIconID(int value) {
    if (value == m_iconId)
        return;
    // Changing the identifier removes the icon under the old one. When the icon was visible, it is
    // then added again under the new one; SetVisible(false) has reset m_visible, so the second
    // call is not skipped.
    const bool wasVisible = m_visible;
    SetVisible(false);
    m_iconId = value;
    SetVisible(wasVisible);
}

void TantTaskbarIcon::SetVisible(bool value) {
    if (value == m_visible)
        return;
    m_visible = value;
    if (value)
        ShowIcon();
    else
        HideIcon();
}

void TantTaskbarIcon::SetEnabled(bool value) {
    m_enabled = value;
}

void TantTaskbarIcon::SetHint(const std::string& value) {
    // Keeps at most 63 bytes, one less than the tip field, to leave room for its terminating zero.
    // A 100-byte hint keeps its first 63 bytes.
    m_hint = value.substr(0, tray::kTipCapacity - 1);
    // While the icon is hidden, the area refuses this modify. The result is ignored, so the hint
    // is only stored until the icon is shown.
    UpDate();
}

void TantTaskbarIcon::SetPopupMenu(QMenu* value) {
    watchRemoval(m_popupMenu, value);
    m_popupMenu = value;
}

void TantTaskbarIcon::watchRemoval(QObject* oldComponent, QObject* newComponent) {
    if (oldComponent == newComponent)
        return;
    if (oldComponent != nullptr)
        disconnect(oldComponent, &QObject::destroyed, this, &TantTaskbarIcon::componentRemoved);
    if (newComponent != nullptr)
        connect(newComponent, &QObject::destroyed, this, &TantTaskbarIcon::componentRemoved, Qt::UniqueConnection);
}

void TantTaskbarIcon::componentRemoved(QObject* component) {
    if (component == m_popupMenu)
        m_popupMenu = nullptr;
    if (component == m_imageList)
        m_imageList = nullptr;
}

void TantTaskbarIcon::Loaded() {
    // If the icon was already added before loading, the area refuses the second add, and the
    // refusal is ignored.
    if (m_visible)
        ShowIcon();
}

void TantTaskbarIcon::FillIconData() {
    m_iconData.size = tray::kIconDataSize;
    m_iconData.iconId = m_iconId;
    m_iconData.flags = m_flags;
    m_iconData.callbackMessage = tray::kCallbackMessage;
    m_iconData.icon = m_icon;
    m_iconData.tip = m_hint;
    // kFlagInfo is added only while ShowMessage has a message pending. Otherwise the info text is
    // emptied, so an older message is not sent again.
    if (m_message) {
        m_iconData.flags |= tray::kFlagInfo;
        m_iconData.infoTitle = m_message->first;
        m_iconData.info = m_message->second;
    } else {
        m_iconData.infoTitle.clear();
        m_iconData.info.clear();
    }
}

void TantTaskbarIcon::callArea(AreaCall call, const char* failurePattern) {
    try {
        FillIconData();
        // A refused call changes nothing in the area; the component's state follows the request anyway.
        (void)(m_area.get()->*call)(m_iconData);
    } catch (...) {
        // The pattern is filled with the object name. With objectName "tray", a failed UpDate
        // reports "tray.UpDate failed".
        throw EantTaskbarIcon(formatMessage(failurePattern, toGbk(objectName())));
    }
}

void TantTaskbarIcon::AddToTaskbar() {
    callArea(&NotificationArea::add, "%s.AddToTaskbar failed");
}

void TantTaskbarIcon::UpDate() {
    callArea(&NotificationArea::modify, "%s.UpDate failed");
}

void TantTaskbarIcon::DeleteFromTaskbar() {
    callArea(&NotificationArea::remove, "%s.DeleteFromTaskbar failed");
}

void TantTaskbarIcon::ShowMessage(const QString& title, const QString& text) {
    // The message is pending for this one modify only and is reset whether or not the call throws,
    // so later updates do not repeat it.
    m_message.emplace(title, text);
    try {
        callArea(&NotificationArea::modify, "%s.ShowMessage failed");
    } catch (...) {
        m_message.reset();
        throw;
    }
    m_message.reset();
}

void TantTaskbarIcon::LoadImageListIcon() {
    if (m_imageList == nullptr)
        return;
    m_icon = m_imageList->icon(m_imageIndex);
    UpDate();
}

void TantTaskbarIcon::ShowIcon() {
    // kFlagIcon is set before the add so the picture goes with it. OnShow fires only if the add
    // did not throw.
    m_flags |= tray::kFlagIcon;
    AddToTaskbar();
    m_visible = true;
    fire(OnShow, this);
}

void TantTaskbarIcon::HideIcon() {
    // Clearing kFlagIcon keeps the picture out of the data sent by later calls until the icon is
    // shown again.
    m_flags &= ~tray::kFlagIcon;
    DeleteFromTaskbar();
    m_visible = false;
    fire(OnHide, this);
}

void TantTaskbarIcon::TrayWndProc(TrayMessage& message) {
    // There is no default processing for other messages on this platform: their result stays 0.
    message.result = 0;
    // A disabled component ignores every notification, including message clicks.
    if (message.message != tray::kCallbackMessage || !m_enabled)
        return;
    // The pointer position is read when the notification is handled, not when the mouse event
    // happened, and is passed on in screen coordinates.
    const QPoint cursor = m_area->cursorPos();
    const int x = cursor.x();
    const int y = cursor.y();
    switch (message.lParam) {
    case tray::kLeftButtonDown:
        // A click needs a left-button down before the up. For down, up, double-click, up, the
        // first up fires OnClick, the double-click fires OnDblClick, and the second up fires no
        // click because the flag was cleared.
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
        // This lets the menu popped up on the right-button release close when the user clicks
        // elsewhere.
        m_area->bringTrayWindowToForeground();
        DoMouseDown(Qt::RightButton, shiftWith(Qt::RightButton), x, y);
        break;
    case tray::kRightButtonUp: {
        // The menu's own loop runs the chosen item's handler, which may delete this component.
        const QPointer<TantTaskbarIcon> alive(this);
        // The menu pops up before OnMouseUp fires. OnMouseUp is skipped if a menu handler deleted
        // the component.
        PopupAtCursor();
        if (alive)
            DoMouseUp(Qt::RightButton, shiftWith(Qt::RightButton), x, y);
        break;
    }
    default: // mouse moves, the middle button
        break;
    }
}

ShiftState TantTaskbarIcon::shiftWith(Qt::MouseButton button) const {
    // Only Shift, Control and Alt are kept; they are combined with the button that produced the
    // event.
    const Qt::KeyboardModifiers held =
        m_area->keyboardModifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    return ShiftState{held, button};
}

void TantTaskbarIcon::DoMouseDown(Qt::MouseButton button, ShiftState shift, int x, int y) {
    if (OnMouseDown)
        OnMouseDown(this, button, shift, x, y);
}

void TantTaskbarIcon::DoMouseUp(Qt::MouseButton button, ShiftState shift, int x, int y) {
    // The program is brought to the foreground before every OnMouseUp, for both buttons.
    m_area->bringApplicationToForeground();
    if (OnMouseUp)
        OnMouseUp(this, button, shift, x, y);
}

void TantTaskbarIcon::DoClick() {
    fire(OnClick, this);
}

void TantTaskbarIcon::DoDblClick() {
    fire(OnDblClick, this);
}

void TantTaskbarIcon::PopupAtCursor() {
    if (m_popupMenu == nullptr)
        return;
    // The menu's own loop runs the chosen item's handler, which may delete this component.
    // OnPopupMenu therefore fires only after the menu has closed, and only if the component still
    // exists.
    const QPointer<TantTaskbarIcon> alive(this);
    m_area->popupMenu(*m_popupMenu, m_area->cursorPos());
    if (alive)
        fire(OnPopupMenu, this);
}

void TantTaskbarIcon::fire(const TNotifyEvent& event, QObject* sender) {
    if (event)
        event(sender);
}

} // namespace tarnwick::shell
