#pragma once

class QWidget;

namespace tarnwick::shell {

// X11 keeps a window's icon name (what task bars and icons show of it) in two properties: the
// newer _NET_WM_ICON_NAME, which Qt sets from windowIconText, and ICCCM's WM_ICON_NAME, which Qt
// leaves unset and which older window managers and task bars read. From now on, this writes the
// window's windowIconText into WM_ICON_NAME too, each time the window is shown, gets a new native
// window or the text changes.
// Without an X11 display (another platform, the offscreen one) it does nothing.
void mirrorIconNameToX11(QWidget& window);

} // namespace tarnwick::shell
