#include "BrowserFixture.h"

#include <QTest>

#include "shell/browser/BrowserProfile.h"

namespace tarnwick::testing {

void BrowserFixture::SetUp() {
    m_profile = shell::createBrowserProfile(QString::fromStdString(m_dataFolder.path()), nullptr);
    m_browser = std::make_unique<shell::WebEngineBrowser>(m_profile);
    m_completions = std::make_unique<QSignalSpy>(m_browser.get(), &shell::WebEngineBrowser::documentComplete);
}

// The browser and the spy go before the profile they live on.
void BrowserFixture::TearDown() {
    m_completions.reset();
    m_browser.reset();
    delete m_profile;
    m_profile = nullptr;
}

void BrowserFixture::loadAndWait(const std::string& address, int timeoutMs) {
    const qsizetype before = m_completions->count();
    m_browser->navigate(address);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_completions->count() > before; }, timeoutMs)) << address;
}

} // namespace tarnwick::testing
