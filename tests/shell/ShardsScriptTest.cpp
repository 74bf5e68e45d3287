#include <QProcessEnvironment>
#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "HarvestRunner.h"
#include "SkipUnlessItCanRun.h"
#include "support/TempDir.h"
#include "text/Gbk.h"
#include "text/Lines.h"

// scripts/shards.sh end to end: the local stand-in of the Kubernetes Indexed Job runs the Job's
// entry point once per shard against the fixture engine server, then the merge.
namespace tarnwick::shell {
namespace {

using testing::HarvestRunner;

std::vector<std::string> fileLines(const std::string& path) {
    return text::splitLines(testing::readFile(path));
}

// (value, row) of each record of a JSON Lines file.
std::vector<std::pair<std::string, int>> valuesAndRows(const std::string& path) {
    std::vector<std::pair<std::string, int>> records;
    for (const std::string& line : fileLines(path)) {
        const nlohmann::json record = nlohmann::json::parse(line);
        records.emplace_back(record.at("value").get<std::string>(), record.at("row").get<int>());
    }
    return records;
}

TEST(ShardsScriptTest, TwoShardsSearchEveryRowOnceAndMergeIntoOneFileKeepingTheFirstFind) {
    testing::TempDir dir;
    // The script starts a fixture engine server of its own and points the browser at it.
    HarvestRunner script(0, QString::fromStdString(dir.path()));
    TARNWICK_SKIP_UNLESS_IT_CAN_RUN(script);
    // Rows 0 and 3 find the same contact (k1 names a line's contacts on the fixture pages), one in
    // each shard; row 0 has two result pages.
    const std::string keywords =
        dir.write("keywords.txt", gbk::fromUtf8("深圳 k1 n2\r\n广州 k2\r\nk3\r\n深圳 k1 传真\r\nk4\r\n"));
    const std::string out = dir.file("out");
    script.setEnvironment(QStringLiteral("BUILD_DIR"), QStringLiteral(TARNWICK_BUILD_DIR));
    script.setEnvironment(QStringLiteral("OUT_DIR"), QString::fromStdString(out));
    script.setEnvironment(QStringLiteral("PACE"), QStringLiteral("1"));
    script.startProgram(QStringLiteral("bash"), {QStringLiteral(TARNWICK_SOURCE_DIR "/scripts/shards.sh"),
                                                 QStringLiteral("2"), QString::fromStdString(keywords)});
    ASSERT_TRUE(script.finish(300000)) << script.errorOutput().toStdString();
    const std::string output = script.process().readAllStandardOutput().toStdString();
    ASSERT_EQ(script.exitCode(), 0) << output << script.errorOutput().toStdString();

    using Records = std::vector<std::pair<std::string, int>>;
    EXPECT_EQ(valuesAndRows(out + "/shard-0-of-2.jsonl"), (Records{{"k1v1@mail.example.com", 0},
                                                                   {"k1v2@mail.example.com", 0},
                                                                   {"k3v1@mail.example.com", 2},
                                                                   {"k4v1@mail.example.com", 4}}));
    EXPECT_EQ(valuesAndRows(out + "/shard-1-of-2.jsonl"),
              (Records{{"k2v1@mail.example.com", 1}, {"k1v1@mail.example.com", 3}}));
    EXPECT_EQ(valuesAndRows(out + "/merged.jsonl"), (Records{{"k1v1@mail.example.com", 0},
                                                             {"k1v2@mail.example.com", 0},
                                                             {"k3v1@mail.example.com", 2},
                                                             {"k4v1@mail.example.com", 4},
                                                             {"k2v1@mail.example.com", 1}}));
    EXPECT_NE(output.find("merged: " + out + "/merged.jsonl"), std::string::npos) << output;

    // Every row was asked for once by one shard or the other (深圳, 广州 and 传真 as UTF-8).
    std::vector<std::string> requests;
    for (const std::string& line : fileLines(out + "/engine-server.log")) {
        if (line.starts_with("GET /web?")) {
            requests.push_back(line.substr(4));
        }
    }
    std::sort(requests.begin(), requests.end());
    EXPECT_EQ(requests, (std::vector<std::string>{
                            "/web?ie=utf8&query=%E5%B9%BF%E5%B7%9E+k2&page=1",
                            "/web?ie=utf8&query=%E6%B7%B1%E5%9C%B3+k1+%E4%BC%A0%E7%9C%9F&page=1",
                            "/web?ie=utf8&query=%E6%B7%B1%E5%9C%B3+k1+n2&page=1",
                            "/web?ie=utf8&query=%E6%B7%B1%E5%9C%B3+k1+n2&page=2",
                            "/web?ie=utf8&query=k3&page=1",
                            "/web?ie=utf8&query=k4&page=1",
                        }));
    // Each shard's checkpoint names its last row in the whole list.
    EXPECT_EQ(fileLines(out + "/state/shard-0-of-2/tarnwick.ini").at(1), "4");
    EXPECT_EQ(fileLines(out + "/state/shard-1-of-2/tarnwick.ini").at(1), "3");
}

} // namespace
} // namespace tarnwick::shell
