#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>
#include <algorithm>
#include <utility>

namespace tarnwick::testing {

// The first and last column of a widget, as it paints itself, that hold anything other than the
// background colour: the horizontal extent of what it drew. For the Qt tests.
inline std::pair<int, int> inkColumns(QWidget& widget, const QColor& background) {
    const QImage image = widget.grab().toImage();
    int first = image.width();
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) != background) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    return {first, last};
}

} // namespace tarnwick::testing
