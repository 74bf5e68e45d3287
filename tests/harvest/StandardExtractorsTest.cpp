#include <gtest/gtest.h>

#include "harvest/HarvestRun.h"
#include "support/RunFakes.h"
#include "support/TempDir.h"

namespace tarnwick::testing {
namespace {

// The program's own wiring: the run with the real extractors.
class StandardExtractorsTest : public ::testing::Test {
protected:
    void harvestPage(const std::string& bodyText) {
        m_fakes.window.keywords = "a";
        m_run.start();
        m_fakes.browser.loadPage(bodyText);
        m_run.documentComplete();
        m_run.timer1Tick();
    }

    TempDir m_folder;
    RunFakes m_fakes;
    harvest::HarvestRun m_run{m_fakes.ports(), m_folder.path()};
};

TEST_F(StandardExtractorsTest, EmailAddressesOfThePageReachTheResultList) {
    harvestPage("contact: Sales@Example.com\r\nnothing here");
    EXPECT_EQ(m_run.results().items(), std::vector<std::string>{"sales@example.com"});
    EXPECT_EQ(m_fakes.window.status(5), "1");
}

TEST_F(StandardExtractorsTest, WebAddressesComeFromTheLinks) {
    m_fakes.window.kind = extract::ContactKind::WebAddress;
    m_fakes.browser.address = "https://www.baidu.com/s?wd=a";
    m_fakes.browser.linkList = {"http://www.shop.example/", "https://www.baidu.com/more"};
    harvestPage("text");
    EXPECT_EQ(m_run.results().items(), std::vector<std::string>{"http://www.shop.example/"});
}

} // namespace
} // namespace tarnwick::testing
