#pragma once

#include <QStringList>
#include <functional>

#include "shell/browser/QuietPage.h"

namespace tarnwick::shell {

// The page a run loads its result pages in. Only the run decides what it loads: while the run
// waits for a page it asked for, the page's own navigations elsewhere (a script's, a refresh's)
// are refused, so the page the run reads is the page it asked for, or the redirects the server
// answered it with. JavaScript dialogs are answered without being shown, and reported once a page,
// with their number (a page may show them in an endless loop).
class RunPage : public QuietPage {
    Q_OBJECT
public:
    explicit RunPage(QWebEngineProfile* profile, QObject* parent = nullptr);

    // The run asks for a page now: from here until readPageDone(), navigations that are not the
    // run's own (or the server's redirects of it, before its document arrived) are refused.
    void expectOwnNavigation();
    // Whether the page tried to leave the run's page since the run asked for it (its load then
    // ends as stopped, not as finished).
    bool refusedToLeave() const { return m_refusedToLeave; }
    // The run has read its page: the page may go where it likes (a person answering a block page).
    void readPageDone();

    // Told of each page's dialogs answered and each navigation refused (English, for logs).
    void onEvent(std::function<void(const QString&)> handler) { m_onEvent = std::move(handler); }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    void dialogAnswered(const QString& description) override;

private:
    void report(const QString& event);
    // The dialogs of the page since the last report, in one event.
    void reportDialogs();

    bool m_guarding = false;
    bool m_ownRequestPending = false;
    bool m_ownDocumentCommitted = false;
    bool m_refusedToLeave = false;
    std::function<void(const QString&)> m_onEvent;
    int m_dialogs = 0;
    QStringList m_firstDialogs; // the first few, as told
};

} // namespace tarnwick::shell
