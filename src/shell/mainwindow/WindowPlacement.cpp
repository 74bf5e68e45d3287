#include "shell/mainwindow/WindowPlacement.h"

#include <QSettings>
#include <algorithm>

namespace tarnwick::shell {

namespace {

// One axis: the length fitted into the area's, then the start moved inside it.
std::pair<int, int> fitSpan(int start, int length, int areaStart, int areaLength, int least) {
    const int fitted = std::max(std::min(length, areaLength), least);
    const int latest = areaStart + std::max(0, areaLength - fitted);
    return {std::clamp(start, areaStart, latest), fitted};
}

QList<int> sizesFrom(const QVariant& value) {
    QList<int> sizes;
    for (const QString& part : value.toStringList()) {
        bool ok = false;
        const int size = part.trimmed().toInt(&ok);
        if (!ok || size < 0) {
            return {};
        }
        sizes << size;
    }
    return sizes;
}

QStringList textOf(const QList<int>& sizes) {
    QStringList parts;
    for (const int size : sizes) {
        parts << QString::number(size);
    }
    return parts;
}

} // namespace

QRect fitIntoArea(const QRect& frame, const QRect& area, const QSize& leastFrameSize) {
    const auto [x, width] = fitSpan(frame.x(), frame.width(), area.x(), area.width(), leastFrameSize.width());
    const auto [y, height] = fitSpan(frame.y(), frame.height(), area.y(), area.height(), leastFrameSize.height());
    return {x, y, width, height};
}

std::optional<WindowPlace> loadWindowPlace(const QString& path) {
    const QSettings file(path, QSettings::IniFormat);
    if (file.status() != QSettings::NoError) {
        return std::nullopt;
    }
    const QRect frame = file.value(QStringLiteral("window/frame")).toRect();
    if (!frame.isValid()) {
        return std::nullopt;
    }
    WindowPlace place;
    place.frame = frame;
    if (const QList<int> margins = sizesFrom(file.value(QStringLiteral("window/frameMargins"))); margins.size() == 4) {
        place.frameMargins = QMargins(margins[0], margins[1], margins[2], margins[3]);
    }
    place.maximized = file.value(QStringLiteral("window/maximized")).toBool();
    place.resultSplit = sizesFrom(file.value(QStringLiteral("panes/resultList")));
    place.keywordSplit = sizesFrom(file.value(QStringLiteral("panes/keywordList")));
    return place;
}

bool saveWindowPlace(const QString& path, const WindowPlace& place) {
    QSettings file(path, QSettings::IniFormat);
    file.clear();
    file.setValue(QStringLiteral("window/frame"), place.frame);
    const QMargins& m = place.frameMargins;
    file.setValue(QStringLiteral("window/frameMargins"), textOf({m.left(), m.top(), m.right(), m.bottom()}));
    file.setValue(QStringLiteral("window/maximized"), place.maximized);
    file.setValue(QStringLiteral("panes/resultList"), textOf(place.resultSplit));
    file.setValue(QStringLiteral("panes/keywordList"), textOf(place.keywordSplit));
    file.sync();
    return file.status() == QSettings::NoError;
}

} // namespace tarnwick::shell
