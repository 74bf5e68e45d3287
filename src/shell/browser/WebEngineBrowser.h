#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <QWebEngineScript>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "harvest/Browser.h"
#include "shell/browser/RunPage.h"

class QWebEngineLoadingInfo;
class QVariant;
class QWebEngineProfile;

namespace tarnwick::shell {

class RedirectProbe;

// The harvest run's browser over a Qt WebEngine page.
//
// The run reads a page when its handler asks, not when the load finished: text or a pager that a
// page's script adds later is there. Every document the page creates is stamped with the number
// of the navigation it belongs to (a script in the adapter's own world, out of the page's reach),
// so a read can tell the requested page from an older one still on screen (the next page is
// slow) and never hands out the older one. WebEngine answers asynchronously; a read waits for its
// answer in a bounded local event loop, and an answer that comes too late is dropped.
//
// The page can be shown in a QWebEngineView (view->setPage(browser.page())); the adapter keeps
// ownership of it.
class WebEngineBrowser : public QObject, public harvest::Browser {
    Q_OBJECT
public:
    explicit WebEngineBrowser(QWebEngineProfile* profile, QObject* parent = nullptr);
    ~WebEngineBrowser() override;

    RunPage* page() const { return m_page; }

    // How long a read waits for the browser's answer before the page counts as unreadable.
    void setReadTimeoutMs(int milliseconds) { m_readTimeoutMs = milliseconds; }

    void navigate(const std::string& url) override;
    // Shows html as the document of address, as if the server there had answered with it (a saved
    // result page); documentComplete follows as for a navigation.
    void showContent(const QByteArray& html, const QUrl& address);
    harvest::PageContent readPage(const harvest::PageQuery& query) override;
    harvest::RedirectAnswer followRedirect(const std::string& url, const harvest::EngineAddressTest& engineAddress,
                                           int timeoutMs) override;

signals:
    // The latest navigation's load has finished, successfully or not (not when it was abandoned
    // for another navigation). Connect it to HarvestRun::documentComplete.
    void documentComplete();
    // A read found the page's renderer stuck, and it was ended (English, for logs).
    void rendererEnded(const QString& event);

private:
    // What the page answered about its document.
    struct DocumentRead {
        std::uint64_t navigation = 0; // 0: a document of no navigation of ours
        QString bodyText;
        QString address;
        QStringList links;
        QStringList pagerLinks;
        QVariantList results;
        QString resultsProblem;
    };

    void stampNewDocuments();
    void onLoadingChanged(const QWebEngineLoadingInfo& info);
    void reportDocumentComplete();
    std::optional<DocumentRead> readDocument(const harvest::PageQuery& query);
    void endUnansweringRenderer();

    RunPage* m_page;
    RedirectProbe* m_probe = nullptr; // made when the first redirect is asked
    QWebEngineScript m_stamp;
    bool m_loading = false;
    std::uint64_t m_navigation = 0;
    // Why the latest navigation's load failed, once it has.
    std::optional<QString> m_loadFailure;
    int m_readTimeoutMs = 10000;
    // Script answers may arrive while the page is being destroyed; they must not touch this.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace tarnwick::shell
