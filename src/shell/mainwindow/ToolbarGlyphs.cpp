#include "shell/mainwindow/ToolbarGlyphs.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace tarnwick::shell {

namespace {

constexpr int kSize = 16;

void drawSearch(QPainter& p) {
    p.setPen(QPen(QColor(0, 70, 160), 2));
    p.drawEllipse(QRectF(2, 2, 8, 8));
    p.setPen(QPen(QColor(120, 70, 20), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10, 10), QPointF(14, 14));
}

void drawStop(QPainter& p) {
    p.setPen(QPen(QColor(120, 0, 0), 1));
    p.setBrush(QColor(220, 30, 30));
    p.drawRoundedRect(QRectF(2.5, 2.5, 11, 11), 2, 2);
}

void drawSave(QPainter& p) {
    p.setPen(QPen(QColor(20, 40, 100), 1));
    p.setBrush(QColor(60, 100, 200));
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(QRectF(3.5, 9.5, 9, 5));
}

void drawProgress(QPainter& p) {
    p.setPen(QPen(QColor(0, 100, 0), 1.5));
    p.setBrush(QColor(200, 240, 200));
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.drawLine(QPointF(8, 8), QPointF(8, 4));
    p.drawLine(QPointF(8, 8), QPointF(11, 10));
}

void drawCreate(QPainter& p) {
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(2.5, 1.5, 9, 13));
    p.setPen(QPen(QColor(0, 140, 0), 2));
    p.drawLine(QPointF(11, 8), QPointF(11, 15));
    p.drawLine(QPointF(7.5, 11.5), QPointF(14.5, 11.5));
}

void drawMerge(QPainter& p) {
    p.setPen(QPen(QColor(90, 60, 0), 1));
    p.setBrush(QColor(250, 220, 120));
    p.drawRect(QRectF(1.5, 1.5, 8, 9));
    p.setBrush(QColor(250, 180, 60));
    p.drawRect(QRectF(6.5, 5.5, 8, 9));
}

void drawHome(QPainter& p) {
    QPainterPath roof;
    roof.moveTo(1, 8);
    roof.lineTo(8, 1.5);
    roof.lineTo(15, 8);
    roof.closeSubpath();
    p.setPen(QPen(QColor(140, 30, 0), 1));
    p.setBrush(QColor(210, 70, 30));
    p.drawPath(roof);
    p.setBrush(QColor(240, 220, 170));
    p.drawRect(QRectF(3.5, 8, 9, 6.5));
}

void drawAbout(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 90, 200));
    p.drawEllipse(QRectF(1, 1, 14, 14));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(7, 3, 2.2, 2.2));
    p.drawRect(QRectF(7, 6.5, 2.2, 6.5));
}

void drawExit(QPainter& p) {
    p.setPen(QPen(QColor(80, 50, 20), 1));
    p.setBrush(QColor(160, 110, 60));
    p.drawRect(QRectF(2.5, 1.5, 7, 13));
    p.setPen(QPen(QColor(200, 0, 0), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8, 8), QPointF(14.5, 8));
    p.drawLine(QPointF(12, 5.5), QPointF(14.5, 8));
    p.drawLine(QPointF(12, 10.5), QPointF(14.5, 8));
}

void draw(QPainter& p, Glyph glyph) {
    switch (glyph) {
    case Glyph::Search:
        return drawSearch(p);
    case Glyph::Stop:
        return drawStop(p);
    case Glyph::Save:
        return drawSave(p);
    case Glyph::Progress:
        return drawProgress(p);
    case Glyph::Create:
        return drawCreate(p);
    case Glyph::Merge:
        return drawMerge(p);
    case Glyph::Home:
        return drawHome(p);
    case Glyph::About:
        return drawAbout(p);
    case Glyph::Exit:
        return drawExit(p);
    }
}

QImage normalImage(Glyph glyph) {
    QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter, glyph);
    return image;
}

// Grey, lighter and half transparent: the look of a disabled button's picture.
QImage disabledImage(const QImage& normal) {
    QImage image = normal.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int grey = 128 + qGray(line[x]) / 2;
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) / 2);
        }
    }
    return image;
}

} // namespace

QIcon toolbarGlyph(Glyph glyph) {
    const QImage normal = normalImage(glyph);
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(normal), QIcon::Normal);
    icon.addPixmap(QPixmap::fromImage(disabledImage(normal)), QIcon::Disabled);
    return icon;
}

} // namespace tarnwick::shell
