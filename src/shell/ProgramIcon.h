#pragma once

#include <QIcon>

namespace tarnwick::shell {

// The program's icon at 16, 32, 48, 64, 128 and 256 pixels, for windows and the tray.
QIcon programIcon();

// Makes the pictures built into the shell library (":/icons/...", ":/about/...") readable. The
// library is static, so its resources are registered explicitly; calling it again is harmless.
void initShellResources();

} // namespace tarnwick::shell
