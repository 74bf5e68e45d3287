/*
 * Checks SystemNotificationArea, which carries tray icon calls onto Qt's QSystemTrayIcon objects
 * kept as its children. By icon id, it must refuse the same add, modify and remove calls that the
 * fake area refuses. It turns the GBK tip bytes into the tray icon's tool tip. It reports
 * activations and message clicks back through the receiver as raw messages.
 */
#include "shell/components/SystemNotificationArea.h"

#include <QPixmap>
#include <gtest/gtest.h>

namespace tarnwick::shell {
namespace {

// A plain 16x16 blue picture, so the data's icon is never null.
TrayIconData iconData(int id, unsigned flags, const std::string& tip) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::blue);
    TrayIconData data;
    data.iconId = id;
    data.flags = flags;
    data.icon = QIcon(pixmap);
    data.tip = tip;
    return data;
}

// Returns null unless exactly one tray icon child exists, so a test cannot read the wrong one.
QSystemTrayIcon* onlyTrayIcon(SystemNotificationArea& area) {
    const auto icons = area.findChildren<QSystemTrayIcon*>();
    return icons.size() == 1 ? icons.front() : nullptr;
}

// Modify and remove of an absent id fail, as does a second add of the same id. Removing id 0
// leaves only id 1's child behind.
TEST(SystemNotificationArea, RefusesWhatTheProtocolRefuses) {
    SystemNotificationArea area;
    const TrayIconData shown = iconData(0, 7, "tip");
    EXPECT_FALSE(area.modify(shown));
    EXPECT_FALSE(area.remove(shown));
    EXPECT_TRUE(area.add(shown));
    EXPECT_FALSE(area.add(shown));
    EXPECT_TRUE(area.add(iconData(1, 7, "other")));
    EXPECT_TRUE(area.modify(shown));
    EXPECT_TRUE(area.remove(shown));
    EXPECT_FALSE(area.remove(shown));
    EXPECT_EQ(area.findChildren<QSystemTrayIcon*>().size(), 1);
}

TEST(SystemNotificationArea, GivesTheTrayIconItsGbkTipAndPicture) {
    SystemNotificationArea area;
    // The tip is given as GBK bytes; the tool tip must read as the UTF-8 text below.
    ASSERT_TRUE(area.add(iconData(0, 7, "\xA1\xBATarnwick\xA1\xBB V2.5")));
    QSystemTrayIcon* icon = onlyTrayIcon(area);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->toolTip(), QString::fromUtf8("『Tarnwick』 V2.5"));
    EXPECT_FALSE(icon->icon().isNull());
    area.modify(iconData(0, 5, "no icon flag")); // the tip changes, the picture is kept
    EXPECT_EQ(icon->toolTip(), QStringLiteral("no icon flag"));
    EXPECT_FALSE(icon->icon().isNull());
}

TEST(SystemNotificationArea, ReportsActivationsAsTheIconsMouseMessages) {
    SystemNotificationArea area;
    std::vector<std::pair<unsigned, std::intptr_t>> received;
    area.setReceiver([&](TrayMessage& message) { received.emplace_back(message.message, message.lParam); });
    ASSERT_TRUE(area.add(iconData(0, 7, "")));
    QSystemTrayIcon* icon = onlyTrayIcon(area);
    ASSERT_NE(icon, nullptr);
    // Each activation arrives as a down and up pair, with the same message number and the mouse
    // code in lParam.
    emit icon->activated(QSystemTrayIcon::Trigger);
    emit icon->activated(QSystemTrayIcon::Context);
    EXPECT_EQ(received, (std::vector<std::pair<unsigned, std::intptr_t>>{
                            {1025, 0x201}, {1025, 0x202}, {1025, 0x204}, {1025, 0x205}}));
}

TEST(SystemNotificationArea, ReportsAClickOnItsMessage) {
    SystemNotificationArea area;
    std::vector<std::intptr_t> received;
    area.setReceiver([&](TrayMessage& message) { received.push_back(message.lParam); });
    TrayIconData data = iconData(0, 7, "");
    ASSERT_TRUE(area.add(data));
    // Adding the info flag with a title and text makes modify show a message. Clicking it arrives
    // with kMessageClicked in lParam.
    data.flags |= tray::kFlagInfo;
    data.infoTitle = QStringLiteral("title");
    data.info = QStringLiteral("text");
    EXPECT_TRUE(area.modify(data));
    emit onlyTrayIcon(area)->messageClicked();
    EXPECT_EQ(received, std::vector<std::intptr_t>{tray::kMessageClicked});
}

} // namespace
} // namespace tarnwick::shell
