#include "shell/mainwindow/WebEngineServices.h"

#include <QThread>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include "harvest/NetworkPresence.h"
#include "shell/browser/BrowserCleaner.h"
#include "shell/browser/BrowserProfile.h"
#include "shell/browser/WebEngineBrowser.h"

namespace tarnwick::shell {

namespace {

// PROVISIONAL until the shell's run environment lands.
class CleanerEnvironment : public harvest::RunEnvironment {
public:
    explicit CleanerEnvironment(BrowserCleaner& cleaner) : m_cleaner(cleaner) {}
    std::string localAddress() override { return harvest::localNetworkAddress(); }
    void cleanBrowserData() override { m_cleaner.N3Click(); }
    void pause(int milliseconds) override { QThread::msleep(static_cast<unsigned long>(milliseconds)); }

private:
    BrowserCleaner& m_cleaner;
};

} // namespace

WebEngineServices::WebEngineServices(QWebEngineView& view, const std::string& dataFolder,
                                     std::function<void()> onDocumentComplete) {
    const QString folder = QString::fromStdString(dataFolder);
    m_profile.reset(createBrowserProfile(folder, nullptr));
    m_browser = std::make_unique<WebEngineBrowser>(m_profile.get());
    view.setPage(m_browser->page());
    QObject::connect(m_browser.get(), &WebEngineBrowser::documentComplete, m_browser.get(),
                     [onDocumentComplete = std::move(onDocumentComplete)] { onDocumentComplete(); });
    m_cleaner = std::make_unique<BrowserCleaner>(*m_browser->page(), browserCacheFolder(folder));
    m_environment = std::make_unique<CleanerEnvironment>(*m_cleaner);
}

WebEngineServices::~WebEngineServices() {
    m_environment.reset();
    m_cleaner.reset();
    m_browser.reset(); // the page before its profile
}

harvest::Browser& WebEngineServices::browser() {
    return *m_browser;
}

harvest::RunEnvironment& WebEngineServices::environment() {
    return *m_environment;
}

} // namespace tarnwick::shell
