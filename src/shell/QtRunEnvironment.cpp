#include "shell/QtRunEnvironment.h"

#include <QThread>

#include "harvest/NetworkPresence.h"
#include "shell/browser/BrowserCleaner.h"

namespace tarnwick::shell {

std::string QtRunEnvironment::localAddress() {
    return harvest::localNetworkAddress();
}

void QtRunEnvironment::cleanBrowserData() {
    m_cleaner.clean();
}

void QtRunEnvironment::pause(int milliseconds) {
    QThread::msleep(static_cast<unsigned long>(std::max(milliseconds, 0)));
}

} // namespace tarnwick::shell
