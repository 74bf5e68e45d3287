#pragma once

#include "shell/components/NotificationArea.h"
#include "text/Error.h"

#include <QIcon>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

class QMenu;

namespace tarnwick::shell {

class IconImageList;

// Raised when a call to the notification area fails on the way; the message names the component
// and the call, as in "trayIcon.UpDate failed".
class TrayIconError : public Error {
public:
    using Error::Error;
};

// The keyboard modifiers held and the mouse button of a mouse notification.
struct ShiftState {
    Qt::KeyboardModifiers keys;
    Qt::MouseButtons buttons;
    friend bool operator==(const ShiftState&, const ShiftState&) = default;
};

using MouseHandler = std::function<void(QObject* sender, Qt::MouseButton button, ShiftState shift, int x, int y)>;
using NotifyHandler = std::function<void(QObject* sender)>;

// One icon with a tooltip in the system's notification area. Mouse notifications for the icon
// become the events below; a right click pops the assigned menu up at the cursor.
//
// The owner sets the properties and then calls Loaded() once, which shows the icon when Visible
// was set. Destroying the component removes a shown icon and fires OnHide, so an owner that is a
// window should delete the component (or clear OnHide) before its own members go away.
//
// Event orders: a left click fires OnMouseDown, OnMouseUp, OnClick; a double click (press,
// release, double-click, release) fires OnMouseDown, OnMouseUp, OnClick, OnDblClick, OnMouseUp; a
// right click fires OnMouseDown, shows the menu, then OnPopupMenu, then OnMouseUp.
class TrayIcon : public QObject {
    Q_OBJECT

public:
    // Talks to the system's notification area.
    explicit TrayIcon(QObject* owner = nullptr);
    TrayIcon(QObject* owner, std::unique_ptr<NotificationArea> area);
    ~TrayIcon() override;

    const QIcon& Icon() const { return m_icon; }
    IconImageList* ImageList() const { return m_imageList; }
    int ImageIndex() const { return m_imageIndex; }
    int IconID() const { return m_iconId; }
    bool Visible() const { return m_visible; }
    bool Enabled() const { return m_enabled; }
    const std::string& Hint() const { return m_hint; } // GBK
    QMenu* PopupMenu() const { return m_popupMenu; }
    // The flag word handed to the notification area: 5 while hidden, 7 while shown.
    unsigned flags() const { return m_flags; }

    virtual void SetIcon(const QIcon& value);
    virtual void SetImageList(IconImageList* value);
    virtual void SetImageIndex(int value);
    virtual void SetIconID(int value);
    virtual void SetVisible(bool value);
    virtual void SetEnabled(bool value);
    // Longer hints are cut to their first 63 bytes (a double-byte character may be split).
    virtual void SetHint(const std::string& value);
    void SetPopupMenu(QMenu* value);

    // Shows a message at the icon (a notification bubble), which goes by itself; a click on it
    // fires OnMessageClick.
    virtual void ShowMessage(const QString& title, const QString& text);

    // The after-loading hook: shows the icon when Visible is already true.
    virtual void Loaded();

    // The hidden window's procedure: handles the icon's own notification message.
    virtual void TrayWndProc(TrayMessage& message);

    virtual void AddToTaskbar();
    virtual void UpDate();
    virtual void DeleteFromTaskbar();
    virtual void ShowIcon();
    virtual void HideIcon();
    virtual void PopupAtCursor();

    MouseHandler OnMouseDown;
    MouseHandler OnMouseUp;
    NotifyHandler OnClick;
    NotifyHandler OnDblClick;
    NotifyHandler OnPopupMenu;
    NotifyHandler OnShow;
    NotifyHandler OnHide;
    NotifyHandler OnMessageClick;

protected:
    virtual void FillIconData();
    virtual void LoadImageListIcon();
    virtual void DoMouseDown(Qt::MouseButton button, ShiftState shift, int x, int y);
    virtual void DoMouseUp(Qt::MouseButton button, ShiftState shift, int x, int y);
    virtual void DoClick();
    virtual void DoDblClick();
    // A component this one refers to is going away: its reference (popup menu or image list) is
    // cleared.
    virtual void componentRemoved(QObject* component);

private:
    using AreaCall = bool (NotificationArea::*)(const TrayIconData&);
    void callArea(AreaCall call, const char* failurePattern);
    ShiftState shiftWith(Qt::MouseButton button) const;
    void watchRemoval(QObject* oldComponent, QObject* newComponent);
    static void fire(const NotifyHandler& event, QObject* sender);

    std::unique_ptr<NotificationArea> m_area; // stands for the hidden window
    TrayIconData m_iconData;
    QIcon m_icon;
    IconImageList* m_imageList = nullptr;
    int m_imageIndex = 0;
    int m_iconId = 0;
    unsigned m_flags = tray::kFlagMessage | tray::kFlagTip;
    bool m_visible = false;
    bool m_enabled = true;
    std::string m_hint;
    QMenu* m_popupMenu = nullptr;
    bool m_pendingClick = false;
    // The message the next call to the area shows, when there is one.
    std::optional<std::pair<QString, QString>> m_message;
};

} // namespace tarnwick::shell
