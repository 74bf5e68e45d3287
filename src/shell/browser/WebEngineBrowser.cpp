#include "shell/browser/WebEngineBrowser.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QVariant>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>

#include "shell/QtText.h"
#include "text/Error.h"

namespace tarnwick::shell {

namespace {

// One round trip for everything the page handler and the web address extractor read. Only a
// real body element counts as the body (a frameset page gives the empty text).
const char* const kSnapshotScript = R"js(
(function () {
    const body = document.body;
    return {
        text: body && body.localName === "body" ? body.outerText : "",
        links: Array.from(document.links).map(a => a.href)
    };
})()
)js";

// A zero delay would make the report a posted event; one millisecond makes it a timer event.
constexpr int kReportDelayMs = 1;

// How long a tick waits for the answer whether a first document has arrived.
constexpr int kProbeTimeoutMs = 500;

std::vector<std::string> toGbkList(const QVariantList& values) {
    std::vector<std::string> texts;
    texts.reserve(static_cast<std::size_t>(values.size()));
    for (const QVariant& value : values) {
        texts.push_back(toGbk(value.toString()));
    }
    return texts;
}

} // namespace

WebEngineBrowser::WebEngineBrowser(QWebEngineProfile* profile, QObject* parent)
    : QObject(parent), m_page(new QWebEnginePage(profile, this)) {
    // A failed load leaves an empty page rather than Chromium's error text, which would
    // otherwise be harvested as if it were a result page.
    m_page->settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    connect(m_page, &QWebEnginePage::loadingChanged, this, &WebEngineBrowser::onLoadingChanged);
}

WebEngineBrowser::~WebEngineBrowser() {
    *m_alive = false;
    delete m_page;
}

void WebEngineBrowser::navigate(const std::string& url) {
    try {
        ++m_navigations;
        forgetDocumentSnapshot();
        if (m_loading) {
            // Replacing a load that is still going would leave the new one unreported: neither
            // its start nor its end (a failure, say) would be signalled.
            m_page->triggerAction(QWebEnginePage::Stop);
        }
        m_page->load(QUrl(fromGbk(url)));
    } catch (...) {
        // Loading starts asynchronously; nothing a caller could do about a refused start.
    }
}

bool WebEngineBrowser::hasDocument() {
    if (!m_hasDocument && m_loading) {
        // A first page that never finishes loading still has a document once it has arrived in
        // part; without it, the run would wait for that page for ever.
        m_hasDocument = firstDocumentArrived();
    }
    return m_hasDocument;
}

bool WebEngineBrowser::firstDocumentArrived() {
    // The answer may come after the wait has given up: it then lands in the shared slot only.
    const auto address = std::make_shared<std::optional<QString>>();
    QEventLoop loop;
    QPointer<QEventLoop> waiting(&loop);
    QTimer deadline;
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    m_page->runJavaScript(QStringLiteral("location.href"), QWebEngineScript::ApplicationWorld,
                          [address, waiting](const QVariant& result) {
                              *address = result.toString();
                              if (waiting) {
                                  waiting->quit();
                              }
                          });
    deadline.start(kProbeTimeoutMs);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Before its first document arrives the page shows the empty start document.
    return address->has_value() && !(*address)->isEmpty() && **address != QLatin1String("about:blank");
}

std::string WebEngineBrowser::bodyText() {
    return currentSnapshot().bodyText;
}

std::string WebEngineBrowser::pageAddress() {
    if (!m_hasDocument) {
        return {};
    }
    return currentSnapshot().address;
}

std::vector<std::string> WebEngineBrowser::links() {
    return currentSnapshot().links;
}

void WebEngineBrowser::forgetDocumentSnapshot() {
    ++m_generation;
    m_snapshot.reset();
    m_snapshotRequested = false;
    m_unfinishedSnapshot.reset();
    emit snapshotChanged();
}

