#include "shell/browser/BrowserCleaner.h"

#include <QDeadlineTimer>
#include <QDirIterator>
#include <QEventLoop>
#include <QRegularExpression>
#include <QTimer>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineProfile>

namespace tarnwick::shell {

namespace {

constexpr int kCachePollMs = 20;
constexpr int kCacheSettleMs = 200;

// Chromium's disk cache keeps each entry in files named after the entry's hash ("<16 hex>_0",
// "_1", "_s"); its index files stay when it is empty.
bool isCacheEntryFile(const QString& name) {
    static const QRegularExpression entryName(QStringLiteral("^[0-9a-f]{16}_(0|1|s)$"));
    return entryName.match(name).hasMatch();
}

} // namespace

BrowserCleaner::BrowserCleaner(QWebEnginePage& page, QString cacheFolder)
    : m_page(page), m_cacheFolder(std::move(cacheFolder)) {}

void BrowserCleaner::N3Click() {
    try {
        clearHistory();
        clearCache();
    } catch (...) {
        // The run goes on whatever the clean achieved.
    }
}

void BrowserCleaner::clearHistory() {
    m_page.history()->clear();
    m_page.profile()->clearAllVisitedLinks();
}

void BrowserCleaner::clearCache() {
    m_page.profile()->clearHttpCache();
    // The profile clears the cache in the background and, in this Qt version, tells nobody when
    // it is done; a navigation started meanwhile can stall for good. So events keep flowing (the
    // removal needs them) for a short settling time and until the cache folder shows an emptied
    // cache: its index present and no entry left.
    const QDeadlineTimer settled(kCacheSettleMs);
    const QDeadlineTimer deadline(m_cacheWaitMs);
    while ((!settled.hasExpired() || !cacheIsEmpty()) && !deadline.hasExpired()) {
        QEventLoop loop;
        QTimer::singleShot(kCachePollMs, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
}

bool BrowserCleaner::cacheIsEmpty() const {
    if (m_cacheFolder.isEmpty()) {
        return true;
    }
    bool hasIndex = false;
    QDirIterator files(m_cacheFolder, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        files.next();
        if (isCacheEntryFile(files.fileName())) {
            return false;
        }
        hasIndex = hasIndex || files.fileName() == QLatin1String("index");
    }
    return hasIndex;
}

} // namespace tarnwick::shell
