// PROVISIONAL until the WebEngine adapters are merged: a plain QTimer and no browser.
#include "shell/mainwindow/MainWindowServices.h"

#include <QTimer>
#include <stdexcept>

#include "harvest/DataFolder.h"
#include "shell/Dialogs.h"

namespace tarnwick::shell {

namespace {
class PlainTimer : public harvest::Timer {
public:
    explicit PlainTimer(std::function<void()> onTick) { QObject::connect(&m_timer, &QTimer::timeout, onTick); }
    void setEnabled(bool on) override {
        if (on && !m_timer.isActive()) {
            m_timer.start();
        } else if (!on) {
            m_timer.stop();
        }
    }
    bool isEnabled() const override { return m_timer.isActive(); }
    void setIntervalMs(int milliseconds) override { m_timer.setInterval(milliseconds); }
    int intervalMs() const override { return m_timer.interval(); }

private:
    QTimer m_timer;
};
class NoBrowser : public harvest::Browser {
public:
    void navigate(const std::string&) override {}
    bool hasDocument() override { return false; }
    std::string bodyText() override { return {}; }
    std::string pageAddress() override { return {}; }
    std::vector<std::string> links() override { return {}; }
};
class NoEnvironment : public harvest::RunEnvironment {
public:
    std::string localAddress() override { return {}; }
    void cleanBrowserData() override {}
    void pause(int) override {}
};
} // namespace

std::unique_ptr<Dialogs> makeDefaultDialogs() {
    return std::make_unique<QtDialogs>();
}
std::unique_ptr<harvest::Timer> makeDefaultTimer(QObject*, std::function<void()> onTick) {
    return std::make_unique<PlainTimer>(std::move(onTick));
}
std::unique_ptr<harvest::Browser> makeDefaultBrowser(QWebEngineView&, std::function<void()>) {
    return std::make_unique<NoBrowser>();
}
std::unique_ptr<harvest::RunEnvironment> makeDefaultEnvironment() {
    return std::make_unique<NoEnvironment>();
}
std::string defaultDataFolderPath() {
    return harvest::defaultDataFolder();
}

} // namespace tarnwick::shell
