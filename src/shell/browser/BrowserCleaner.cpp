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
    // The profile deletes the entries in the background and tells nobody when it is done; the
    // files vanishing is the sign. Events keep flowing meanwhile, as the deletion needs them.
    const QDeadlineTimer deadline(m_cacheWaitMs);
    while (cacheHasEntries() && !deadline.hasExpired()) {
        QEventLoop loop;
        QTimer::singleShot(kCachePollMs, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
}

bool BrowserCleaner::cacheHasEntries() const {
    if (m_cacheFolder.isEmpty()) {
        return false;
    }
    QDirIterator files(m_cacheFolder, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        files.next();
        if (isCacheEntryFile(files.fileName())) {
            return true;
        }
    }
    return false;
}

} // namespace tarnwick::shell
