#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "harvest/RunFixture.h"

// Where each result came from, and runs that read every page for several kinds.
namespace tarnwick::testing {
namespace {

using namespace std::chrono_literals;
using extract::ContactKind;

constexpr std::chrono::sys_seconds kFirstPageRead{std::chrono::sys_days{std::chrono::year{2026} / 12 / 13} + 9h};

class ResultSourceTest : public RunFixture {};

TEST_F(ResultSourceTest, EachResultKnowsItsKeywordLineEnginePageAddressAndTime) {
    const std::string baidu = engineBaseUrl(harvest::EngineId::Baidu);
    m_fakes.clock.time = kFirstPageRead;
    startWith({gbk("  深圳 旅游 mail: "), "b"});
    m_fakes.browser.address = "https://www.baidu.com/s?pn=0";
    servePage("+one\r\n" + universalPager()); // page 1 of line 1 (pn=0)
    m_fakes.clock.time += 65s;
    m_fakes.browser.address = "https://www.baidu.com/s?pn=10";
    servePage("+two"); // page 2 of line 1 (pn=10), no pager: line 2 begins
    m_fakes.settings.kind = ContactKind::QQ;
    m_fakes.browser.address = "https://www.baidu.com/s?b";
    servePage("+three");

    const extract::ResultList& results = m_run->results();
    ASSERT_EQ(results.items().size(), 3u);
    const extract::ResultSource& first = results.record(0).source;
    EXPECT_EQ(first.kind, ContactKind::Email);
    EXPECT_EQ(first.keyword, gbk("深圳 旅游 mail:")); // trimmed, as searched
    EXPECT_EQ(first.row, 0);
    EXPECT_EQ(first.engine, baidu);
    EXPECT_EQ(first.page, 0);
    EXPECT_EQ(first.url, "https://www.baidu.com/s?pn=0");
    EXPECT_EQ(first.foundAt, kFirstPageRead);

    const extract::ResultSource& second = results.record(1).source;
    EXPECT_EQ(second.row, 0);
    EXPECT_EQ(second.page, 10);
    EXPECT_EQ(second.url, "https://www.baidu.com/s?pn=10");
    EXPECT_EQ(second.foundAt, kFirstPageRead + 65s);

    const extract::ResultRecord third = results.record(2);
    EXPECT_EQ(third.value, "qq:three");
    EXPECT_EQ(third.source.kind, ContactKind::QQ);
    EXPECT_EQ(third.source.keyword, "b");
    EXPECT_EQ(third.source.row, 1);
    EXPECT_EQ(third.source.page, 0);
}

// With a selector text that names no engine the page lines stay empty, but the links are read.
TEST_F(ResultSourceTest, WithoutAnEngineTheQueryCarriedNoPageValue) {
    m_fakes.settings.engine = "no engine";
    m_fakes.settings.kind = ContactKind::WebAddress;
    m_fakes.browser.linkList = {"http://a.example/"};
    startWith({"kw"});
    servePage("+x");
    ASSERT_EQ(m_run->results().items().size(), 1u);
    EXPECT_EQ(m_run->results().record(0).source.engine, "no engine");
    EXPECT_EQ(m_run->results().record(0).source.page, std::nullopt);
    EXPECT_EQ(m_run->results().record(0).source.keyword, "kw");
}

// Extractors that hand over every "+" line's text as it is, whatever the kind, so the same value
// arrives under several kinds.
harvest::ExtractorSet untaggedExtractors() {
    auto lineExtractor = [](const std::vector<std::string>& lines, const extract::ResultFn& addResult) {
        for (const std::string& line : lines) {
            if (!line.empty() && line[0] == '+') {
                addResult(line.substr(1));
            }
        }
    };
    return {lineExtractor, lineExtractor, lineExtractor, lineExtractor,
            [](std::string_view, const std::vector<std::string>& links, const extract::ResultFn& appendResult) {
                for (const std::string& link : links) {
                    appendResult(link);
                }
            }};
}

class SeveralKindsTest : public RunFixture {
protected:
    void useUntaggedExtractors() {
        m_run = std::make_unique<harvest::HarvestRun>(m_fakes.ports(), m_folder.path(), untaggedExtractors());
    }

    std::vector<ContactKind> listedKinds() const {
        std::vector<ContactKind> kinds;
        for (std::size_t i = 0; i < m_run->results().items().size(); ++i) {
            kinds.push_back(m_run->results().record(i).source.kind);
        }
        return kinds;
    }
};

// Each page is read once and every chosen extractor runs on it, in the order chosen; with the
// filter on, each kind drops only repeats of its own items.
TEST_F(SeveralKindsTest, EachKindHasItsOwnDuplicateFilter) {
    useUntaggedExtractors();
    m_fakes.settings.kinds = {ContactKind::Mobile, ContactKind::Fax};
    m_fakes.settings.dedupeOn = true;
    startWith({"a"});
    servePage("+13812345678\r\n+13812345678\r\n" + universalPager());
    servePage("+13812345678\r\n+075526012345");
    EXPECT_EQ(m_fakes.browser.pageReads(), 2);
    EXPECT_EQ(m_run->results().items(),
              (std::vector<std::string>{"13812345678", "13812345678", "075526012345", "075526012345"}));
    EXPECT_EQ(listedKinds(),
              (std::vector<ContactKind>{ContactKind::Mobile, ContactKind::Fax, ContactKind::Mobile, ContactKind::Fax}));
    EXPECT_EQ(m_fakes.events.results, 4);
}

// A run of one kind keeps one filter for everything listed, also when the kind changes during
// the run.
TEST_F(SeveralKindsTest, OneKindComparesWithEverythingListed) {
    useUntaggedExtractors();
    m_fakes.settings.kind = ContactKind::Mobile;
    m_fakes.settings.dedupeOn = true;
    startWith({"a"});
    servePage("+13812345678\r\n" + universalPager());
    m_fakes.settings.kind = ContactKind::Fax;
    servePage("+13812345678\r\n+075526012345");
    EXPECT_EQ(m_run->results().items(), (std::vector<std::string>{"13812345678", "075526012345"}));
}

// The web addresses taken leave the page's lines to the kinds read after them.
TEST_F(SeveralKindsTest, WebAddressesFirstLeaveThePageLinesToTheOthers) {
    useUntaggedExtractors();
    m_fakes.settings.engine = "https://www.soso.com"; // an engine without result rules
    m_fakes.settings.kinds = {ContactKind::WebAddress, ContactKind::Email};
    m_fakes.browser.linkList = {"http://a.example/"};
    startWith({"a"});
    servePage("+x@host.ef.gh");
    EXPECT_EQ(m_run->results().items(), (std::vector<std::string>{"http://a.example/", "x@host.ef.gh"}));
    EXPECT_EQ(listedKinds(), (std::vector<ContactKind>{ContactKind::WebAddress, ContactKind::Email}));
    EXPECT_TRUE(m_run->pageLines().empty());
}

} // namespace
} // namespace tarnwick::testing
