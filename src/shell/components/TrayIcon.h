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
// The owner sets the properties and then calls finishLoading() once, which shows the icon when it
// was set visible. Destroying the component removes a shown icon and fires onHide, so an owner that is a
// window should delete the component (or clear onHide) before its own members go away.
//
// Event orders: a left click fires onMouseDown, onMouseUp, onClick; a double click (press,
// release, double-click, release) fires onMouseDown, onMouseUp, onClick, onDoubleClick, onMouseUp; a
// right click fires onMouseDown, shows the menu, then onPopupMenu, then onMouseUp.
class TrayIcon : public QObject {
    Q_OBJECT

public:
    // Talks to the system's notification area.
    explicit TrayIcon(QObject* owner = nullptr);
    TrayIcon(QObject* owner, std::unique_ptr<NotificationArea> area);
    ~TrayIcon() override;

    const QIcon& icon() const { return m_icon; }
    IconImageList* imageList() const { return m_imageList; }
    int imageIndex() const { return m_imageIndex; }
    int iconId() const { return m_iconId; }
    bool isVisible() const { return m_visible; }
    bool isEnabled() const { return m_enabled; }
    const std::string& hint() const { return m_hint; } // GBK
    QMenu* popupMenu() const { return m_popupMenu; }
    // The flag word handed to the notification area: 5 while hidden, 7 while shown.
    unsigned flags() const { return m_flags; }

    virtual void setIcon(const QIcon& value);
    virtual void setImageList(IconImageList* value);
    virtual void setImageIndex(int value);
    virtual void setIconId(int value);
    virtual void setVisible(bool value);
    virtual void setEnabled(bool value);
    // Longer hints are cut to their first 63 bytes (a double-byte character may be split).
    virtual void setHint(const std::string& value);
    void setPopupMenu(QMenu* value);

    // Shows a message at the icon (a notification bubble), which goes by itself; a click on it
    // fires onMessageClick.
    virtual void showMessage(const QString& title, const QString& text);

    // The after-loading hook: shows the icon when it was already set visible.
    virtual void finishLoading();

    // The hidden window's procedure: handles the icon's own notification message.
    virtual void handleTrayMessage(TrayMessage& message);

    virtual void addToTray();
    virtual void updateInTray();
    virtual void removeFromTray();
    virtual void showIcon();
    virtual void hideIcon();
    virtual void popUpAtCursor();

    MouseHandler onMouseDown;
    MouseHandler onMouseUp;
    NotifyHandler onClick;
    NotifyHandler onDoubleClick;
    NotifyHandler onPopupMenu;
    NotifyHandler onShow;
    NotifyHandler onHide;
    NotifyHandler onMessageClick;

protected:
    virtual void fillIconData();
    virtual void loadImageListIcon();
    virtual void fireMouseDown(Qt::MouseButton button, ShiftState shift, int x, int y);
    virtual void fireMouseUp(Qt::MouseButton button, ShiftState shift, int x, int y);
    virtual void fireClick();
    virtual void fireDoubleClick();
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
