#pragma once

#include "shell/ShellOpen.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>
#include <string>

namespace tarnwick::shell {

// A one-line link label without a frame of its own, painted onto its parent's area. A press of
// the left button hands its address (url()) to the desktop and marks the link visited for the control's life.
// Text colour: blue, red while the mouse is over it, fuchsia once visited. The control takes its
// size from its caption and its drawing font each time it paints, whatever size it was given. It
// measures and paints only with its own drawing font; neither its own nor its parent's font
// reaches it.
class LinkLabel : public QWidget {
    Q_OBJECT

public:
    static constexpr const char* kDefaultUrl = "http://www.cwsoft.example/";

    explicit LinkLabel(QWidget* parent = nullptr);
    ~LinkLabel() override;

    const std::string& url() const { return m_url; }         // GBK
    const std::string& caption() const { return m_caption; } // GBK
    QColor color() const { return m_color; }
    const QString& fontName() const { return m_fontName; }
    // The text colour while the mouse is away: blue, fuchsia once visited.
    QColor linkColor() const { return m_linkColor; }

    // Each setter does nothing when the value is the stored one. A new address is only stored; the
    // others repaint (and a new caption thereby resizes the control).
    void setUrl(const std::string& value);
    void setCaption(const std::string& value);
    void setColor(const QColor& value);
    void setFontName(const QString& value);

    void setUrlOpener(UrlOpener opener) { m_openUrl = std::move(opener); }

    // The size painting gives the control: the caption's extent in the drawing font plus margins.
    QSize captionSize() const;
    QSize sizeHint() const override { return captionSize(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void setTextColor(const QColor& color);

    QColor m_linkColor;
    std::string m_url;
    std::string m_caption;
    QColor m_color;
    QString m_fontName;
    QFont m_drawFont;
    QColor m_textColor;
    UrlOpener m_openUrl = openWithDesktop;
};

} // namespace tarnwick::shell
