#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RunCli.h"
#include "support/TempDir.h"

// "engines" and "url" with a user's engines.json in the folder --state-dir names.
namespace tarnwick::cli {
namespace {

const char* const kExampleEngine = R"({"engines": [{"name": "example", "title": "Example Search",
    "base_url": "https://search.example.com", "keyword_head": "/find?q=", "page_key": "&p=",
    "max_pages": 3, "next_page": {"texts": ["下一页"]}}]})";

TEST(CommandEngines, LongListingGivesShortNameBaseUrlAndName) {
    const CliResult result = runCli({"engines", "--long"});
    EXPECT_EQ(result.status, kExitOk);
    EXPECT_EQ(result.out, "baidu   https://www.baidu.com      Baidu\n"
                          "google  https://www.google.com.hk  Google Hong Kong\n"
                          "soso    https://www.soso.com       Soso\n"
                          "yahoo   https://www.yahoo.cn       Yahoo China\n"
                          "bing    https://cn.bing.com        Bing China\n"
                          "sogou   https://www.sogou.com      Sogou\n"
                          "so360   https://www.so.com         360 Search\n");
}

TEST(CommandEngines, UserFileInTheStateFolderAddsEngines) {
    testing::TempDir folder;
    folder.write("engines.json", kExampleEngine);
    const CliResult result = runCli({"engines", "--state-dir", folder.path()});
    EXPECT_EQ(result.status, kExitOk);
    EXPECT_EQ(result.err, "");
    const std::string last = "https://www.so.com\nhttps://search.example.com\n";
    ASSERT_GE(result.out.size(), last.size());
    EXPECT_EQ(result.out.substr(result.out.size() - last.size()), last);

    const CliResult url = runCli({"url", "--state-dir", folder.path(), "--engine", "example", "--page", "2", "a b"});
    EXPECT_EQ(url.out, "https://search.example.com/find?q=a+b&p=3\n");
}

TEST(CommandEngines, FaultyUserFileIsAWarningAndTheBuiltInEnginesStay) {
    testing::TempDir folder;
    folder.write("engines.json", R"({"engines": [{"name": "example"}]})");
    const CliResult result = runCli({"engines", "--state-dir", folder.path()});
    EXPECT_EQ(result.status, kExitOk);
    EXPECT_EQ(result.err, "tarnwick-cli engines: warning: " + folder.file("engines.json") +
                              ": engines[0].base_url: missing (the file is not used)\n");
    EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 7);
}

} // namespace
} // namespace tarnwick::cli
