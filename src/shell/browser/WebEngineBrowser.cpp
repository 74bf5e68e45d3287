#include "shell/browser/WebEngineBrowser.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QVariant>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

#include "shell/QtText.h"
#include "shell/browser/RedirectProbe.h"
#include "shell/browser/RunPage.h"

namespace tarnwick::shell {

namespace {

const char* const kStampName = "tarnwick-navigation";

// Everything the page handler reads, in one round trip: the page's navigation stamp, its text and
// address, and what the options (the argument) ask for besides: every link, the links a pager
// text labels, the result links the engine's rules pick with the attributes that may hold their
// sites' addresses. Only a real body element counts as the body (a frameset page gives the empty
// text).
const char* const kReadScript = R"js(
(function (options) {
    const body = document.body;
    const hrefOf = element => {
        const raw = element && element.getAttribute ? element.getAttribute("href") : null;
        if (raw === null || raw === undefined) {
            return "";
        }
        try { return new URL(raw, document.baseURI).href; } catch (e) { return ""; }
    };
    const read = {
        navigation: window.__tarnwickNavigation || 0,
        text: body && body.localName === "body" ? body.outerText : "",
        address: location.href,
        links: options.links ? Array.from(document.links).map(a => a.href) : [],
        pagerLinks: [],
        results: [],
        resultsProblem: ""
    };
    if (options.pagerText) {
        // Only the links the pager selector names are asked for their text: asking every link of a
        // large page would cost as much as reading the page's whole text again.
        read.pagerLinks = Array.from(document.querySelectorAll(options.pagerLinks || "a[href]")).filter(a => {
            const label = [a.textContent, a.getAttribute("title"), a.getAttribute("aria-label")].join(" ");
            return label.includes(options.pagerText);
        }).map(a => a.href);
    }
    const rules = options.results;
    if (rules) {
        try {
            read.results = Array.from(document.querySelectorAll(rules.links)).map(link => {
                const block = rules.block ? link.closest(rules.block) : null;
                return {
                    address: hrefOf(link),
                    attributes: rules.attributes.map(source => {
                        const element = source.on === "link" ? link
                            : !block ? null
                            : source.on === "block" ? block : block.querySelector(source.inside);
                        return element ? (element.getAttribute(source.attribute) || "") : "";
                    })
                };
            });
        } catch (error) {
            read.resultsProblem = String(error && error.message ? error.message : error);
        }
    }
    return read;
})(%1)
)js";

QString attributePlace(harvest::AddressAttribute::On on) {
    switch (on) {
    case harvest::AddressAttribute::On::Link:
        return QStringLiteral("link");
    case harvest::AddressAttribute::On::Block:
        return QStringLiteral("block");
    case harvest::AddressAttribute::On::Inside:
        return QStringLiteral("inside");
    }
    return {};
}

// The read script's argument, as JSON: every text in it is data, never code.
QString readOptions(const harvest::PageQuery& query) {
    QJsonObject options;
    options.insert(QStringLiteral("links"), query.links == harvest::PageLinks::Read);
    options.insert(QStringLiteral("pagerText"), fromGbk(query.pagerText));
    options.insert(QStringLiteral("pagerLinks"), fromGbk(query.pagerLinks));
    if (query.results != nullptr) {
        QJsonObject rules;
        rules.insert(QStringLiteral("links"), fromGbk(query.results->links));
        rules.insert(QStringLiteral("block"), fromGbk(query.results->block));
        QJsonArray attributes;
        for (const harvest::AddressAttribute& attribute : query.results->attributes) {
            QJsonObject source;
            source.insert(QStringLiteral("on"), attributePlace(attribute.on));
            source.insert(QStringLiteral("inside"), fromGbk(attribute.inside));
            source.insert(QStringLiteral("attribute"), fromGbk(attribute.attribute));
            attributes.append(source);
        }
        rules.insert(QStringLiteral("attributes"), attributes);
        options.insert(QStringLiteral("results"), rules);
    } else {
        options.insert(QStringLiteral("results"), QJsonValue::Null);
    }
    return QString::fromUtf8(QJsonDocument(options).toJson(QJsonDocument::Compact));
}

std::vector<harvest::ResultLink> toResultLinks(const QVariantList& values) {
    std::vector<harvest::ResultLink> links;
    links.reserve(static_cast<std::size_t>(values.size()));
    for (const QVariant& value : values) {
        const QVariantMap fields = value.toMap();
        harvest::ResultLink link;
        link.address = toGbk(fields.value(QStringLiteral("address")).toString());
        for (const QVariant& attribute : fields.value(QStringLiteral("attributes")).toList()) {
            link.attributes.push_back(toGbk(attribute.toString()));
        }
        links.push_back(std::move(link));
    }
    return links;
}

// A zero delay would make the report a posted event; one millisecond makes it a timer event.
constexpr int kReportDelayMs = 1;

// How long the page may take to learn that the renderer it had was ended.
constexpr int kRendererEndTimeoutMs = 5000;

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

void WebEngineBrowser::showContent(const QByteArray& html, const QUrl& address) {
    ++m_navigation;
    m_loadFailure.reset();
    stampNewDocuments();
    m_page->setContent(html, QStringLiteral("text/html"), address);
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

harvest::PageContent WebEngineBrowser::readPage(const harvest::PageQuery& query) {
    harvest::PageContent content;
    if (m_navigation == 0) {
        return content;
    }
    const std::optional<DocumentRead> document = readDocument(query);
    if (document && document->navigation == m_navigation) {
        m_page->readPageDone();
        content.state = harvest::PageState::Arrived;
        content.bodyText = toGbk(document->bodyText);
        content.address = toGbk(document->address);
        content.links = toGbkList(document->links);
        content.pagerLinks = toGbkList(document->pagerLinks);
        content.resultLinks = toResultLinks(document->results);
        content.resultRulesProblem = toGbk(document->resultsProblem);
        return content;
    }
    if (m_loadFailure) {
        content.state = harvest::PageState::LoadFailed;
        content.problem = toGbk(*m_loadFailure);
    } else if (!document) {
        content.state = harvest::PageState::Unreadable;
        content.problem = "the browser gave no answer in time";
        endUnansweringRenderer();
    }
    return content;
}

// A renderer that does not answer within the read's time is stuck (a page's endless script, a
// page too large to lay out): every later read of every page it serves would time out too. It is
// ended, and the next navigation starts a new one.
void WebEngineBrowser::endUnansweringRenderer() {
    const qint64 pid = m_page->renderProcessPid();
    if (pid <= 0 || pid == ::getpid()) {
        return;
    }
    // The page learns of its renderer's end a moment later, and the load that was going ends with it;
    // a navigation started before that would take that end for its own. The wait is short and
    // bounded: a killed process ends at once.
    QEventLoop loop;
    bool terminated = false;
    connect(m_page, &QWebEnginePage::renderProcessTerminated, &loop, [&] {
        terminated = true;
        if (!m_loading) {
            loop.quit();
        }
    });
    connect(m_page, &QWebEnginePage::loadingChanged, &loop, [&] {
        if (terminated && !m_loading) {
            loop.quit();
        }
    });
    QTimer::singleShot(kRendererEndTimeoutMs, &loop, &QEventLoop::quit);
    ::kill(static_cast<pid_t>(pid), SIGKILL);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    emit rendererEnded(QStringLiteral("the page's renderer (process %1) gave no answer and was ended").arg(pid));
}

harvest::RedirectAnswer WebEngineBrowser::followRedirect(const std::string& url,
                                                         const harvest::EngineAddressTest& engineAddress,
                                                         int timeoutMs) {
    const QUrl address(fromGbk(url));
    if (!address.isValid() || address.isRelative()) {
        harvest::RedirectAnswer answer;
        answer.problem = "not an address the browser can load: " + url;
        return answer;
    }
    if (m_probe == nullptr) {
        m_probe = new RedirectProbe(m_page->profile(), this);
    }
    return m_probe->follow(address, engineAddress, timeoutMs);
}

std::optional<WebEngineBrowser::DocumentRead> WebEngineBrowser::readDocument(const harvest::PageQuery& query) {
    // The answer may come after the wait has given up: it then lands in the shared slot only.
    const auto answer = std::make_shared<std::optional<QVariant>>();
    QEventLoop loop;
    QPointer<QEventLoop> waiting(&loop);
    std::weak_ptr<bool> alive = m_alive;
    const QString script = QString::fromLatin1(kReadScript).arg(readOptions(query));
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
    document.pagerLinks = values.value(QStringLiteral("pagerLinks")).toStringList();
    document.results = values.value(QStringLiteral("results")).toList();
    document.resultsProblem = values.value(QStringLiteral("resultsProblem")).toString();
    return document;
}

} // namespace tarnwick::shell
