/*
 * Checks the about box: its fixed size and window flags, the place and size of each picture,
 * label, link and button, the links' captions and targets, and how it closes. Most tests use the
 * fixture's box and read its widgets through accessors. Tests that depend on painting or screen
 * placement show the box and wait until it is exposed. One test builds its own box under the
 * program's window font and restores the earlier font afterwards. The file ends with checks of the
 * main window caption and the icon's sizes.
 */
#include "shell/AboutBox.h"
#include "shell/ProgramIcon.h"
#include "shell/ProgramInfo.h"
#include "shell/QtText.h"
#include "shell/Startup.h"
#include "shell/components/LinkLabel.h"
#include "support/PaintedInk.h"
#include "text/Gbk.h"

#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace tarnwick::shell {
namespace {

// A new box is built for each TEST_F, and it stays hidden until a test shows or opens it.
class AboutBoxTest : public ::testing::Test {
protected:
    AboutBox m_box;
};

TEST_F(AboutBoxTest, IsAFixedAlwaysOnTopBoxWithOnlyACloseButton) {
    EXPECT_EQ(m_box.windowTitle(), QString::fromUtf8("关于本软件"));
    EXPECT_EQ(m_box.size(), QSize(272, 190));
    // Equal minimum and maximum sizes keep the box from being resized.
    EXPECT_EQ(m_box.minimumSize(), m_box.maximumSize());
    const Qt::WindowFlags flags = m_box.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(m_box.windowIcon().isNull());
    EXPECT_EQ(m_box.panel()->geometry(), QRect(0, 0, 272, 190));
}

TEST_F(AboutBoxTest, ShowsBothPicturesAtTheirPlacesAndSizes) {
    ASSERT_FALSE(m_box.iconPicture()->pixmap().isNull());
    EXPECT_EQ(m_box.iconPicture()->geometry(), QRect(20, 8, 66, 46));
    ASSERT_FALSE(m_box.bannerPicture()->pixmap().isNull());
    EXPECT_EQ(m_box.bannerPicture()->geometry(), QRect(20, 64, 188, 18));
}

TEST_F(AboutBoxTest, NamesTheProductInBoldBlueSongOrItsStandIn) {
    EXPECT_EQ(m_box.productName()->text(), QString::fromUtf8("『Tarnwick』 V2.5"));
    EXPECT_EQ(m_box.productName()->pos(), QPoint(104, 16));
    // The label is sized to its size hint, so its width follows its text and font.
    EXPECT_EQ(m_box.productName()->size(), m_box.productName()->sizeHint());
    EXPECT_TRUE(m_box.productName()->font().bold());
    EXPECT_EQ(m_box.productName()->font().pointSize(), 9);
    EXPECT_EQ(m_box.productName()->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    // QFontInfo gives the family actually resolved for the font, not the one requested, so this
    // checks what the font lookup yields.
    EXPECT_EQ(QFontInfo(m_box.productName()->font()).family(), QStringLiteral("WenQuanYi Zen Hei"));
}

TEST_F(AboutBoxTest, LinksShowTheMakersAddresses) {
    struct Row {
        const char* name;
        LinkLabel* link;
        QPoint at;
        std::string caption;
        std::string target;
    };
    // For the maker's site, the caption and the target differ only in letter case; the link opens
    // the lower-case form.
    const Row rows[] = {
        {"maker's site",
         m_box.link(AboutBox::Link::MakerSite),
         {16, 88},
         "http://www.Tarnwick.example",
         "http://www.tarnwick.example"},
        {"home page", m_box.link(AboutBox::Link::HomePage), {16, 108}, program::kHomePage, program::kSecondSite},
        {"support",
         m_box.link(AboutBox::Link::Support),
         {16, 130},
         program::kSupportContactLine,
         "mailto:support@tarnwick.example"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.link->pos(), row.at) << row.name;
        EXPECT_EQ(row.link->caption(), row.caption) << row.name;
        EXPECT_EQ(row.link->url(), row.target) << row.name;
        EXPECT_EQ(row.link->color(), m_box.palette().color(QPalette::Button)) << row.name;
    }
    // kSupportContactLine holds GBK bytes, so it is turned back into UTF-8 before comparing.
    EXPECT_EQ(gbk::toUtf8(program::kSupportContactLine), "QQ:80012345 电话:010-55550123");
}

// The program's window font in force for one test, as the program starts with it.
class WindowFontInForce {
public:
    // applyWindowFont changes the font of the whole application; the destructor puts the earlier
    // font back so later tests in the same process see the usual font.
    WindowFontInForce() { applyWindowFont(); }
    ~WindowFontInForce() { QApplication::setFont(m_before); }

private:
    // m_before is set before the constructor body runs, so it holds the font from before
    // applyWindowFont.
    QFont m_before = QApplication::font();
};

// The box has a font of its own, wider than the program's. Each link paints its whole caption in
// its own font: the text as painted (its underline) starts 3 pixels in and ends 3 pixels before
// the link's right edge.
TEST(AboutBoxLinks, ShowTheirWholeCaptions) {
    const WindowFontInForce windowFont;
    AboutBox box;
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    for (LinkLabel* link :
         {box.link(AboutBox::Link::MakerSite), box.link(AboutBox::Link::HomePage), box.link(AboutBox::Link::Support)}) {
        const std::string caption = gbk::toUtf8(link->caption());
        // The link may take its caption size only after layout, so qWaitFor polls until the sizes
        // match or time runs out.
        ASSERT_TRUE(QTest::qWaitFor([link] { return link->size() == link->captionSize(); })) << caption;
        // inkColumns gives the first and last columns painted in the link's colour. With a width
        // of 100, a last column of 96 gives 100-1-96 = 3, and 95 or 97 still pass within the
        // tolerance of 1.
        const auto [first, last] = testing::inkColumns(*link, link->color());
        EXPECT_EQ(first, 3) << caption;
        EXPECT_NEAR(link->width() - 1 - last, 3, 1)
            << caption << ": painted text ends at column " << last << " of " << link->width();
        // The link must still fit inside the panel's contents rectangle.
        EXPECT_LE(link->geometry().right(), box.panel()->contentsRect().right()) << caption;
    }
}

TEST_F(AboutBoxTest, OkButtonIsTheDefaultButton) {
    EXPECT_EQ(m_box.okButton()->text(), QString::fromUtf8("确 定"));
    EXPECT_EQ(m_box.okButton()->geometry(), QRect(207, 156, 50, 25));
    EXPECT_TRUE(m_box.okButton()->isDefault());
}

TEST_F(AboutBoxTest, ClosesWithOkByEnterOrByTheButton) {
    for (const bool byEnter : {true, false}) {
        m_box.open();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_box));
        // The result is reset to Rejected each round, so Accepted can only come from this close.
        m_box.setResult(QDialog::Rejected);
        if (byEnter)
            QTest::keyClick(&m_box, Qt::Key_Return);
        else
            QTest::mouseClick(m_box.okButton(), Qt::LeftButton);
        EXPECT_FALSE(m_box.isVisible()) << byEnter;
        EXPECT_EQ(m_box.result(), QDialog::Accepted) << byEnter;
    }
}

