#pragma once

#include <QList>
#include <QMargins>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

namespace tarnwick::shell {

// Where the main window stood when it was last closed, and how its panes were divided.
struct WindowPlace {
    QRect frame;           // the window with its frame (title bar and borders), in screen coordinates
    QMargins frameMargins; // the frame around the window's own area
    bool maximized = false;
    QList<int> resultSplit;  // heights of the result list and the pane below it
    QList<int> keywordSplit; // widths of the keyword editor and the browser
};

// A window's frame fitted into a screen's available area: no larger than the area (though not
// smaller than the least frame size), and moved only as far as it must to lie wholly inside it,
// its top left corner (the title bar) first.
QRect fitIntoArea(const QRect& frame, const QRect& area, const QSize& leastFrameSize);

// The window's place kept in an INI file of its own in the data folder. A missing or unreadable
// file, or one without a usable window rectangle, gives none.
std::optional<WindowPlace> loadWindowPlace(const QString& path);
// Writes the file, replacing the old one whole; false when it could not be written.
bool saveWindowPlace(const QString& path, const WindowPlace& place);

inline constexpr const char* kWindowPlaceFileName = "tarnwickwindow.ini";

} // namespace tarnwick::shell
