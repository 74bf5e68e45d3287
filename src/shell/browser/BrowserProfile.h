#pragma once

#include <QString>

class QObject;
class QWebEngineProfile;

namespace tarnwick::shell {

// The browser profile every page of the program loads in: history, visited links and cookies kept
// on disk under <dataFolder>/webengine, so a restarted program finds them again. It keeps no HTTP
// cache: every page is fetched afresh, and there is no cache a run would have to empty (emptying
// one strands the navigation that follows, see BrowserCleaner). Only one profile may use a folder
// at a time (the data folder's lock guards it). Pages reach the web through the proxies the
// environment names (http_proxy, https_proxy, no_proxy). Returns once the profile is ready for a
// first navigation, after about half a second.
QWebEngineProfile* createBrowserProfile(const QString& dataFolder, QObject* parent);

} // namespace tarnwick::shell
