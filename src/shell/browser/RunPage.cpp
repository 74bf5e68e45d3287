#include "shell/browser/RunPage.h"

#include <QUrl>

namespace tarnwick::shell {

namespace {

// WebEngine reports this much progress once a load's document has been committed.
constexpr int kCommittedProgress = 70;

} // namespace

RunPage::RunPage(QWebEngineProfile* profile, QObject* parent) : QWebEnginePage(profile, parent) {
    // The run's document is there (committed) once the page's address or its progress says so;
    // from then on a redirect is the document's own (a script's, a refresh's), not the server's.
    connect(this, &QWebEnginePage::urlChanged, this, [this] { m_ownDocumentCommitted = true; });
    connect(this, &QWebEnginePage::loadProgress, this, [this](int progress) {
        if (progress >= kCommittedProgress) {
            m_ownDocumentCommitted = true;
        }
    });
}

void RunPage::expectOwnNavigation() {
    m_guarding = true;
    m_ownRequestPending = true;
    m_ownDocumentCommitted = false;
    m_refusedToLeave = false;
}

bool RunPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
    if (!isMainFrame || !m_guarding) {
        return true;
    }
    if (m_ownRequestPending && type == NavigationTypeTyped) {
        m_ownRequestPending = false;
        m_ownDocumentCommitted = false;
        return true;
    }
    if (!m_ownRequestPending && type == NavigationTypeRedirect && !m_ownDocumentCommitted) {
        return true; // the server's answer to the run's request
    }
    m_refusedToLeave = true;
    report(QStringLiteral("the page's own navigation to %1 was refused").arg(url.toString()));
    return false;
}

void RunPage::javaScriptAlert(const QUrl& /*origin*/, const QString& text) {
    report(QStringLiteral("a JavaScript alert was answered: %1").arg(text));
}

bool RunPage::javaScriptConfirm(const QUrl& /*origin*/, const QString& text) {
    report(QStringLiteral("a JavaScript confirmation was answered No: %1").arg(text));
    return false;
}

bool RunPage::javaScriptPrompt(const QUrl& /*origin*/, const QString& text, const QString& /*defaultValue*/,
                               QString* /*result*/) {
    report(QStringLiteral("a JavaScript prompt was cancelled: %1").arg(text));
    return false;
}

void RunPage::report(const QString& event) {
    if (m_onEvent) {
        m_onEvent(event);
    }
}

} // namespace tarnwick::shell
