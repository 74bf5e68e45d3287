#pragma once

#include <QString>

class QObject;
class QWebEngineProfile;

namespace tarnwick::shell {

// The browser profile every page of the program loads in: history, visited links, cookies and
// the HTTP cache kept on disk under <dataFolder>/webengine, so the cleaner has something to clean
// and a restarted program finds them again. Only one profile may use a folder at a time. Pages
// reach the web through the proxies the environment names (http_proxy, https_proxy, no_proxy).
QWebEngineProfile* createBrowserProfile(const QString& dataFolder, QObject* parent);

// The disk cache folder of a profile made by createBrowserProfile.
QString browserCacheFolder(const QString& dataFolder);

} // namespace tarnwick::shell
