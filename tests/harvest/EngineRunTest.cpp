#include <gtest/gtest.h>

#include "harvest/RunFixture.h"
#include "support/TempDir.h"

// Runs on engines that engines.json defines.
namespace tarnwick::testing {
namespace {

const std::string kBing = "https://cn.bing.com";

class EngineRunTest : public RunFixture {
protected:
    // A new run over the same fakes and folder, which reads the folder's engines.json.
    void reopen() {
        m_run = std::make_unique<harvest::HarvestRun>(m_fakes.ports(), m_folder.path(), m_extractors.set());
    }

    // A page at the address last asked for, with these links.
    void serveAt(const std::string& bodyText, const std::vector<std::string>& links) {
        m_fakes.browser.address = lastUrl();
        m_fakes.browser.linkList = links;
        servePage(bodyText);
    }
};

// Bing's pager is its links; a user's engines.json allows it two pages a keyword line.
TEST_F(EngineRunTest, BingRunFollowsItsLinkPagerUpToTheUsersPageLimit) {
    m_folder.write("engines.json", R"({"engines": [{
        "name": "bing", "title": "Bing China", "base_url": "https://cn.bing.com",
        "keyword_head": "/search?q=", "page_key": "&first=", "first_page": 1, "page_step": 10,
        "max_pages": 2, "next_page": {"links": true}}]})");
    reopen();
    m_fakes.settings.engine = kBing;
    startWith({gbk("深圳 a"), "b"});
    const std::string line1 = kBing + "/search?q=%E6%B7%B1%E5%9C%B3+a&first=";
    const std::string line2 = kBing + "/search?q=b&first=";

    serveAt("+1", {line1 + "11", line1 + "21"});
    EXPECT_EQ(lastUrl(), line1 + "11");
    serveAt("+2", {line1 + "1", line1 + "21"}); // a pager still, but the second page is the last
    EXPECT_EQ(lastUrl(), line2 + "1");
    serveAt("+3", {line2 + "1"}); // no later page
    EXPECT_TRUE(finished());
    EXPECT_EQ(m_fakes.browser.navigated, (std::vector<std::string>{line1 + "1", line1 + "11", line2 + "1"}));
    EXPECT_EQ(m_run->results().items(), (std::vector<std::string>{"email:1", "email:2", "email:3"}));
    EXPECT_EQ(readFile(m_folder.file("tarnwick.ini")).substr(0, kBing.size()), kBing);
}

TEST_F(EngineRunTest, FaultyEngineFileIsReportedAtStartUpAndBuiltInEnginesStayUsable) {
    m_folder.write("engines.json", R"({"engines": [{"name": "bing", "max_pages": 0}]})");
    m_folder.write("tarnwick.ini", "https://www.sogou.com\r\n0\r\nqcno\r\n5\r\neml\r\n");
    reopen();
    m_run->loadStartupFiles();
    ASSERT_EQ(m_fakes.events.notices, std::vector<harvest::RunNotice>{harvest::RunNotice::EngineFileUnused});
    EXPECT_EQ(m_fakes.events.noticeDetails.front(),
              m_folder.file("engines.json") + ": engines[0].base_url: missing (the file is not used)");
    EXPECT_TRUE(m_fakes.events.errors.empty());
    EXPECT_EQ(m_fakes.settings.engine, "https://www.sogou.com"); // the checkpoint was read all the same

    startWith({"a"});
    EXPECT_EQ(lastUrl(), "https://www.sogou.com/web?ie=utf8&query=a&page=1");
}

} // namespace
} // namespace tarnwick::testing
