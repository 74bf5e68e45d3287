#pragma once

#include "shell/components/NotificationArea.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tarnwick::shell::testing {

// What a fake notification area saw, kept by the test so that it outlives the component.
struct AreaRecord {
    std::vector<std::string> log;      // calls and, interleaved by the tests, events
    std::map<int, TrayIconData> icons; // the icons present, by identifier
    bool failing = false;              // every add, modify and remove throws
    QPoint cursor{640, 470};
    Qt::KeyboardModifiers modifiers;
    std::function<void()> whilePopupOpen; // runs as if the user chose a menu item
    NotificationArea::Receiver receiver;
};

// A notification area that behaves like the desktop's (refusing to add an icon twice, to change
// or remove one that is absent) and writes every call to the record's log.
class FakeNotificationArea : public NotificationArea {
public:
    explicit FakeNotificationArea(AreaRecord& record) : m_record(record) {}
    ~FakeNotificationArea() override { m_record.log.push_back("area destroyed"); }

    void setReceiver(Receiver receiver) override { m_record.receiver = std::move(receiver); }

    bool add(const TrayIconData& data) override {
        const bool accepted = !m_record.icons.contains(data.iconId);
        if (accepted)
            m_record.icons[data.iconId] = data;
        return logged("add", data, accepted);
    }
    bool modify(const TrayIconData& data) override {
        const bool accepted = m_record.icons.contains(data.iconId);
        if (accepted)
            m_record.icons[data.iconId] = data;
        return logged("modify", data, accepted);
    }
    bool remove(const TrayIconData& data) override {
        return logged("remove", data, m_record.icons.erase(data.iconId) == 1);
    }

    QPoint cursorPos() const override { return m_record.cursor; }
    Qt::KeyboardModifiers keyboardModifiers() const override { return m_record.modifiers; }
    void popupMenu(QMenu&, QPoint at) override {
        m_record.log.push_back("popup " + std::to_string(at.x()) + "," + std::to_string(at.y()));
        if (m_record.whilePopupOpen)
            m_record.whilePopupOpen();
    }
    void bringTrayWindowToForeground() override { m_record.log.push_back("tray window to front"); }
    void bringApplicationToForeground() override { m_record.log.push_back("application to front"); }

private:
    bool logged(const std::string& call, const TrayIconData& data, bool accepted) {
        if (m_record.failing)
            throw std::runtime_error("notification area gone");
        m_record.log.push_back(call + " id=" + std::to_string(data.iconId) + " flags=" + std::to_string(data.flags) +
                               " tip=" + data.tip + messageText(data) + (accepted ? "" : " refused"));
        return accepted;
    }

    static std::string messageText(const TrayIconData& data) {
        if ((data.flags & tray::kFlagInfo) == 0)
            return {};
        return " message=" + data.infoTitle.toStdString() + ": " + data.info.toStdString();
    }

    AreaRecord& m_record;
};

} // namespace tarnwick::shell::testing
