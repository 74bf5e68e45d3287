#pragma once

#include <QString>

class QWebEnginePage;

namespace tarnwick::shell {

// Empties the browsing history and the HTTP cache of the browser a run loads its pages in.
class BrowserCleaner {
public:
    // page: the run's page (its profile's cache lives in cacheFolder, see BrowserProfile.h).
    BrowserCleaner(QWebEnginePage& page, QString cacheFolder);

    // The clean operation (the cleaner's "清理" button): history first, then the cache. It
    // reports nothing and never throws. It returns once the cache folder holds no entry any
    // more (or after a bounded wait), so the next navigation cannot be served from the old cache.
    void N3Click();

    // How long the operation waits for the cache's entries to be deleted.
    void setCacheWaitMs(int milliseconds) { m_cacheWaitMs = milliseconds; }

private:
    void clearHistory();
    void clearCache();
    bool cacheHasEntries() const;

    QWebEnginePage& m_page;
    QString m_cacheFolder;
    int m_cacheWaitMs = 5000;
};

} // namespace tarnwick::shell