TEST_F(AboutBoxTest, OpensCentredOnTheScreen) {
    m_box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_box));
    // Allows up to 2 pixels of Manhattan distance between the two centres, for integer rounding
    // when centring.
    const QPoint offset = m_box.geometry().center() - m_box.screen()->availableGeometry().center();
    EXPECT_LE(offset.manhattanLength(), 2);
}

TEST_F(AboutBoxTest, SupportLinkHandsTheMailAddressToTheDesktop) {
    std::vector<std::string> opened;
    // The opener is replaced, so the address is recorded and not handed to the desktop.
    m_box.link(AboutBox::Link::Support)->setUrlOpener([&](const std::string& address) { opened.push_back(address); });
    m_box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_box));
    // The press lands at (5, 5), inside the link; a press alone, with no release, is expected to
    // open the address.
    QTest::mousePress(m_box.link(AboutBox::Link::Support), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(opened, (std::vector<std::string>{"mailto:support@tarnwick.example"}));
}

} // namespace
} // namespace tarnwick::shell

namespace tarnwick::shell {
namespace {

TEST(ProgramInfo, MainWindowCaptionNamesHomePageAndTelephone) {
    EXPECT_EQ(gbk::toUtf8(program::mainWindowCaption()),
              "『Tarnwick』 V2.5  —主页: http://soft.tarnwick.example 电话: 010-55550123");
    EXPECT_EQ(gbk::toUtf8(program::kTitle), "『Tarnwick』 V2.5");
}

TEST(ProgramIcon, OffersEverySizeTheDesktopAsksFor) {
    const QList<QSize> sizes = programIcon().availableSizes();
    // Each of the square sizes from 16 to 256 must be among the icon's available sizes.
    for (const int size : {16, 32, 48, 64, 128, 256})
        EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
    EXPECT_EQ(programIcon().pixmap(32).size(), QSize(32, 32));
}

} // namespace
} // namespace tarnwick::shell
