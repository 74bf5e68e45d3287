#pragma once

#include <functional>
#include <memory>
#include <string>

#include "harvest/Browser.h"
#include "harvest/Environment.h"

class QWebEngineProfile;
class QWebEngineView;

namespace tarnwick::shell {

class BrowserCleaner;
class WebEngineBrowser;

// The real browser of the main window: a WebEngine page in the program's profile, shown in the
// window's view, with the history and cache cleaner and the run environment over it. The page is
// released before its profile.
class WebEngineServices {
public:
    WebEngineServices(QWebEngineView& view, const std::string& dataFolder, std::function<void()> onDocumentComplete);
    ~WebEngineServices();

    harvest::Browser& browser();
    harvest::RunEnvironment& environment();

private:
    std::unique_ptr<QWebEngineProfile> m_profile;
    std::unique_ptr<WebEngineBrowser> m_browser;
    std::unique_ptr<BrowserCleaner> m_cleaner;
    std::unique_ptr<harvest::RunEnvironment> m_environment;
};

} // namespace tarnwick::shell