void WebEngineBrowser::onLoadingChanged(const QWebEngineLoadingInfo& info) {
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
        m_loading = true;
        forgetDocumentSnapshot();
        break;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
        m_loading = false;
        m_hasDocument = true;
        forgetDocumentSnapshot();
        requestSnapshot(SnapshotKind::FinishedLoad);
        reportDocumentComplete();
        break;
    case QWebEngineLoadingInfo::LoadFailedStatus:
        // Without an error page the browser would keep showing the previous document, whose
        // results the run would then harvest a second time.
        m_hasDocument = true;
        forgetDocumentSnapshot();
        m_snapshot = Snapshot{{}, toGbk(pageUrlText()), {}};
        reportDocumentComplete();
        break;
    case QWebEngineLoadingInfo::LoadStoppedStatus:
        // Abandoned for a newer navigation: that one will report its own completion.
        m_loading = false;
        break;
    }
}

void WebEngineBrowser::reportDocumentComplete() {
    // Delivered by a timer event of the event loop, as the run's ticks are, rather than from
    // inside the engine's own callback or a posted event, where a receiver that reads the page at
    // once would wait for an answer that cannot come. A load that is no longer the latest by then
    // reports nothing.
    const std::uint64_t navigation = m_navigations;
    QTimer::singleShot(kReportDelayMs, this, [this, navigation] {
        if (navigation == m_navigations) {
            emit documentComplete();
        }
    });
}

void WebEngineBrowser::requestSnapshot(SnapshotKind kind) {
    if (kind == SnapshotKind::FinishedLoad) {
        m_snapshotRequested = true;
    }
    const std::uint64_t generation = m_generation;
    std::weak_ptr<bool> alive = m_alive;
    m_page->runJavaScript(QString::fromLatin1(kSnapshotScript), QWebEngineScript::ApplicationWorld,
                          [this, alive, generation, kind](const QVariant& result) {
                              const auto token = alive.lock();
                              if (token && *token) {
                                  storeSnapshot(generation, kind, result);
                              }
                          });
}

void WebEngineBrowser::storeSnapshot(std::uint64_t generation, SnapshotKind kind, const QVariant& result) {
    if (generation != m_generation) {
        return;
    }
    const QVariantMap values = result.toMap();
    Snapshot snapshot{toGbk(values.value(QStringLiteral("text")).toString()), toGbk(pageUrlText()),
                      toGbkList(values.value(QStringLiteral("links")).toList())};
    if (kind == SnapshotKind::FinishedLoad) {
        m_snapshot = std::move(snapshot);
    } else {
        m_unfinishedSnapshot = std::move(snapshot);
    }
    emit snapshotChanged();
}

QString WebEngineBrowser::pageUrlText() const {
    return QString::fromLatin1(m_page->url().toEncoded());
}

WebEngineBrowser::Snapshot WebEngineBrowser::currentSnapshot() {
    if (m_snapshot) {
        return *m_snapshot;
    }
    const auto answered = [this] { return m_snapshot || m_unfinishedSnapshot; };
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(this, &WebEngineBrowser::snapshotChanged, &loop, &QEventLoop::quit);
    deadline.start(m_readTimeoutMs);
    m_unfinishedSnapshot.reset();
    std::optional<std::uint64_t> askedGeneration;
    while (!answered() && deadline.isActive()) {
        // Ask again whenever the document changed meanwhile and its load has not asked yet.
        if (!m_snapshotRequested && askedGeneration != m_generation) {
            askedGeneration = m_generation;
            requestSnapshot(SnapshotKind::Unfinished);
        }
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (m_snapshot) {
        return *m_snapshot;
    }
    if (!m_unfinishedSnapshot) {
        throw Error("The page's text could not be read from the browser");
    }
    Snapshot snapshot = std::move(*m_unfinishedSnapshot);
    m_unfinishedSnapshot.reset();
    return snapshot;
}

} // namespace tarnwick::shell
