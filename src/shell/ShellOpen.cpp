#include "shell/ShellOpen.h"

#include "shell/QtText.h"

#include <QDesktopServices>
#include <QUrl>

namespace tarnwick::shell {

void openWithDesktop(const std::string& address) {
    (void)QDesktopServices::openUrl(QUrl(fromGbk(address)));
}

} // namespace tarnwick::shell
