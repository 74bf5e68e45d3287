/*
 * Drives a LinkLabel on a shown window and reads its state back from the painted pixels. The
 * colour of the text tells normal, hovered and visited apart, and the control's size is compared
 * with its caption as measured in an 11-pixel bold underlined font. The fixture records every
 * address the label asks to open instead of opening it, so press handling is checked without a
 * browser. settled() waits for a paint to resize the control to captionSize(), and every test that
 * measures calls it first. A parameterised suite changes the parent's font one attribute at a time
 * to check that the caption is painted in the font it was measured in.
 */
#include "shell/components/LinkLabel.h"
#include "support/CaseName.h"
#include "support/PaintedInk.h"

#include <QApplication>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QImage>
#include <QPalette>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace tarnwick::shell {
namespace {

// The three text colours the hover test expects: blue for a normal link, red under the mouse,
// fuchsia once visited.
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);
const QColor kFuchsia(255, 0, 255);

// Grabs the control into an image and scans every pixel for an exact match. A single pixel of the
// colour is enough, and an empty grab gives false.
bool shows(LinkLabel& link, const QColor& color) {
    const QImage image = link.grab().toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == color)
                return true;
    return false;
}

// The colour the text is drawn in, read from the painted control.
QColor textColor(LinkLabel& link) {
    // Checks in a fixed order and returns the first colour found. When none of the three appears
    // it returns an invalid QColor, which matches none of the expectations.
    for (const QColor& color : {kBlue, kRed, kFuchsia})
        if (shows(link, color))
            return color;
    return {};
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    // Watches the widget's events without consuming them, because eventFilter returns false, so
    // the widget still paints. The test resets count itself between cases.
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

// A shown link on a window, its opened addresses recorded.
class LinkLabelTest : public ::testing::Test {
protected:
    // Shows the window and waits until it is exposed, so grab() and paint events work from a
    // test's first line. A window that never appears records a failure.
    LinkLabelTest() {
        m_window.resize(300, 100);
        m_link->move(16, 88 - 80);
        // Records each address instead of opening it; a test may replace the opener.
        m_link->setUrlOpener([this](const std::string& address) { m_opened.push_back(address); });
        m_window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    }

    // Sends enter and leave straight to the link rather than moving the real pointer, so hover
    // state does not depend on where the cursor happens to be.
    void enter() {
        QEnterEvent event(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QApplication::sendEvent(m_link, &event);
    }
    void leave() {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(m_link, &event);
    }
    // Waits with QTest's default timeout until the control's size equals the size it measured for
    // its caption, and returns false if that never happens.
    bool settled() {
        return QTest::qWaitFor([this] { return m_link->size() == m_link->captionSize(); });
    }

    QWidget m_window;
    // m_window is its Qt parent, so the window deletes it and the fixture never does.
    LinkLabel* m_link = new LinkLabel(&m_window);
    std::vector<std::string> m_opened;
};

// The state before any setter: the caption follows the address, no font name is set, the text is
// blue, and the label's own colour (the palette's Button colour) is painted too.
TEST_F(LinkLabelTest, StartsAsABlueLinkToItsAuthor) {
    EXPECT_EQ(m_link->url(), "http://www.cwsoft.example/");
    EXPECT_EQ(m_link->caption(), m_link->url());
    EXPECT_EQ(m_link->color(), QApplication::palette().color(QPalette::Button));
    EXPECT_EQ(m_link->linkColor(), kBlue);
    EXPECT_EQ(m_link->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(m_link->fontName().isEmpty());
    EXPECT_EQ(textColor(*m_link), kBlue);
    EXPECT_TRUE(shows(*m_link, m_link->color()));
}

TEST_F(LinkLabelTest, PaintingSizesTheControlToItsCaption) {
    ASSERT_TRUE(settled());
    // Expected size: the caption's advance in this font plus 6 for the 3-pixel margins on each
    // side, by the font's height plus 2.
    QFont font = m_link->font();
    font.setPixelSize(11);
    font.setBold(true);
    font.setUnderline(true);
    const QFontMetrics metrics(font);
    const QString caption = QStringLiteral("http://www.cwsoft.example/");
    EXPECT_EQ(m_link->size(), QSize(metrics.horizontalAdvance(caption) + 6, metrics.height() + 2));

    // A longer caption must widen the control after the next paint while the height stays, since
    // the height depends only on the font.
    const int shortWidth = m_link->width();
    m_link->setCaption(m_link->caption() + " and a longer caption");
    ASSERT_TRUE(settled());
    EXPECT_GT(m_link->width(), shortWidth);
    EXPECT_EQ(m_link->height(), metrics.height() + 2);
}

// A parent font that differs from the program's default font in one attribute.
struct ParentFont {
    const char* name;
    std::function<void(QFont&)> change;
};

void PrintTo(const ParentFont& font, std::ostream* out) {
    *out << font.name;
}

// Reuses the shown-window fixture with one ParentFont per instance.
class LinkLabelParentFontTest : public LinkLabelTest, public ::testing::WithParamInterface<ParentFont> {};

// The underline runs under the whole caption as painted, from the left margin of 3 pixels; the
// control must end 3 pixels after it. A caption painted in a font other than the measured one
// is cut off at the right edge, or leaves a gap there.
TEST_P(LinkLabelParentFontTest, PaintsItsCaptionInTheWidthItMeasured) {
    // The caption has spaces, digits and lowercase letters, so each of the four font changes would
    // alter its width if the label followed the parent's font.
    m_link->setCaption("QQ:80012345 tel:010-55550123");
    ASSERT_TRUE(settled());
    const QSize measured = m_link->size();

    // Only the parent's font changes. update() forces a repaint, so any remeasuring would show up
    // in the size.
    QFont parentFont = m_window.font();
    GetParam().change(parentFont);
    m_window.setFont(parentFont);
    m_link->update();
    ASSERT_TRUE(settled());

    // With width W, the ink must begin at column 3 and end at W-1-3, give or take one column.
    EXPECT_EQ(m_link->size(), measured);
    const auto [first, last] = testing::inkColumns(*m_link, m_link->color());
    EXPECT_EQ(first, 3);
    EXPECT_NEAR(m_link->width() - 1 - last, 3, 1)
        << "painted text ends at column " << last << " of " << m_link->width();
}

INSTANTIATE_TEST_SUITE_P(
    Fonts, LinkLabelParentFontTest,
    ::testing::Values(ParentFont{"MonospacedFamily", [](QFont& f) { f.setFamily(QStringLiteral("monospace")); }},
                      ParentFont{"WideLetterSpacing", [](QFont& f) { f.setLetterSpacing(QFont::AbsoluteSpacing, 4); }},
                      ParentFont{"WideWordSpacing", [](QFont& f) { f.setWordSpacing(12); }},
                      ParentFont{"Capitals", [](QFont& f) { f.setCapitalization(QFont::AllUppercase); }}),
    testing::CaseName());

// A size set from outside, as a stored property would be, is replaced by the caption's size at the
// next paint. settled() fails here if the stored size sticks.
TEST_F(LinkLabelTest, StoredSizeGivesWayToTheCaptionWhenPainted) {
    m_link->resize(181, 15);
    ASSERT_TRUE(settled());
}

// The hover colour wins while the mouse is inside. A press marks the link visited, but fuchsia
// shows only after the mouse leaves, and hovering later turns it red again.
TEST_F(LinkLabelTest, HoverIsRedAndAVisitedLinkTurnsFuchsiaOnlyWhenTheMouseLeaves) {
    enter();
    EXPECT_EQ(textColor(*m_link), kRed);
    leave();
    EXPECT_EQ(textColor(*m_link), kBlue);

    enter();
    QTest::mousePress(m_link, Qt::LeftButton, {}, QPoint(4, 4));
    QTest::mouseRelease(m_link, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_EQ(textColor(*m_link), kRed);
    leave();
    EXPECT_EQ(textColor(*m_link), kFuchsia);
    enter();
    EXPECT_EQ(textColor(*m_link), kRed);
    leave();
    EXPECT_EQ(textColor(*m_link), kFuchsia);
}

// Right and middle presses neither open the address nor mark the link visited. The left press
// opens on press, not on release, so the release adds no second entry.
TEST_F(LinkLabelTest, OnlyTheLeftPressOpensTheAddress) {
    m_link->setUrl("mailto:support@tarnwick.example");
    QTest::mousePress(m_link, Qt::RightButton, {}, QPoint(4, 4));
    QTest::mousePress(m_link, Qt::MiddleButton, {}, QPoint(4, 4));
    EXPECT_TRUE(m_opened.empty());
    EXPECT_EQ(m_link->linkColor(), kBlue);

    QTest::mousePress(m_link, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_EQ(m_opened, (std::vector<std::string>{"mailto:support@tarnwick.example"}));
    EXPECT_EQ(m_link->linkColor(), kFuchsia);
    QTest::mouseRelease(m_link, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_EQ(m_opened.size(), 1u);
}

// Visited marking does not depend on the opener doing anything; an empty address still turns
// fuchsia.
TEST_F(LinkLabelTest, AnUnopenableAddressStillMarksTheLinkVisited) {
    m_link->setUrl("");
    m_link->setUrlOpener([](const std::string&) { /* nothing can open it */ });
    QTest::mousePress(m_link, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_EQ(m_link->linkColor(), kFuchsia);
}

// A new URL is not part of what is painted, so it must not repaint. Caption, colour and font name
// repaint only when the value changes. The cases run in array order, and "same font name" relies
// on the case before it having set that name.
TEST_F(LinkLabelTest, SettersRepaintOnlyForNewVisibleValues) {
    PaintCounter paints(*m_link);
    struct Case {
        const char* name;
        std::function<void()> set;
        bool repaints;
    };
    const Case cases[] = {
        {"same URL", [this] { m_link->setUrl(m_link->url()); }, false},
        {"new URL", [this] { m_link->setUrl("http://other.example/"); }, false},
        {"same caption", [this] { m_link->setCaption(m_link->caption()); }, false},
        {"same colour", [this] { m_link->setColor(m_link->color()); }, false},
        {"new caption", [this] { m_link->setCaption("http://other.example/"); }, true},
        {"new colour", [this] { m_link->setColor(Qt::white); }, true},
        {"new font name", [this] { m_link->setFontName(QStringLiteral("WenQuanYi Zen Hei")); }, true},
        {"same font name", [this] { m_link->setFontName(QStringLiteral("WenQuanYi Zen Hei")); }, false},
    };
    for (const Case& c : cases) {
        // Let the repaint that follows a resize by painting run out first.
        for (int before = -1; before != paints.count;) {
            before = paints.count;
            QCoreApplication::processEvents();
        }
        paints.count = 0;
        c.set();
        QCoreApplication::processEvents();
        EXPECT_EQ(paints.count > 0, c.repaints) << c.name;
    }
    // The setters kept their last values, and white is now painted where the label's colour was.
    EXPECT_EQ(m_link->url(), "http://other.example/");
    EXPECT_EQ(m_link->color(), QColor(Qt::white));
    EXPECT_TRUE(shows(*m_link, QColor(Qt::white)));
}

} // namespace
} // namespace tarnwick::shell
