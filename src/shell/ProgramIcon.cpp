#include "shell/ProgramIcon.h"

#include <QString>

// Q_INIT_RESOURCE declares a function of the global namespace, so it may not be used inside one.
static void registerResources() {
    Q_INIT_RESOURCE(resources);
}

namespace tarnwick::shell {

void initShellResources() {
    static const bool registered = (registerResources(), true);
    (void)registered;
}

QIcon programIcon() {
    initShellResources();
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/tarnwick-%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace tarnwick::shell
