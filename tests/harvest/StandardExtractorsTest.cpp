/*
 * Checks the run built with its default extractors, through the two-argument HarvestRun
 * constructor, then reads the result list. Each test starts a one-keyword run, loads one page into
 * the fake browser, then fires document-complete and a pacing tick, in that order. The cases cover
 * an email address in the page text, and web addresses taken either from the page's plain links or
 * from the engine's result links and their redirects.
 */
#include <gtest/gtest.h>

#include "harvest/HarvestRun.h"
#include "support/RunFakes.h"
#include "support/TempDir.h"

namespace tarnwick::testing {
namespace {

// The program's own wiring: the run with the real extractors.
class StandardExtractorsTest : public ::testing::Test {
protected:
    // Settings changed before this call, such as kind or engine, apply to the run it starts.
    void harvestPage(const std::string& bodyText) {
        m_fakes.settings.keywords = "a";
        m_run.start();
        m_fakes.browser.loadPage(bodyText);
        m_run.documentComplete();
        m_run.pacingTick();
    }

    TempDir m_folder;
    RunFakes m_fakes;
    // The run takes the fakes' ports and the folder's path, which works because both members are
    // declared above it.
    harvest::HarvestRun m_run{m_fakes.ports(), m_folder.path()};
};

TEST_F(StandardExtractorsTest, EmailAddressesOfThePageReachTheResultList) {
    // The address comes back in lower case and the second line gives nothing, so there is one
    // result and one result event.
    harvestPage("contact: Sales@Example.com\r\nnothing here");
    EXPECT_EQ(m_run.results().items(), std::vector<std::string>{"sales@example.com"});
    EXPECT_EQ(m_fakes.events.results, 1);
}

// An engine without result rules: the page's links that are not the engine's.
TEST_F(StandardExtractorsTest, WebAddressesComeFromTheLinks) {
    m_fakes.settings.kind = extract::ContactKind::WebAddress;
    m_fakes.settings.engine = "https://www.soso.com";
    m_fakes.browser.address = "https://www.soso.com/q?w=a";
    m_fakes.browser.linkList = {"http://www.shop.example/", "https://www.soso.com/more"};
    harvestPage("text");
    EXPECT_EQ(m_run.results().items(), std::vector<std::string>{"http://www.shop.example/"});
}

// An engine with result rules: the sites its results name, never its chrome or its redirects.
TEST_F(StandardExtractorsTest, WebAddressesComeFromTheResultsTheEnginesRulesPick) {
    m_fakes.settings.kind = extract::ContactKind::WebAddress;
    m_fakes.browser.address = "https://www.baidu.com/s?wd=a";
    m_fakes.browser.linkList = {"https://www.hao123.com/"};
    // Each result link comes with its target as shown on the page. The first names its site
    // directly. The second shows an empty target and is resolved through the redirect answer set
    // below. The third points back into the engine's own domain and yields nothing.
    m_fakes.browser.resultLinkList = {{"http://www.baidu.com/link?url=1", {"http://www.shop.example/"}},
                                      {"http://www.baidu.com/link?url=2", {""}},
                                      {"https://baike.baidu.com/item/a", {"https://baike.baidu.com/item/a"}}};
    harvest::RedirectAnswer second;
    second.outcome = harvest::RedirectAnswer::Outcome::Target;
    second.target = "https://second.example.cn/";
    m_fakes.browser.redirects["http://www.baidu.com/link?url=2"] = second;
    harvestPage("text");
    // The results follow the order of the result links, and the hao123 link from the plain link
    // list is not used.
    EXPECT_EQ(m_run.results().items(),
              (std::vector<std::string>{"http://www.shop.example/", "https://second.example.cn/"}));
    EXPECT_EQ(m_fakes.events.results, 2);
}

} // namespace
} // namespace tarnwick::testing
