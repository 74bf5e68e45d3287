#include "shell/mainwindow/WebEngineServices.h"

#include <QWebEngineProfile>
#include <QWebEngineView>

#include "shell/QtRunEnvironment.h"
#include "shell/browser/BrowserCleaner.h"
#include "shell/browser/BrowserProfile.h"
#include "shell/browser/WebEngineBrowser.h"

namespace tarnwick::shell {

WebEngineServices::WebEngineServices(QWebEngineView& view, const std::string& dataFolder,
                                     std::function<void()> onDocumentComplete) {
    const QString folder = QString::fromStdString(dataFolder);
    m_profile.reset(createBrowserProfile(folder, nullptr));
    m_browser = std::make_unique<WebEngineBrowser>(m_profile.get());
    view.setPage(m_browser->page());
    QObject::connect(m_browser.get(), &WebEngineBrowser::documentComplete, m_browser.get(),
                     [onDocumentComplete = std::move(onDocumentComplete)] { onDocumentComplete(); });
    m_cleaner = std::make_unique<BrowserCleaner>(*m_browser->page());
    m_environment = std::make_unique<QtRunEnvironment>(*m_cleaner);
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
