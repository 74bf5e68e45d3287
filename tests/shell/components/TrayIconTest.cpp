/*
 * Drives a TrayIcon over FakeNotificationArea and checks the exact sequence of area calls and
 * fired events in one shared log. Showing adds the icon, hiding and destruction remove it, and
 * changes while it is shown become modify calls. Raw mouse notifications become MouseDown,
 * MouseUp, Click, DblClick and PopupMenu in a fixed order, with foreground calls in between. A
 * failing area call surfaces as TrayIconError naming the object and the operation, except during
 * destruction. The hint is kept as bytes and cut at 63, even inside a double-byte character.
 */
#include "shell/components/TrayIcon.h"
#include "FakeNotificationArea.h"
#include "shell/components/IconImageList.h"
#include "support/CaseName.h"

#include <QMenu>
#include <QPixmap>
#include <gtest/gtest.h>

namespace tarnwick::shell {
namespace {

using Log = std::vector<std::string>;
using testing::AreaRecord;
using testing::FakeNotificationArea;

// Any button other than left prints as right.
std::string buttonName(Qt::MouseButton button) {
    return button == Qt::LeftButton ? "left" : "right";
}

QIcon filledIcon(Qt::GlobalColor color) {
    QPixmap pixmap(16, 16);
    pixmap.fill(color);
    return QIcon(pixmap);
}

// A tray icon over a fake notification area; every event handler writes to the same log as the
// area, so the tests see calls and events in one order.
class TrayIconTest : public ::testing::Test {
protected:
    // Built in the constructor, so each test starts with a fresh hidden icon and an empty log.
    TrayIconTest() { m_icon = makeIcon(); }

    std::unique_ptr<TrayIcon> makeIcon() {
        // The fake area holds a reference to m_area. m_area is declared before m_icon, so it is
        // destroyed after it and outlives every area call the icon makes.
        auto icon = std::make_unique<TrayIcon>(nullptr, std::make_unique<FakeNotificationArea>(m_area));
        icon->setObjectName(QStringLiteral("trayIcon"));
        auto mouse = [this](const char* name) {
            // Each mouse handler checks that the sender is m_icon and logs the name, the button
            // and the position the area reported, which is 640,470 unless a test moves it.
            return [this, name](QObject* sender, Qt::MouseButton button, ShiftState, int x, int y) {
                EXPECT_EQ(sender, m_icon.get());
                m_area.log.push_back(std::string(name) + " " + buttonName(button) + " " + std::to_string(x) + "," +
                                     std::to_string(y));
            };
        };
        auto notify = [this](const char* name) { return [this, name](QObject*) { m_area.log.push_back(name); }; };
        icon->onMouseDown = mouse("MouseDown");
        icon->onMouseUp = mouse("MouseUp");
        icon->onClick = notify("Click");
        icon->onDoubleClick = notify("DblClick");
        icon->onPopupMenu = notify("PopupMenu");
        icon->onShow = notify("Show");
        icon->onHide = notify("Hide");
        icon->onMessageClick = notify("MessageClick");
        return icon;
    }

    // Shows the icon and clears the log, so a test sees only what follows the add.
    void showIcon() {
        m_icon->setVisible(true);
        m_area.log.clear();
    }

    // Delivers the message to the receiver the icon gave the area at construction, as the system's
    // hidden window would. Every message must leave result at 0.
    void send(std::intptr_t mouseMessage, unsigned message = tray::kCallbackMessage) {
        TrayMessage raw{message, mouseMessage, 0};
        m_area.receiver(raw); // as the hidden window receives it
        EXPECT_EQ(raw.result, 0);
    }

