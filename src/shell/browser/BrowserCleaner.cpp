#include "shell/browser/BrowserCleaner.h"

#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineProfile>

namespace tarnwick::shell {

// The cache step has nothing to do: the profile keeps no HTTP cache (see BrowserProfile.h), so
// every run starts from an empty one. Emptying a cache would not do: when WebEngine has emptied
// it, it resets the profile's network connections, and a navigation started meanwhile (the run's
// first page) is stranded for good.
void BrowserCleaner::clean() {
    try {
        m_page.history()->clear();
        m_page.profile()->clearAllVisitedLinks();
    } catch (...) {
        // The run goes on whatever the clean achieved.
    }
}

} // namespace tarnwick::shell
