#pragma once

#include "shell/components/NotificationArea.h"
#include "shell/components/TrayActivation.h"

#include <QObject>
#include <QSystemTrayIcon>
#include <map>

namespace tarnwick::shell {

// The notification area of the desktop, reached through QSystemTrayIcon: one tray icon per
// icon identifier, whose activations come back to the receiver as mouse notifications.
// Whether the desktop shows the icons or not, the calls only refuse what the protocol refuses.
class SystemNotificationArea : public QObject, public NotificationArea {
    Q_OBJECT

public:
    SystemNotificationArea();
    ~SystemNotificationArea() override;

    void setReceiver(Receiver receiver) override;
    bool add(const TrayIconData& data) override;
    bool modify(const TrayIconData& data) override;
    bool remove(const TrayIconData& data) override;
    QPoint cursorPos() const override;
    Qt::KeyboardModifiers keyboardModifiers() const override;
    void popupMenu(QMenu& menu, QPoint at) override;
    void bringTrayWindowToForeground() override;
    void bringApplicationToForeground() override;

private:
    void apply(QSystemTrayIcon& icon, const TrayIconData& data);
    void activated(QSystemTrayIcon::ActivationReason reason);
    void messageClicked();

    std::map<int, QSystemTrayIcon*> m_icons; // children of this object
    Receiver m_receiver;
    TrayActivation m_activation;
};

} // namespace tarnwick::shell
