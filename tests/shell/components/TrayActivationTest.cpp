/*
 * Checks, row by row, that TrayActivation turns Qt's activation reasons into lists of mouse
 * notifications. Feeding those lists to a TrayIcon over the fake area must then fire the same
 * events the component fires for real clicks. The rows show that translation keeps state: a
 * DoubleClick right after a Trigger gives only its last two messages, but anywhere else it gives
 * all four, a full click first.
 */
#include "shell/components/TrayActivation.h"
#include "FakeNotificationArea.h"
#include "shell/components/TrayIcon.h"
#include "support/CaseName.h"

#include <QMenu>
#include <gtest/gtest.h>

namespace tarnwick::shell {
namespace {

using Reasons = std::vector<QSystemTrayIcon::ActivationReason>;
using Messages = std::vector<std::intptr_t>;

struct ActivationCase {
    const char* name;
    Reasons reasons;
    Messages messages;
    std::vector<std::string> events;
};

void PrintTo(const ActivationCase& c, std::ostream* out) {
    *out << c.name;
}

Messages translate(const Reasons& reasons) {
    // One TrayActivation serves the whole sequence, because what a DoubleClick produces depends on
    // the reason before it.
    TrayActivation activation;
    Messages messages;
    for (const auto reason : reasons)
        for (const std::intptr_t message : activation.mouseMessages(reason))
            messages.push_back(message);
    return messages;
}

class TrayActivationTest : public ::testing::TestWithParam<ActivationCase> {};

// Qt's activations, turned into mouse notifications and fed to the component, give the
// component's own event orders.
TEST_P(TrayActivationTest, GivesTheComponentsEventOrder) {
    const ActivationCase& c = GetParam();
    const Messages messages = translate(c.reasons);
    EXPECT_EQ(messages, c.messages);

    testing::AreaRecord area;
    // The tray icon has no parent. Its fake area hands the receiver to the record, so the test
    // delivers messages straight to it; the icon is never shown.
    TrayIcon icon(nullptr, std::make_unique<testing::FakeNotificationArea>(area));
    QMenu menu;
    // A menu must be set for the right button's messages to fire PopupMenu.
    icon.setPopupMenu(&menu);
    std::vector<std::string> events;
    icon.onMouseDown = [&](QObject*, Qt::MouseButton, ShiftState, int, int) { events.push_back("MouseDown"); };
    icon.onMouseUp = [&](QObject*, Qt::MouseButton, ShiftState, int, int) { events.push_back("MouseUp"); };
    icon.onClick = [&](QObject*) { events.push_back("Click"); };
    icon.onDoubleClick = [&](QObject*) { events.push_back("DblClick"); };
    icon.onPopupMenu = [&](QObject*) { events.push_back("PopupMenu"); };
    for (const std::intptr_t message : messages) {
        // Each notification goes in as the callback message with its code in lParam, as the system
        // area sends it.
        TrayMessage raw{tray::kCallbackMessage, message, 0};
        area.receiver(raw);
    }
    EXPECT_EQ(events, c.events);
}

// Context fires PopupMenu between MouseDown and MouseUp. The middle button and Unknown fire
// nothing, and Unknown is not even translated.
const ActivationCase kActivationCases[] = {
    {"Click", {QSystemTrayIcon::Trigger}, {0x201, 0x202}, {"MouseDown", "MouseUp", "Click"}},
    {"DoubleClickAfterItsFirstClick",
     {QSystemTrayIcon::Trigger, QSystemTrayIcon::DoubleClick},
     {0x201, 0x202, 0x203, 0x202},
     {"MouseDown", "MouseUp", "Click", "DblClick", "MouseUp"}},
    {"DoubleClickReportedAlone",
     {QSystemTrayIcon::DoubleClick},
     {0x201, 0x202, 0x203, 0x202},
     {"MouseDown", "MouseUp", "Click", "DblClick", "MouseUp"}},
    {"ContextShowsTheMenu", {QSystemTrayIcon::Context}, {0x204, 0x205}, {"MouseDown", "PopupMenu", "MouseUp"}},
    {"MiddleClickFiresNothing", {QSystemTrayIcon::MiddleClick}, {0x207, 0x208}, {}},
    {"UnknownFiresNothing", {QSystemTrayIcon::Unknown}, {}, {}},
    {"ContextBetweenClickAndDoubleClick",
     {QSystemTrayIcon::Trigger, QSystemTrayIcon::Context, QSystemTrayIcon::DoubleClick},
     {0x201, 0x202, 0x204, 0x205, 0x201, 0x202, 0x203, 0x202},
     {"MouseDown", "MouseUp", "Click", "MouseDown", "PopupMenu", "MouseUp", "MouseDown", "MouseUp", "Click", "DblClick",
      "MouseUp"}},
};

INSTANTIATE_TEST_SUITE_P(Tray, TrayActivationTest, ::testing::ValuesIn(kActivationCases),
                         tarnwick::testing::CaseName());

} // namespace
} // namespace tarnwick::shell
