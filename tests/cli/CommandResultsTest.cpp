#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "RunCli.h"
#include "store/ResultStore.h"
#include "store/StoreFile.h"
#include "support/CaseName.h"
#include "support/PythonCsv.h"
#include "support/StorePages.h"
#include "support/TempDir.h"
#include "text/Gbk.h"

namespace tarnwick::cli {
namespace {

using extract::ContactKind;
using testing::readFile;

// Values that need care in csv or JSON, and a Chinese one.
const std::vector<std::string> kAwkwardValues = {"a,b@x.ef", "say \"hi\"", "two\r\nlines", "back\\slash",
                                                 gbk::fromUtf8("深圳@例子.ef")};

// A store of two runs: the first (stopped) finds a@x.ef and a QQ number, the second (killed)
// a@x.ef again, b@x.ef and the awkward values.
class CommandResultsTest : public ::testing::Test {
protected:
    CommandResultsTest() {
        store::OpenedStore opened = store::ResultStore::openForRun(m_folder.path());
        store::ResultStore& resultStore = *opened.store;
        const std::int64_t first = resultStore.beginRun(testing::harvestRunDescription());
        resultStore.storePage(first, testing::storePage({"a@x.ef"}, 0, 0, ContactKind::Email, 10).records(), false);
        resultStore.storePage(first, testing::storePage({"12345"}, 0, 10, ContactKind::QQ, 20).records(), false);
        resultStore.endRun(first, testing::testTime(25), store::kStopped);
        const std::int64_t second = resultStore.beginRun(testing::harvestRunDescription(30));
        resultStore.storePage(second, testing::storePage({"a@x.ef", "b@x.ef"}, 1, 0, ContactKind::Email, 40).records(),
                              false);
        m_awkward = testing::storePage(kAwkwardValues, 2, 0, ContactKind::Email, 50);
        resultStore.storePage(second, m_awkward.records(), false);
    }

    CliResult results(std::vector<std::string> args) {
        args.insert(args.begin(), "results");
        args.insert(args.end(), {"--state-dir", m_folder.path()});
        return runCli(args);
    }

