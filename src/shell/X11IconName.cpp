#include "shell/X11IconName.h"

#include <QByteArray>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

// Xlib last: its macros (None, Bool, Status) would clash with Qt's names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace tarnwick::shell {

namespace {

// WM_ICON_NAME as ICCCM wants its text (Latin-1, or compound text for the Chinese brackets), the
// way Qt writes WM_NAME.
void writeIconName(QWidget& window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->display() == nullptr || !window.testAttribute(Qt::WA_WState_Created)) {
        return;
    }
    Display* display = x11->display();
    QByteArray name = window.windowIconText().toUtf8();
    char* texts[] = {name.data()};
    XTextProperty property{};
    if (Xutf8TextListToTextProperty(display, texts, 1, XStdICCTextStyle, &property) < 0) {
        return; // no memory, or a locale Xlib cannot convert from
    }
    XSetWMIconName(display, static_cast<Window>(window.winId()), &property);
    XFree(property.value);
    XFlush(display);
}

class IconNameMirror : public QObject {
public:
    explicit IconNameMirror(QWidget& window) : QObject(&window) { window.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::WinIdChange: // a window gets a new native window when it first holds the browser's view
        case QEvent::IconTextChange:
            writeIconName(*static_cast<QWidget*>(watched));
            break;
        default:
            break;
        }
        return false;
    }
};

} // namespace

void mirrorIconNameToX11(QWidget& window) {
    new IconNameMirror(window);
    writeIconName(window);
}

} // namespace tarnwick::shell
