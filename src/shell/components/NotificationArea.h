#pragma once

#include <QIcon>
#include <QPoint>
#include <QString>
#include <Qt>
#include <cstdint>
#include <functional>
#include <string>

class QMenu;

namespace tarnwick::shell {

// The numbers the tray icon and its notification area speak in. They keep the values of the
// platform the icon's protocol comes from, so that raw notifications read the same everywhere.
namespace tray {
inline constexpr unsigned kCallbackMessage = 1025; // the icon's notification message (WM_USER + 1)
inline constexpr std::intptr_t kLeftButtonDown = 0x201;
inline constexpr std::intptr_t kLeftButtonUp = 0x202;
inline constexpr std::intptr_t kLeftButtonDoubleClick = 0x203;
inline constexpr std::intptr_t kRightButtonDown = 0x204;
inline constexpr std::intptr_t kRightButtonUp = 0x205;
inline constexpr std::intptr_t kMiddleButtonDown = 0x207;
inline constexpr std::intptr_t kMiddleButtonUp = 0x208;
// The user clicked the message shown at the icon (WM_USER + 5).
inline constexpr std::intptr_t kMessageClicked = 0x405;

// Bits of the flag word: which fields of the icon data the notification area takes.
inline constexpr unsigned kFlagMessage = 1;
inline constexpr unsigned kFlagIcon = 2;
inline constexpr unsigned kFlagTip = 4;
inline constexpr unsigned kFlagInfo = 0x10; // show the message of infoTitle and info at the icon

inline constexpr int kIconDataSize = 88;        // the record's first, smallest form
inline constexpr std::size_t kTipCapacity = 64; // bytes of the tip field, the terminating zero included
} // namespace tray

// What the notification area is told about the icon on every call.
struct TrayIconData {
    int size = tray::kIconDataSize;
    int iconId = 0;
    unsigned flags = 0;
    unsigned callbackMessage = tray::kCallbackMessage;
    QIcon icon;
    std::string tip;   // GBK, at most tray::kTipCapacity - 1 bytes
    QString infoTitle; // with tray::kFlagInfo: the message's title and text
    QString info;
};

// One raw notification for the icon's hidden window: the message number, its lParam (for the
// icon's own message: the mouse message the area reports) and the result handed back.
struct TrayMessage {
    unsigned message = 0;
    std::intptr_t lParam = 0;
    std::intptr_t result = 0;
};

// The system's notification area as the tray icon component sees it. One instance serves one
// component and stands for its hidden window: notifications about the icon come back through the
// receiver. The calls answer false when the area refuses them (adding an icon that is there,
// changing or removing one that is not).
class NotificationArea {
public:
    using Receiver = std::function<void(TrayMessage&)>;

    virtual ~NotificationArea() = default;

    virtual void setReceiver(Receiver receiver) = 0;

    virtual bool add(const TrayIconData& data) = 0;
    virtual bool modify(const TrayIconData& data) = 0;
    virtual bool remove(const TrayIconData& data) = 0;

    // The mouse pointer in screen coordinates.
    virtual QPoint cursorPos() const = 0;
    // The keyboard modifiers (Shift, Control, Alt) held at this moment.
    virtual Qt::KeyboardModifiers keyboardModifiers() const = 0;
    // Pops the menu up at a screen point and returns once it has closed and the chosen
    // item's handler has run.
    virtual void popupMenu(QMenu& menu, QPoint at) = 0;
    // Gives the input focus to the hidden window, so that a menu popped up for the icon closes
    // when the user clicks elsewhere.
    virtual void bringTrayWindowToForeground() = 0;
    // Makes the program the foreground application.
    virtual void bringApplicationToForeground() = 0;
};

} // namespace tarnwick::shell