    AreaRecord m_area;
    std::unique_ptr<TrayIcon> m_icon;
};

// Construction makes no area call. Flags start at 5, with id 0, image index 0 and no icon.
TEST_F(TrayIconTest, StartsHiddenWithoutTalkingToTheArea) {
    EXPECT_FALSE(m_icon->isVisible());
    EXPECT_TRUE(m_icon->isEnabled());
    EXPECT_EQ(m_icon->flags(), 5u);
    EXPECT_EQ(m_icon->iconId(), 0);
    EXPECT_EQ(m_icon->imageIndex(), 0);
    EXPECT_TRUE(m_icon->icon().isNull());
    EXPECT_TRUE(m_area.log.empty());
}

// Showing first tries modify, which is refused because the id is absent, then adds with flags 7.
// Hiding removes with flags back at 5. Show and Hide fire after their area call.
TEST_F(TrayIconTest, ShowingAddsWithTheIconFlagAndHidingRemovesIt) {
    m_icon->setHint("tip");
    m_icon->setVisible(true);
    EXPECT_EQ(m_icon->flags(), 7u);
    m_icon->setVisible(false);
    EXPECT_EQ(m_icon->flags(), 5u);
    EXPECT_EQ(m_area.log, (Log{"modify id=0 flags=5 tip=tip refused", "add id=0 flags=7 tip=tip", "Show",
                               "remove id=0 flags=5 tip=tip", "Hide"}));
}

TEST_F(TrayIconTest, SettingVisibleToItsValueDoesNothing) {
    m_icon->setVisible(false);
    EXPECT_TRUE(m_area.log.empty());
    showIcon();
    m_icon->setVisible(true);
    EXPECT_TRUE(m_area.log.empty());
}

// 62 a's plus b make 63 bytes and stay. A 64th byte is dropped. A two-byte character starting at
// byte 63 keeps only its first byte. Each cut also reaches the shown icon's tip.
TEST_F(TrayIconTest, HintIsCutToSixtyThreeBytes) {
    struct Case {
        const char* name;
        std::string hint;
        std::string stored;
    };
    const std::string ascii62(62, 'a');
    const Case cases[] = {
        {"sixty-three bytes stay", ascii62 + "b", ascii62 + "b"},
        {"sixty-four bytes lose the last", ascii62 + "bc", ascii62 + "b"},
        {"a double-byte character at the limit is split", ascii62 + "\xD6\xF7", ascii62 + "\xD6"}, // 主
        {"the program's title stays whole", "\xA1\xBATarnwick\xA1\xBB V2.5", "\xA1\xBATarnwick\xA1\xBB V2.5"},
    };
    showIcon();
    for (const Case& c : cases) {
        m_icon->setHint(c.hint);
        EXPECT_EQ(m_icon->hint(), c.stored) << c.name;
        EXPECT_EQ(m_area.icons[0].tip, c.stored) << c.name;
    }
}

// While hidden nothing reaches the area. The next show adds under the stored id, with the stored
// tip and icon, the callback message and size 88.
TEST_F(TrayIconTest, ChangesWhileHiddenAreStoredAndUsedByTheNextShow) {
    m_icon->setHint("later");
    m_icon->setIconId(3);
    m_icon->setIcon(filledIcon(Qt::red));
    EXPECT_TRUE(m_area.icons.empty());
    m_icon->setVisible(true);
    ASSERT_TRUE(m_area.icons.contains(3));
    EXPECT_EQ(m_area.icons[3].tip, "later");
    EXPECT_EQ(m_area.icons[3].icon.cacheKey(), m_icon->icon().cacheKey());
    EXPECT_EQ(m_area.icons[3].callbackMessage, tray::kCallbackMessage);
    EXPECT_EQ(m_area.icons[3].size, 88);
}

// A new id while shown is a remove of the old id and an add of the new one, each followed by its
// event. Setting the same id again does nothing.
TEST_F(TrayIconTest, IconIdChangeWhileShownMovesTheIcon) {
    showIcon();
    m_icon->setIconId(9);
    EXPECT_EQ(m_area.log, (Log{"remove id=0 flags=5 tip=", "Hide", "add id=9 flags=7 tip=", "Show"}));
    m_area.log.clear();
    m_icon->setIconId(9);
    EXPECT_TRUE(m_area.log.empty());
}

// A shown icon is removed and fires Hide before its area is destroyed.
TEST_F(TrayIconTest, DestroyingRemovesAShownIconAndFiresHide) {
    showIcon();
    m_icon.reset();
    EXPECT_EQ(m_area.log, (Log{"remove id=0 flags=5 tip=", "Hide", "area destroyed"}));
    EXPECT_TRUE(m_area.icons.empty());
}

// A hidden icon has nothing to remove, so only the area's destruction is logged.
TEST_F(TrayIconTest, DestroyingAHiddenIconMakesNoCall) {
    m_icon.reset();
    EXPECT_EQ(m_area.log, (Log{"area destroyed"}));
}

// The order in which an owner applies stored properties: the icon, Visible, Hint; then the
// after-loading hook. The second add is refused and the icon ends up once, with its tip.
TEST_F(TrayIconTest, LoadingFromStoredPropertiesLeavesOneIconWithItsTip) {
    // Visible adds the icon with an empty tip, and Hint then modifies the tip. finishLoading tries
    // add again: the area refuses it, yet Show fires a second time.
    m_icon->setIcon(filledIcon(Qt::blue));
    m_icon->setVisible(true);
    m_icon->setHint("\xA1\xBATarnwick\xA1\xBB V2.5");
    m_icon->finishLoading();
    EXPECT_EQ(m_area.log, (Log{"modify id=0 flags=5 tip= refused", "add id=0 flags=7 tip=", "Show",
                               "modify id=0 flags=7 tip=\xA1\xBATarnwick\xA1\xBB V2.5",
                               "add id=0 flags=7 tip=\xA1\xBATarnwick\xA1\xBB V2.5 refused", "Show"}));
    ASSERT_EQ(m_area.icons.size(), 1u);
    EXPECT_EQ(m_area.icons[0].tip, "\xA1\xBATarnwick\xA1\xBB V2.5");
}

TEST_F(TrayIconTest, LoadedLeavesAHiddenIconAlone) {
    m_icon->finishLoading();
    EXPECT_TRUE(m_area.log.empty());
}

// With an image list set, the icon comes from the current index, on the area as well. Index 5 is
// past the list's two icons and gives a null icon.
TEST_F(TrayIconTest, ImageListSuppliesTheIconAtTheIndex) {
    IconImageList images;
    images.add(filledIcon(Qt::red));
    images.add(filledIcon(Qt::green));
    showIcon();
    m_icon->setImageList(&images);
    EXPECT_EQ(m_icon->icon().cacheKey(), images.icon(0).cacheKey());
    m_icon->setImageIndex(1);
    EXPECT_EQ(m_icon->icon().cacheKey(), images.icon(1).cacheKey());
    EXPECT_EQ(m_area.icons[0].icon.cacheKey(), images.icon(1).cacheKey());
    m_icon->setImageIndex(5);
    EXPECT_TRUE(m_icon->icon().isNull());
}

// Destroying the menu or the image list clears the icon's pointer to it. A right click then opens
// no popup, and only the foreground calls and the mouse events are logged.
TEST_F(TrayIconTest, ReferencesAreClearedWhenTheirComponentsGoAway) {
    auto menu = std::make_unique<QMenu>();
    auto images = std::make_unique<IconImageList>();
    m_icon->setPopupMenu(menu.get());
    m_icon->setImageList(images.get());
    menu.reset();
    images.reset();
    EXPECT_EQ(m_icon->popupMenu(), nullptr);
    EXPECT_EQ(m_icon->imageList(), nullptr);
    showIcon();
    send(tray::kRightButtonDown);
    send(tray::kRightButtonUp);
    EXPECT_EQ(m_area.log, (Log{"tray window to front", "MouseDown right 640,470", "application to front",
                               "MouseUp right 640,470"}));
}

// Destroying the old menu must not clear the reference to the menu set after it.
TEST_F(TrayIconTest, ReassignedMenuKeepsItsReferenceWhenTheOldOneGoesAway) {
    auto oldMenu = std::make_unique<QMenu>();
    QMenu newMenu;
    m_icon->setPopupMenu(oldMenu.get());
    m_icon->setPopupMenu(&newMenu);
    oldMenu.reset();
    EXPECT_EQ(m_icon->popupMenu(), &newMenu);
}

struct MouseCase {
    const char* name;
    std::vector<std::intptr_t> messages;
    bool withMenu;
    bool enabled;
    Log expected;
};

void PrintTo(const MouseCase& c, std::ostream* out) {
    *out << c.name;
}

class TrayMouseTest : public TrayIconTest, public ::testing::WithParamInterface<MouseCase> {};

// Menu and enabled state are set before showing, so showIcon's log clear drops the add and only
// the mouse handling remains.
TEST_P(TrayMouseTest, FiresTheEventsInOrder) {
    const MouseCase& c = GetParam();
    QMenu menu;
    if (c.withMenu)
        m_icon->setPopupMenu(&menu);
    m_icon->setEnabled(c.enabled);
    showIcon();
    for (const std::intptr_t message : c.messages)
        send(message);
    EXPECT_EQ(m_area.log, c.expected);
}

// A left down brings the application to front before MouseUp and Click. A right down brings the
// tray window to front, and the popup opens at the cursor before PopupMenu and MouseUp. A release
// without a press still fires MouseUp but no Click. A disabled icon ignores every message.
const MouseCase kMouseCases[] = {
    {"LeftClick",
     {0x201, 0x202},
     true,
     true,
     {"MouseDown left 640,470", "application to front", "MouseUp left 640,470", "Click"}},
    {"DoubleClick",
     {0x201, 0x202, 0x203, 0x202},
     true,
     true,
     {"MouseDown left 640,470", "application to front", "MouseUp left 640,470", "Click", "DblClick",
      "application to front", "MouseUp left 640,470"}},
    {"RightClickShowsTheMenuBeforeMouseUp",
     {0x204, 0x205},
     true,
     true,
     {"tray window to front", "MouseDown right 640,470", "popup 640,470", "PopupMenu", "application to front",
      "MouseUp right 640,470"}},
    {"RightClickWithoutMenu",
     {0x204, 0x205},
     false,
     true,
     {"tray window to front", "MouseDown right 640,470", "application to front", "MouseUp right 640,470"}},
    {"ReleaseWithoutPress", {0x202}, true, true, {"application to front", "MouseUp left 640,470"}},
    {"DisabledIgnoresEverything", {0x201, 0x202, 0x203, 0x204, 0x205}, true, false, {}},
    {"MovesAndTheMiddleButtonDoNothing", {0x200, 0x207, 0x208, 0x209}, true, true, {}},
};

INSTANTIATE_TEST_SUITE_P(Tray, TrayMouseTest, ::testing::ValuesIn(kMouseCases), tarnwick::testing::CaseName());

// The message goes with one call only: later calls leave it out, so it is not shown again.
TEST_F(TrayIconTest, MessageIsShownOnceAndItsClickIsAnEvent) {
    m_icon->setHint("tip");
    showIcon();
    m_icon->showMessage(QStringLiteral("paused"), QStringLiteral("Baidu asks"));
    m_icon->setHint("tip2");
    send(tray::kMessageClicked);
    m_icon->setEnabled(false);
    send(tray::kMessageClicked);
    EXPECT_EQ(m_area.log, (Log{"modify id=0 flags=23 tip=tip message=paused: Baidu asks",
                               "modify id=0 flags=7 tip=tip2", "MessageClick"}));
    EXPECT_EQ(m_icon->flags(), 7u);
}

// Messages are handled only when their number is the callback message, so numbers 1024 and 0 log
// nothing.
TEST_F(TrayIconTest, OtherWindowMessagesAreNotMouseNotifications) {
    showIcon();
    send(tray::kLeftButtonDown, 1024);
    send(tray::kLeftButtonUp, 0);
    EXPECT_TRUE(m_area.log.empty());
}

// Shift and Control are reported but Meta is dropped, and Alt alone comes through. The pressed
// button travels inside ShiftState.
TEST_F(TrayIconTest, MouseEventsCarryTheModifiersAndTheButton) {
    std::vector<ShiftState> seen;
    m_icon->onMouseDown = [&](QObject*, Qt::MouseButton, ShiftState shift, int, int) { seen.push_back(shift); };
    m_area.modifiers = Qt::ShiftModifier | Qt::ControlModifier | Qt::MetaModifier;
    send(tray::kLeftButtonDown);
    m_area.modifiers = Qt::AltModifier;
    send(tray::kRightButtonDown);
    EXPECT_EQ(seen, (std::vector<ShiftState>{{Qt::ShiftModifier | Qt::ControlModifier, Qt::LeftButton},
                                             {Qt::AltModifier, Qt::RightButton}}));
}

// A menu item that destroys the icon while the popup is open gets the removal, Hide and the area's
// destruction logged. No PopupMenu or MouseUp follows.
TEST_F(TrayIconTest, MenuItemThatDestroysTheIconEndsTheClickQuietly) {
    QMenu menu;
    m_icon->setPopupMenu(&menu);
    showIcon();
    m_area.whilePopupOpen = [this] { m_icon.reset(); };
    send(tray::kRightButtonDown);
    send(tray::kRightButtonUp);
    EXPECT_EQ(m_area.log, (Log{"tray window to front", "MouseDown right 640,470", "popup 640,470",
                               "remove id=0 flags=5 tip=", "Hide", "area destroyed"}));
}

// Each failing call throws a TrayIconError whose text is the object name, a dot and the
// operation's name.
TEST_F(TrayIconTest, FailingAreaCallsRaiseErrorsNamingComponentAndCall) {
    struct Case {
        const char* name;
        std::function<void(TrayIcon&)> act;
        const char* message;
    };
    const Case cases[] = {
        {"show", [](TrayIcon& icon) { icon.setVisible(true); }, "trayIcon.AddToTaskbar failed"},
        {"hint", [](TrayIcon& icon) { icon.setHint("x"); }, "trayIcon.UpDate failed"},
        {"icon", [](TrayIcon& icon) { icon.setIcon(QIcon()); }, "trayIcon.UpDate failed"},
        {"hide", [](TrayIcon& icon) { icon.setVisible(false); }, "trayIcon.DeleteFromTaskbar failed"},
        {"message", [](TrayIcon& icon) { icon.showMessage(QStringLiteral("t"), QStringLiteral("m")); },
         "trayIcon.ShowMessage failed"},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh icon, shown first for hide so that remove is reached.
        auto icon = makeIcon();
        if (std::string(c.name) == "hide")
            icon->setVisible(true);
        // failing is switched off after each case, so the next makeIcon and this icon's
        // destruction go through.
        m_area.failing = true;
        try {
            c.act(*icon);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const TrayIconError& error) {
            EXPECT_STREQ(error.what(), c.message) << c.name;
        }
        m_area.failing = false;
    }
}

// Destruction swallows the area's failure. Nothing escapes the destructor, and not even Hide is
// logged before the area goes.
TEST_F(TrayIconTest, DestroyingWhileTheAreaFailsDoesNotEscape) {
    showIcon();
    m_area.failing = true;
    m_icon.reset();
    EXPECT_EQ(m_area.log, (Log{"area destroyed"}));
}

} // namespace
} // namespace tarnwick::shell
