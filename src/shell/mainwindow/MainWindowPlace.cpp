// The main window's place on the screen and the division of its panes, kept between sessions.
#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>
#include <QSplitter>
#include <QStyle>
#include <QTimer>

#include "harvest/Checkpoint.h"
#include "shell/mainwindow/MainWindow.h"
#include "shell/mainwindow/WindowPlacement.h"

namespace tarnwick::shell {

namespace {

// The frame a desktop puts around a window that has none yet: at least a title bar.
QMargins estimatedFrame(const QWidget& window, const QMargins& known) {
    if (!known.isNull()) {
        return known;
    }
    return {0, window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window), 0, 0};
}

// The frame the desktop has put around the window (none yet before it is shown).
QMargins frameAround(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect inside = window.geometry();
    return {inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
            frame.bottom() - inside.bottom()};
}

} // namespace

QString MainWindow::placeFilePath() const {
    return QString::fromStdString(harvest::pathInFolder(m_dataFolder, kWindowPlaceFileName));
}

// The last session's place, fitted into the screen it is on now (which may be smaller, or gone);
// the first time, the centre of the screen.
void MainWindow::restorePlace() {
    const std::optional<WindowPlace> saved = loadWindowPlace(placeFilePath());
    m_firstPlace = !saved;
    if (!saved) {
        centreOnScreen();
        return;
    }
    const WindowPlace& place = *saved;
    if (place.resultSplit.size() == 2) {
        m_resultSplitter->setSizes(place.resultSplit);
    }
    if (place.keywordSplit.size() == 2) {
        m_keywordSplitter->setSizes(place.keywordSplit);
    }
    resize(place.frame.size().shrunkBy(place.frameMargins));
    move(place.frame.topLeft());
    fitIntoScreen(estimatedFrame(*this, place.frameMargins));
    if (place.maximized) {
        setWindowState(windowState() | Qt::WindowMaximized);
    }
}

// The window opens centred on the screen. It is placed there before anything is loaded, so that a
// box shown while it is created (a damaged checkpoint) stands where the window is going to open,
// not in the screen's corner. Its title bar stays on the screen where the screen is small.
void MainWindow::centreOnScreen() {
    centreOnScreen(estimatedFrame(*this, {}));
}

void MainWindow::centreOnScreen(const QMargins& frameMargins) {
    resize(size().expandedTo(minimumSizeHint()));
    if (const QScreen* display = screen()) {
        move(display->availableGeometry().center() - rect().center());
    }
    fitIntoScreen(frameMargins);
    m_centredSize = size();
}

void MainWindow::fitIntoScreen(const QMargins& frameMargins) {
    const QRect frame = QRect(pos(), size().grownBy(frameMargins));
    const QScreen* display = QGuiApplication::screenAt(frame.center());
    if (display == nullptr) {
        display = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    }
    if (display == nullptr) {
        return;
    }
    const QSize least = minimumSizeHint().expandedTo(minimumSize()).grownBy(frameMargins);
    const QRect fitted = fitIntoArea(frame, display->availableGeometry(), least);
    resize(fitted.size().shrunkBy(frameMargins));
    move(fitted.topLeft());
}

// Once the desktop has framed the window, the frame itself must fit (and, the first time, stay
// centred where the window's least size has grown with its fonts meanwhile).
void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (m_placeFitted) {
        return;
    }
    m_placeFitted = true;
    QTimer::singleShot(0, this, [this] {
        if (isMaximized() || isMinimized()) {
            return;
        }
        const QMargins frame = estimatedFrame(*this, frameAround(*this));
        if (m_firstPlace && size() != m_centredSize) {
            centreOnScreen(frame);
        } else {
            fitIntoScreen(frame);
        }
    });
}

// Kept only for a window that was shown: one never shown has no place of its own.
void MainWindow::savePlace() {
    if (!m_placeFitted) {
        return;
    }
    WindowPlace place;
    place.frameMargins = frameAround(*this);
    place.maximized = isMaximized();
    place.frame = place.maximized ? normalGeometry().marginsAdded(place.frameMargins) : frameGeometry();
    place.resultSplit = m_resultSplitter->sizes();
    place.keywordSplit = m_keywordSplitter->sizes();
    saveWindowPlace(placeFilePath(), place);
}

} // namespace tarnwick::shell
