#include "shell/browser/RunPage.h"

#include <QUrl>

namespace tarnwick::shell {

namespace {

// WebEngine reports this much progress once a load's document has been committed.
constexpr int kCommittedProgress = 70;

// Dialogs of one page named in its report; the rest are counted only.
constexpr int kDialogsNamed = 3;

} // namespace

RunPage::RunPage(QWebEngineProfile* profile, QObject* parent) : QuietPage(profile, parent) {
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
    reportDialogs(); // of a page that was never read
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

void RunPage::readPageDone() {
    m_guarding = false;
    reportDialogs();
}

void RunPage::dialogAnswered(const QString& description) {
    if (m_firstDialogs.size() < kDialogsNamed) {
        m_firstDialogs << description;
    }
    ++m_dialogs;
}

void RunPage::reportDialogs() {
    if (m_dialogs == 0) {
        return;
    }
    QString named = m_firstDialogs.join(QStringLiteral(", "));
    if (m_dialogs > m_firstDialogs.size()) {
        named += QStringLiteral(" and %1 more").arg(m_dialogs - m_firstDialogs.size());
    }
    report(QStringLiteral("the page's %1 JavaScript dialog%2 answered without showing: %3")
               .arg(m_dialogs)
               .arg(m_dialogs == 1 ? QStringLiteral(" was") : QStringLiteral("s were"), named));
    m_dialogs = 0;
    m_firstDialogs.clear();
}

void RunPage::report(const QString& event) {
    if (m_onEvent) {
        m_onEvent(event);
    }
}

} // namespace tarnwick::shell
