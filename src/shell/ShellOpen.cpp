#include "shell/ShellOpen.h"

#include "shell/QtText.h"

#include <QDesktopServices>
#include <QUrl>

namespace tarnwick::shell {

void openWithDesktop(const std::string& address) {
    (void)openAddressWithDesktop(fromGbk(address));
}

bool openAddressWithDesktop(const QString& address) {
    return QDesktopServices::openUrl(QUrl(address));
}

} // namespace tarnwick::shell
