#include "shell/components/LinkLabel.h"

#include "shell/QtText.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>

namespace tarnwick::shell {

namespace {
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);
const QColor kFuchsia(255, 0, 255);

constexpr int kTextLeft = 3;
constexpr int kTextTop = 1;
constexpr int kExtraWidth = 6;
constexpr int kExtraHeight = 2;
// The size of the toolkit's default drawing font: 8 points at 96 dots per inch.
constexpr int kDrawFontPixels = 11;

// A font that names every attribute itself. A painter fills the attributes a font leaves open
// from the widget's font, which a widget inherits from its parent; a font measured on its own
// fills them from the program's default font instead. With none left open, what is measured is
// what is painted.
QFont complete(const QFont& font) {
    QFont own = font.resolve(QApplication::font());
    own.setResolveMask(QFont::AllPropertiesResolved);
    return own;
}
} // namespace

LinkLabel::LinkLabel(QWidget* parent) : QWidget(parent), m_url(kDefaultUrl), m_caption(kDefaultUrl) {
    resize(100, 10);
    m_drawFont.setPixelSize(kDrawFontPixels);
    m_drawFont.setBold(true);
    m_drawFont.setUnderline(true);
    m_drawFont = complete(m_drawFont);
    m_linkColor = kBlue;
    m_textColor = kBlue;
    setColor(QApplication::palette().color(QPalette::Button));
    setCursor(Qt::PointingHandCursor);
    update();
}

LinkLabel::~LinkLabel() = default;

void LinkLabel::setUrl(const std::string& value) {
    if (value == m_url)
        return;
    m_url = value;
}

void LinkLabel::setCaption(const std::string& value) {
    if (value == m_caption)
        return;
    m_caption = value;
    update();
}

void LinkLabel::setColor(const QColor& value) {
    if (value == m_color)
        return;
    m_color = value;
    update();
}

void LinkLabel::setFontName(const QString& value) {
    if (value == m_fontName)
        return;
    m_fontName = value;
    m_drawFont.setFamily(value);
    update();
}

QSize LinkLabel::captionSize() const {
    const QFontMetrics metrics(m_drawFont, this);
    return {metrics.horizontalAdvance(fromGbk(m_caption)) + kExtraWidth, metrics.height() + kExtraHeight};
}

void LinkLabel::paintEvent(QPaintEvent* event) {
    resize(captionSize());
    QPainter painter(this);
    painter.fillRect(event->rect(), m_color);
    painter.setFont(m_drawFont);
    painter.setPen(m_textColor);
    const QRect textArea(kTextLeft, kTextTop, width() - kTextLeft, height() - kTextTop);
    painter.drawText(textArea, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, fromGbk(m_caption));
}

void LinkLabel::enterEvent(QEnterEvent* event) {
    setTextColor(kRed);
    QWidget::enterEvent(event);
}

void LinkLabel::leaveEvent(QEvent* event) {
    setTextColor(m_linkColor);
    QWidget::leaveEvent(event);
}

void LinkLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        if (m_openUrl)
            m_openUrl(m_url);
        m_linkColor = kFuchsia;
    }
    QWidget::mousePressEvent(event);
}

void LinkLabel::setTextColor(const QColor& color) {
    m_textColor = color;
    update();
}

} // namespace tarnwick::shell
