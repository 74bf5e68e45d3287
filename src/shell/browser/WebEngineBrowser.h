#pragma once

#include <QObject>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "harvest/Browser.h"

class QVariant;
class QWebEngineLoadingInfo;
class QWebEnginePage;
class QWebEngineProfile;

namespace tarnwick::shell {

// The harvest run's browser over a Qt WebEngine page.
//
// WebEngine answers questions about a document asynchronously, while the run's page handler
// reads the page synchronously. So when a load finishes the adapter takes a snapshot of the body
// text, the links and the address at once, and the handler reads that snapshot. Only when the
// handler asks before that snapshot has arrived (a tick right after the load) or while the page
// is still loading (a page that never finishes) does a read wait for the browser's answer, in a
// bounded local event loop; such an answer about an unfinished page is not kept, as the page may
// still change. A load that failed (a dropped connection) leaves an empty page: no text, no links.
//
// The page can be shown in a QWebEngineView (view->setPage(browser.page())); the adapter keeps
// ownership of it.
class WebEngineBrowser : public QObject, public harvest::Browser {
    Q_OBJECT
public:
    explicit WebEngineBrowser(QWebEngineProfile* profile, QObject* parent = nullptr);
    ~WebEngineBrowser() override;

    QWebEnginePage* page() const { return m_page; }

    // How long a read waits for a snapshot before it gives up with an error.
    void setReadTimeoutMs(int milliseconds) { m_readTimeoutMs = milliseconds; }

    void navigate(const std::string& url) override;
    bool hasDocument() override;
    std::string bodyText() override;
    std::string pageAddress() override;
    std::vector<std::string> links() override;

signals:
    // A load of the page has finished, successfully or with an error page (not when it was
    // abandoned for another navigation). Connect it to HarvestRun::documentComplete.
    void documentComplete();
    // A snapshot was taken or dropped (wakes a waiting read).
    void snapshotChanged();

private:
    struct Snapshot {
        std::string bodyText;
        std::string address;
        std::vector<std::string> links;
    };

    enum class SnapshotKind { FinishedLoad, Unfinished };

    void forgetDocumentSnapshot();
    void onLoadingChanged(const QWebEngineLoadingInfo& info);
    void reportDocumentComplete();
    void requestSnapshot(SnapshotKind kind);
    void storeSnapshot(std::uint64_t generation, SnapshotKind kind, const QVariant& result);
    Snapshot currentSnapshot();
    QString pageUrlText() const;
    bool firstDocumentArrived();

    QWebEnginePage* m_page;
    bool m_hasDocument = false;
    bool m_loading = false;
    // The snapshot of the finished load of the current document.
    std::optional<Snapshot> m_snapshot;
    bool m_snapshotRequested = false;
    // The answer to the latest read of a document whose load has not finished.
    std::optional<Snapshot> m_unfinishedSnapshot;
    // Bumped whenever the document may change, so answers about an older one are dropped.
    std::uint64_t m_generation = 0;
    std::uint64_t m_navigations = 0;
    int m_readTimeoutMs = 10000;
    // Script answers may arrive while the page is being destroyed; they must not touch this.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace tarnwick::shell
