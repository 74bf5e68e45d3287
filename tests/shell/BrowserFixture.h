#pragma once

#include <QSignalSpy>
#include <QWebEngineProfile>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "harvest/Browser.h"
#include "shell/browser/WebEngineBrowser.h"
#include "support/TempDir.h"

namespace tarnwick::testing {

// A real browser on a profile of its own (in a temporary data folder), and the document-complete
// events it has raised, for the tests that load pages in it.
class BrowserFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Navigates to address and waits (up to timeoutMs) until that load, after any redirect, has
    // completed; a load that never completes fails the test.
    void loadAndWait(const std::string& address, int timeoutMs);

    harvest::PageContent read(harvest::PageLinks links = harvest::PageLinks::Read) {
        return m_browser->readPage(links);
    }

    TempDir m_dataFolder;
    QWebEngineProfile* m_profile = nullptr;
    std::unique_ptr<shell::WebEngineBrowser> m_browser;
    std::unique_ptr<QSignalSpy> m_completions;
};

} // namespace tarnwick::testing
