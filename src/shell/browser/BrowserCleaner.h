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
    // reports nothing and never throws. It returns once the cache folder shows an emptied cache
    // (or after a bounded wait), so the next navigation is neither served from the old cache nor
    // caught in the clearing.
    void N3Click();

    // The longest the operation waits for the cache to be emptied.
    void setCacheWaitMs(int milliseconds) { m_cacheWaitMs = milliseconds; }

private:
    void clearHistory();
    void clearCache();
    bool cacheIsEmpty() const;

    QWebEnginePage& m_page;
    QString m_cacheFolder;
    int m_cacheWaitMs = 5000;
};

} // namespace tarnwick::shell
