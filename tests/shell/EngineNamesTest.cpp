#include "shell/mainwindow/EngineNames.h"

#include <QStringList>
#include <gtest/gtest.h>

#include "harvest/EngineRegistry.h"
#include "support/TempDir.h"
#include "text/Gbk.h"

namespace tarnwick::shell {
namespace {

QStringList namesOf(const harvest::EngineRegistry& engines) {
    QStringList names;
    for (const harvest::Engine* engine : engines.engines()) {
        names << engineName(*engine);
    }
    return names;
}

TEST(EngineNames, BuiltInEnginesGoByTheirChineseNames) {
    const harvest::EngineRegistry engines;
    EXPECT_EQ(namesOf(engines),
              (QStringList{QStringLiteral("百度"), QStringLiteral("谷歌香港"), QStringLiteral("搜搜（已关闭）"),
                           QStringLiteral("雅虎中国（已关闭）"), QStringLiteral("必应"), QStringLiteral("搜狗"),
                           QStringLiteral("360搜索")}));
    EXPECT_EQ(engineNameForTitle(engines, "Sogou"), QStringLiteral("搜狗"));
}

// A user's engine, a replacement of a built-in one included, goes by the title its file gives.
TEST(EngineNames, AUsersEnginesGoByTheirTitles) {
    testing::TempDir dir;
    dir.write("engines.json", R"json({"engines": [
        {"name": "sogou", "title": "Sogou (mine)", "base_url": "https://www.sogou.com", "keyword_head": "/web?q=",
         "page_key": "&page=", "max_pages": 2, "next_page": {"links": true}},
        {"name": "example", "title": "示例搜索", "base_url": "https://search.example.com", "keyword_head": "/q=",
         "page_key": "&p=", "max_pages": 2, "next_page": {"links": true}}]})json");
    const harvest::EngineRegistry engines(dir.path());
    ASSERT_TRUE(engines.problems().empty());
    const QStringList names = namesOf(engines);
    EXPECT_EQ(names.mid(4), (QStringList{QStringLiteral("必应"), QStringLiteral("Sogou (mine)"),
                                         QStringLiteral("360搜索"), QStringLiteral("示例搜索")}));
    // The run tells the title as the core keeps its texts, in GBK.
    EXPECT_EQ(engineNameForTitle(engines, gbk::fromUtf8("示例搜索")), QStringLiteral("示例搜索"));
    EXPECT_EQ(engineNameForTitle(engines, "Gone"), QStringLiteral("Gone"));
}

} // namespace
} // namespace tarnwick::shell
