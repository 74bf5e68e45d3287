#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <optional>

#include "harvest/Browser.h"
#include "shell/browser/QuietPage.h"

class QEventLoop;
class QWebEngineLoadingInfo;

namespace tarnwick::shell {

// A hidden page that asks an engine's redirect link where it leads. The first navigation that
// leaves the engine (a server redirect, a refresh, a script) names the site; it is refused, so the
// site itself is never loaded. An answer that ends on a page of the engine (a block page, say)
// is handed back as that page.
class RedirectProbe : public QuietPage {
    Q_OBJECT
public:
    explicit RedirectProbe(QWebEngineProfile* profile, QObject* parent = nullptr);

    // Waits at most timeoutMs in a local event loop.
    harvest::RedirectAnswer follow(const QUrl& url, const harvest::EngineAddressTest& engineAddress, int timeoutMs);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

private:
    void onLoadingChanged(const QWebEngineLoadingInfo& info);
    void readRefresh();
    void finishWith(harvest::RedirectAnswer answer);

    const harvest::EngineAddressTest* m_engineAddress = nullptr;
    bool m_asking = false;
    bool m_ownRequestPending = false;
    std::optional<harvest::RedirectAnswer> m_answer;
    QPointer<QEventLoop> m_loop;
    QElapsedTimer m_elapsed;
};

} // namespace tarnwick::shell