    testing::TempDir m_folder;
    testing::StorePage m_awkward;
};

TEST_F(CommandResultsTest, RunsListsOneLineARun) {
    const CliResult listed = results({"runs"});
    EXPECT_EQ(listed.status, kExitOk) << listed.err;
    EXPECT_EQ(listed.out, "1\t2026-12-13T09:00:00Z\t2026-12-13T09:00:25Z\tstopped\thttps://www.baidu.com\temail\t2\n"
                          "2\t2026-12-13T09:00:30Z\t-\tunfinished\thttps://www.baidu.com\temail\t7\n");
}

// Every field of the stored items, read back by a JSON parser and by Python's csv module; txt is
// the value alone in GBK with CR LF, as a harvest writes it.
TEST_F(CommandResultsTest, ExportFormatsReadBackByRealParsers) {
    ASSERT_EQ(results({"export", "--format", "jsonl", "-o", m_folder.file("out.jsonl")}).status, kExitOk);
    ASSERT_EQ(results({"export", "--format=csv", "-o", m_folder.file("out.csv")}).status, kExitOk);
    ASSERT_EQ(results({"export", "-o", m_folder.file("out.txt")}).status, kExitOk);

    std::istringstream lines(readFile(m_folder.file("out.jsonl")));
    const nlohmann::json rows = testing::rowsReadByPython(m_folder.file("out.csv"));
    ASSERT_EQ(rows.size(), 1 + 2 + kAwkwardValues.size());
    EXPECT_EQ(rows[0], nlohmann::json({"kind", "value", "keyword", "row", "engine", "page", "url", "found_at"}));
    std::string expectedTxt;
    std::string line;
    for (std::size_t i = 0; i < kAwkwardValues.size(); ++i) {
        const std::string value = gbk::toUtf8(kAwkwardValues[i]);
        const std::string keyword = gbk::toUtf8(m_awkward.source.keyword);
        if (i == 0) {
            ASSERT_TRUE(std::getline(lines, line) && std::getline(lines, line)) << "a@x.ef and b@x.ef first";
            expectedTxt = "a@x.ef\r\nb@x.ef\r\n";
        }
        ASSERT_TRUE(std::getline(lines, line));
        EXPECT_EQ(nlohmann::json::parse(line), nlohmann::json({{"kind", "email"},
                                                               {"value", value},
                                                               {"keyword", keyword},
                                                               {"row", 2},
                                                               {"engine", "https://www.baidu.com"},
                                                               {"page", 0},
                                                               {"url", m_awkward.source.url},
                                                               {"found_at", "2026-12-13T09:00:50Z"}}));
        EXPECT_EQ(rows[3 + i], nlohmann::json({"email", value, keyword, "2", "https://www.baidu.com", "0",
                                               m_awkward.source.url, "2026-12-13T09:00:50Z"}));
        expectedTxt += kAwkwardValues[i] + "\r\n";
    }
    EXPECT_FALSE(std::getline(lines, line));
    EXPECT_EQ(readFile(m_folder.file("out.txt")), expectedTxt);
}

struct ExportCase {
    std::string name;
    std::vector<std::string> options;
    std::string txt;
};

class ExportOptionsTest : public CommandResultsTest, public ::testing::WithParamInterface<ExportCase> {};

TEST_P(ExportOptionsTest, ChooseTheItems) {
    std::vector<std::string> args{"export"};
    args.insert(args.end(), GetParam().options.begin(), GetParam().options.end());
    const CliResult exported = results(args);
    EXPECT_EQ(exported.status, kExitOk) << exported.err;
    EXPECT_EQ(exported.out.substr(0, GetParam().txt.size()), GetParam().txt);
}

INSTANTIATE_TEST_SUITE_P(
    Options, ExportOptionsTest,
    ::testing::Values(ExportCase{"TheLatestRunByDefault", {}, "a@x.ef\r\nb@x.ef\r\na,b@x.ef\r\n"},
                      ExportCase{"OneRun", {"--run", "1"}, "a@x.ef\r\n12345\r\n"},
                      ExportCase{"EveryRun", {"--all"}, "a@x.ef\r\n12345\r\na@x.ef\r\nb@x.ef\r\n"},
                      ExportCase{"SomeKinds", {"--all", "--kind", "qq,fax"}, "12345\r\n"},
                      ExportCase{"Since", {"--all", "--since", "2026-12-13T09:00:20Z"}, "12345\r\na@x.ef\r\n"},
                      ExportCase{"NewOnly", {"--run=2", "--new-only"}, "b@x.ef\r\na,b@x.ef\r\n"}),
    testing::CaseName());

struct RefusalCase {
    std::string name;
    std::vector<std::string> args;
    std::string message;
};

class ResultsRefusalTest : public CommandResultsTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ResultsRefusalTest, IsBadUsage) {
    const CliResult refused = results(GetParam().args);
    EXPECT_EQ(refused.status, kExitUsage);
    EXPECT_EQ(refused.err.substr(0, refused.err.find('\n')), "tarnwick-cli results: " + GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Args, ResultsRefusalTest,
    ::testing::Values(RefusalCase{"UnknownAction", {"list"}, "unknown action 'list' (runs, export or forget)"},
                      RefusalCase{
                          "BadRun", {"export", "--run", "0"}, "bad --run '0' (a run's id: a whole number from 1)"},
                      RefusalCase{"RunAndAll", {"export", "--run", "1", "--all"}, "--run and --all exclude each other"},
                      RefusalCase{"BadSince",
                                  {"export", "--since", "yesterday"},
                                  "bad --since 'yesterday' (a date 2026-12-13 or a time 2026-12-13T09:30:05Z, UTC)"},
                      RefusalCase{"BadFormat", {"export", "--format", "xml"}, "bad --format 'xml' (txt, csv or jsonl)"},
                      RefusalCase{"ForgetWithoutRun", {"forget", "--yes"}, "--run is required"}),
    testing::CaseName());

TEST(CommandResults, NoActionIsBadUsage) {
    const CliResult refused = runCli({"results"});
    EXPECT_EQ(refused.status, kExitUsage);
    EXPECT_NE(refused.err.find("an action is needed: runs, export or forget"), std::string::npos);
}

// Forgetting asks for --yes first; a run that does not exist is a failure.
TEST_F(CommandResultsTest, ForgetRemovesARunOnlyWhenToldYes) {
    const CliResult asked = results({"forget", "--run", "1"});
    EXPECT_EQ(asked.status, kExitUsage);
    EXPECT_NE(asked.err.find("this removes run 1 (2026-12-13T09:00:00Z, 2 items)"), std::string::npos) << asked.err;
    EXPECT_EQ(results({"runs"}).out.substr(0, 2), "1\t");

    EXPECT_EQ(results({"forget", "--run", "1", "--yes"}).status, kExitOk);
    EXPECT_EQ(results({"runs"}).out.substr(0, 2), "2\t");
    EXPECT_EQ(results({"export", "--all"}).out.substr(0, 16), "a@x.ef\r\nb@x.ef\r\n");

    const CliResult missing = results({"forget", "--run", "1", "--yes"});
    EXPECT_EQ(missing.status, kExitFailure);
    EXPECT_NE(missing.err.find("there is no run 1"), std::string::npos);
}

// A folder without a store, or with a damaged one, is a failure that changes nothing.
TEST(CommandResults, AMissingOrDamagedStoreIsReportedAndLeftAsItIs) {
    testing::TempDir folder;
    const CliResult missing = runCli({"results", "runs", "--state-dir", folder.path()});
    EXPECT_EQ(missing.status, kExitFailure);
    EXPECT_EQ(missing.err,
              "tarnwick-cli results: there is no results store " + store::storePathIn(folder.path()) + "\n");
    const std::string path = folder.write(store::kStoreFileName, std::string(5000, 'x'));
    const CliResult damaged = runCli({"results", "export", "--state-dir", folder.path()});
    EXPECT_EQ(damaged.status, kExitFailure);
    EXPECT_NE(damaged.err.find("is damaged or no store"), std::string::npos) << damaged.err;
    EXPECT_EQ(readFile(path), std::string(5000, 'x'));
}

} // namespace
} // namespace tarnwick::cli
