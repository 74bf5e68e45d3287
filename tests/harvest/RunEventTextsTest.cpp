// The words every front end shows for the run's statuses and notices.
#include <gtest/gtest.h>

#include "harvest/RunEventTexts.h"
#include "support/CaseName.h"
#include "text/Gbk.h"

namespace tarnwick::testing {
namespace {

using harvest::RunNotice;
using harvest::RunStatus;

struct StatusCase {
    const char* name;
    RunStatus status;
    const char* text; // UTF-8
};

class StatusTextTest : public ::testing::TestWithParam<StatusCase> {};

TEST_P(StatusTextTest, EachStatusHasItsText) {
    EXPECT_EQ(harvest::statusText(GetParam().status), gbk::fromUtf8(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Statuses, StatusTextTest,
                         ::testing::Values(StatusCase{"Cleaning", RunStatus::Cleaning, "清空IE数据..."},
                                           StatusCase{"Searching", RunStatus::Searching, "正在搜索..."},
                                           StatusCase{"Stopping", RunStatus::Stopping, "终止搜索..."},
                                           StatusCase{"Blocked", RunStatus::Blocked,
                                                      "搜索引擎要求验证，请在右侧浏览器中完成验证"},
                                           StatusCase{"Finished", RunStatus::Finished, "搜索已经结束！"}),
                         CaseName());

struct NoticeCase {
    const char* name;
    RunNotice notice;
    const char* detail;
    const char* text; // UTF-8
};

class NoticeTextTest : public ::testing::TestWithParam<NoticeCase> {};

TEST_P(NoticeTextTest, EachNoticeHasItsText) {
    EXPECT_EQ(harvest::noticeText(GetParam().notice, GetParam().detail), gbk::fromUtf8(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(
    Notices, NoticeTextTest,
    ::testing::Values(NoticeCase{"NotOnline", RunNotice::NotOnline, "", "您还没有连接到网上！"},
                      NoticeCase{"StartRowPastEnd", RunNotice::StartRowPastEnd, "", "搜索起始行数超过关键字列表行数！"},
                      NoticeCase{"ProgressSaved", RunNotice::ProgressSaved, "", "已经保存当前网络搜索进程！"},
                      NoticeCase{"EngineFileUnused", RunNotice::EngineFileUnused,
                                 "/d/engines.json: engines[0].base_url: missing (the file is not used)",
                                 "搜索引擎定义文件有误，未被使用：\n/d/engines.json: engines[0].base_url: missing "
                                 "(the file is not used)"}),
    CaseName());

} // namespace
} // namespace tarnwick::testing
