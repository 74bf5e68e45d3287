#include "shell/browser/BrowserProfile.h"

#include <QDir>
#include <QNetworkProxyFactory>
#include <QWebEngineProfile>

namespace tarnwick::shell {

namespace {

QString webEngineFolder(const QString& dataFolder) {
    return QDir(dataFolder).filePath(QStringLiteral("webengine"));
}

} // namespace

QString browserCacheFolder(const QString& dataFolder) {
    return QDir(webEngineFolder(dataFolder)).filePath(QStringLiteral("cache"));
}

QWebEngineProfile* createBrowserProfile(const QString& dataFolder, QObject* parent) {
    // With the system configuration on, the browser takes its proxies the way Chromium does on
    // Linux: from http_proxy, https_proxy, all_proxy and no_proxy (or the desktop's settings).
    QNetworkProxyFactory::setUseSystemConfiguration(true);
    auto* profile = new QWebEngineProfile(QStringLiteral("tarnwick"), parent);
    profile->setPersistentStoragePath(QDir(webEngineFolder(dataFolder)).filePath(QStringLiteral("storage")));
    profile->setCachePath(browserCacheFolder(dataFolder));
    profile->setHttpCacheType(QWebEngineProfile::NoCache);
    return profile;
}

} // namespace tarnwick::shell
