#include "shell/browser/WebEngineBrowser.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QVariant>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

#include "shell/QtText.h"
#include "shell/browser/RunPage.h"

namespace tarnwick::shell {

namespace {

const char* const kStampName = "tarnwick-navigation";

// Everything the page handler and the web address extractor read, in one round trip; the links
// only when asked for (the argument). Only a real body element counts as the body (a frameset
// page gives the empty text).
const char* const kReadScript = R"js(
(function (withLinks) {
    const body = document.body;
    return {
        navigation: window.__tarnwickNavigation || 0,
        text: body && body.localName === "body" ? body.outerText : "",
        address: location.href,
        links: withLinks ? Array.from(document.links).map(a => a.href) : []
    };
})(%1)
)js";

// A zero delay would make the report a posted event; one millisecond makes it a timer event.
constexpr int kReportDelayMs = 1;

// Chromium's code for a load that was abandoned (replaced by the next navigation).
constexpr int kAbortedLoad = -3;

std::vector<std::string> toGbkList(const QStringList& values) {
    std::vector<std::string> texts;
    texts.reserve(static_cast<std::size_t>(values.size()));
    for (const QString& value : values) {
        texts.push_back(toGbk(value));
    }
    return texts;
}

} // namespace

WebEngineBrowser::WebEngineBrowser(QWebEngineProfile* profile, QObject* parent)
    : QObject(parent), m_page(new RunPage(profile, this)) {
    // A failed load leaves no page of Chromium's own to be harvested as if it were a result page.
    m_page->settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    m_stamp.setName(QLatin1String(kStampName));
    m_stamp.setInjectionPoint(QWebEngineScript::DocumentCreation);
    m_stamp.setWorldId(QWebEngineScript::ApplicationWorld);
    m_stamp.setRunsOnSubFrames(false);
    connect(m_page, &QWebEnginePage::loadingChanged, this, &WebEngineBrowser::onLoadingChanged);
}

WebEngineBrowser::~WebEngineBrowser() {
    *m_alive = false;
    delete m_page;
}

void WebEngineBrowser::navigate(const std::string& url) {
    ++m_navigation;
    m_loadFailure.reset();
    stampNewDocuments();
    m_page->expectOwnNavigation();
    if (m_loading) {
        // Replacing a load that is still going would leave the new one unreported: neither its
        // start nor its end (a failure, say) would be signalled.
        m_page->triggerAction(QWebEnginePage::Stop);
    }
    const QUrl address(fromGbk(url));
    if (!address.isValid() || address.isRelative()) {
        // The browser starts no load for it, so nothing would ever report its end.
        m_loadFailure = QStringLiteral("not an address the browser can load: ") + fromGbk(url);
        reportDocumentComplete();
        return;
    }
    m_page->load(address);
}

// Documents created from now on belong to the latest navigation.
void WebEngineBrowser::stampNewDocuments() {
    m_page->scripts().remove(m_stamp);
    m_stamp.setSourceCode(QStringLiteral("window.__tarnwickNavigation = %1;").arg(m_navigation));
    m_page->scripts().insert(m_stamp);
}

void WebEngineBrowser::onLoadingChanged(const QWebEngineLoadingInfo& info) {
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
        m_loading = true;
        break;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
        m_loading = false;
        reportDocumentComplete();
        break;
    case QWebEngineLoadingInfo::LoadFailedStatus:
        m_loading = false;
        if (info.errorCode() == kAbortedLoad) {
            break; // abandoned for a newer navigation, which reports its own end
        }
        m_loadFailure =
            info.errorString().isEmpty() ? QStringLiteral("error %1").arg(info.errorCode()) : info.errorString();
        reportDocumentComplete();
        break;
    case QWebEngineLoadingInfo::LoadStoppedStatus:
        m_loading = false;
        if (m_page->refusedToLeave()) {
            // The page tried to go elsewhere while loading and was kept: its load ends here.
            reportDocumentComplete();
        }
        break;
    }
}

void WebEngineBrowser::reportDocumentComplete() {
    // Delivered by a timer event of the event loop, as the run's ticks are, rather than from
    // inside the engine's own callback. A load that is no longer the latest by then reports
    // nothing.
    const std::uint64_t navigation = m_navigation;
    QTimer::singleShot(kReportDelayMs, this, [this, navigation] {
        if (navigation == m_navigation) {
            emit documentComplete();
        }
    });
}

harvest::PageContent WebEngineBrowser::readPage(harvest::PageLinks links) {
    harvest::PageContent content;
    if (m_navigation == 0) {
        return content;
    }
    const std::optional<DocumentRead> document = readDocument(links);
    if (document && document->navigation == m_navigation) {
        m_page->readPageDone();
        content.state = harvest::PageState::Arrived;
        content.bodyText = toGbk(document->bodyText);
        content.address = toGbk(document->address);
        content.links = toGbkList(document->links);
        return content;
    }
    if (m_loadFailure) {
        content.state = harvest::PageState::LoadFailed;
        content.problem = toGbk(*m_loadFailure);
    } else if (!document) {
        content.state = harvest::PageState::Unreadable;
        content.problem = "the browser gave no answer in time";
    }
    return content;
}

std::optional<WebEngineBrowser::DocumentRead> WebEngineBrowser::readDocument(harvest::PageLinks links) {
    // The answer may come after the wait has given up: it then lands in the shared slot only.
    const auto answer = std::make_shared<std::optional<QVariant>>();
    QEventLoop loop;
    QPointer<QEventLoop> waiting(&loop);
    std::weak_ptr<bool> alive = m_alive;
    const QString script = QString::fromLatin1(kReadScript)
                               .arg(links == harvest::PageLinks::Read ? QLatin1String("true") : QLatin1String("false"));
    m_page->runJavaScript(script, QWebEngineScript::ApplicationWorld, [answer, waiting, alive](const QVariant& result) {
        const auto token = alive.lock();
        if (!token || !*token) {
            return;
        }
        *answer = result;
        if (waiting) {
            waiting->quit();
        }
    });
    QTimer::singleShot(m_readTimeoutMs, &loop, &QEventLoop::quit);
    if (!answer->has_value()) {
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (!answer->has_value()) {
        return std::nullopt;
    }
    const QVariantMap values = (*answer)->toMap();
    DocumentRead document;
    document.navigation = values.value(QStringLiteral("navigation")).toULongLong();
    document.bodyText = values.value(QStringLiteral("text")).toString();
    document.address = values.value(QStringLiteral("address")).toString();
    document.links = values.value(QStringLiteral("links")).toStringList();
    return document;
}

} // namespace tarnwick::shell
