#include "shell/browser/BrowserProfile.h"

#include <QDir>
#include <QEventLoop>
#include <QNetworkProxyFactory>
#include <QTimer>
#include <QWebEngineProfile>

namespace tarnwick::shell {

namespace {

QString webEngineFolder(const QString& dataFolder) {
    return QDir(dataFolder).filePath(QStringLiteral("webengine"));
}

// Each storage setting above makes WebEngine rebuild the profile's network connections, and it
// does so a little later, from the event loop: a navigation started before that (a run's first
// page, right after start-up on the command line) is stranded for good. So the rebuild is given
// its moment now, while nothing is loading.
constexpr int kNetworkSettleMs = 500;

void settleNetworkContext() {
    QEventLoop loop;
    QTimer::singleShot(kNetworkSettleMs, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

QWebEngineProfile* createBrowserProfile(const QString& dataFolder, QObject* parent) {
    // With the system configuration on, the browser takes its proxies the way Chromium does on
    // Linux: from http_proxy, https_proxy, all_proxy and no_proxy (or the desktop's settings).
    QNetworkProxyFactory::setUseSystemConfiguration(true);
    auto* profile = new QWebEngineProfile(QStringLiteral("tarnwick"), parent);
    profile->setPersistentStoragePath(QDir(webEngineFolder(dataFolder)).filePath(QStringLiteral("storage")));
    profile->setCachePath(QDir(webEngineFolder(dataFolder)).filePath(QStringLiteral("cache")));
    profile->setHttpCacheType(QWebEngineProfile::NoCache);
    settleNetworkContext();
    return profile;
}

} // namespace tarnwick::shell
