// Draws the program icon and the two about box pictures into the resources folder given as the
// only argument. Run by the "artwork" build target; its output is committed.
#include "JpegWriter.h"
#include "text/TextFile.h"

#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <cstdio>

namespace tarnwick::artwork {
namespace {

const QColor kButtonFace(240, 240, 240);

// The icon in a 64-unit square: an envelope under a magnifying glass on a blue tile.
void drawIcon(QPainter& painter, int size) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 64.0, size / 64.0);

    QLinearGradient tile(0, 0, 0, 64);
    tile.setColorAt(0, QColor(40, 120, 220));
    tile.setColorAt(1, QColor(12, 60, 150));
    painter.setPen(Qt::NoPen);
    painter.setBrush(tile);
    painter.drawRoundedRect(QRectF(1, 1, 62, 62), 12, 12);

    painter.setPen(QPen(QColor(12, 50, 120), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::white);
    const QRectF envelope(7, 24, 38, 27);
    painter.drawRect(envelope);
    painter.drawPolyline(QPolygonF{envelope.topLeft(), QPointF(26, 40), envelope.topRight()});

    const QColor gold(255, 196, 40);
    painter.setPen(QPen(gold, 9, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(50, 30), QPointF(57, 37));
    painter.setPen(QPen(gold, 5));
    painter.setBrush(QColor(255, 255, 255, 110));
    painter.drawEllipse(QPointF(41, 21), 12, 12);
    painter.restore();
}

QImage iconImage(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    drawIcon(painter, size);
    return image;
}

// The about box's program picture: the icon on the dialog's colour, room for a frame around it.
QImage programPicture() {
    QImage image(66, 46, QImage::Format_RGB32);
    image.fill(kButtonFace);
    QPainter painter(&image);
    painter.translate(12, 2);
    drawIcon(painter, 42);
    return image;
}

// The about box's banner: the program's name on a blue band.
QImage bannerPicture() {
    QImage image(188, 18, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient band(0, 0, 188, 0);
    band.setColorAt(0, QColor(12, 60, 150));
    band.setColorAt(1, QColor(140, 185, 245));
    painter.fillRect(image.rect(), band);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.drawText(image.rect().adjusted(6, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Tarnwick  V2.5"));
    return image;
}

std::string pngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

void write(const QString& path, const std::string& bytes) {
    textfile::writeAtomically(path.toStdString(), bytes);
    std::printf("wrote %s\n", path.toUtf8().constData());
}

} // namespace
} // namespace tarnwick::artwork

int main(int argc, char** argv) {
    using namespace tarnwick::artwork;
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s RESOURCES-FOLDER\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    out.mkpath(QStringLiteral("icons"));
    out.mkpath(QStringLiteral("about"));
    for (const int size : {16, 32, 48, 64, 128, 256})
        write(out.filePath(QStringLiteral("icons/tarnwick-%1.png").arg(size)), pngBytes(iconImage(size)));
    write(out.filePath(QStringLiteral("about/program-icon.jpg")), compressJpeg(programPicture(), 92));
    write(out.filePath(QStringLiteral("about/banner.jpg")), compressJpeg(bannerPicture(), 92));
    return 0;
}
