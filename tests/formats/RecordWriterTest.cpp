#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "formats/OutputSink.h"
#include "formats/Records.h"
#include "support/CaseName.h"
#include "support/TempDir.h"

namespace tarnwick::formats {
namespace {

using namespace std::chrono_literals;
using extract::ContactKind;
using tarnwick::testing::TempDir;

// 深圳 旅游 mail: in GBK and in UTF-8.
constexpr char kKeywordGbk[] = "\xC9\xEE\xDB\xDA \xC2\xC3\xD3\xCE mail:";
constexpr char kKeywordUtf8[] = "深圳 旅游 mail:";

// 2026-12-13T09:30:05Z
constexpr std::chrono::sys_seconds kFoundAt{std::chrono::sys_days{std::chrono::year{2026} / 12 / 13} + 9h + 30min + 5s};

extract::ResultSource baiduSource() {
    return {ContactKind::Email,
            kKeywordGbk,
            3,
            "https://www.baidu.com",
            10,
            "https://www.baidu.com/s?wd=x&pn=10",
            kFoundAt};
}

std::string harvestOutput(Format format, const std::vector<std::string>& values, const extract::ResultSource& source) {
    StringOutput sink;
    HarvestRecordWriter writer(format, sink);
    for (const std::string& value : values) {
        writer.write({value, source});
    }
    sink.finish();
    return sink.bytes();
}

// Values a field may hold that need care in csv or JSON: a comma, quotes, line breaks, a leading
// space, a backslash, control bytes.
const std::vector<std::string> kAwkwardValues = {
    "plain@host.ef.gh",      "a,b", "say \"hi\"", "two\r\nlines", "lf\nonly", " spaced ", "\"", "", "back\\slash",
    std::string(40, '\x01'), // control bytes: six bytes each in JSON
    "\xC9\xEE\xDB\xDA,\"\n", // 深圳 with a comma, a quote and a break
};

std::string utf8Of(const std::string& gbkValue) {
    return gbkValue == kAwkwardValues.back() ? std::string("深圳,\"\n") : gbkValue;
}

TEST(HarvestRecords, TxtIsTheItemInGbkWithCrLf) {
    EXPECT_EQ(harvestOutput(Format::Txt, {"a@host.ef.gh", "\xC9\xEE"}, baiduSource()), "a@host.ef.gh\r\n\xC9\xEE\r\n");
}

TEST(HarvestRecords, CsvHasAHeaderRowAndEveryFieldInUtf8) {
    EXPECT_EQ(harvestOutput(Format::Csv, {"a@host.ef.gh"}, baiduSource()),
              "kind,value,keyword,row,engine,page,url,found_at\r\n"
              "email,a@host.ef.gh," +
                  std::string(kKeywordUtf8) +
                  ",3,https://www.baidu.com,10,https://www.baidu.com/s?wd=x&pn=10,2026-12-13T09:30:05Z\r\n");
}

TEST(HarvestRecords, JsonLinesHoldOneObjectALineWithTheFieldsInOrder) {
    extract::ResultSource source = baiduSource();
    source.page.reset(); // no engine named: the query carried no page value
    EXPECT_EQ(harvestOutput(Format::Jsonl, {"a@host.ef.gh"}, source),
              "{\"kind\":\"email\",\"value\":\"a@host.ef.gh\",\"keyword\":\"" + std::string(kKeywordUtf8) +
                  "\",\"row\":3,\"engine\":\"https://www.baidu.com\",\"page\":null,"
                  "\"url\":\"https://www.baidu.com/s?wd=x&pn=10\",\"found_at\":\"2026-12-13T09:30:05Z\"}\n");
}

struct QuotingCase {
    std::string name;
    std::string value;
    std::string field;
};

class CsvQuotingTest : public ::testing::TestWithParam<QuotingCase> {};

// RFC 4180: only a field holding a comma, a quote, CR or LF is quoted, with its quotes doubled.
TEST_P(CsvQuotingTest, QuotesOnlyWhatNeedsIt) {
    StringOutput sink;
    LineRecordWriter(Format::Csv, sink).write(ContactKind::QQ, GetParam().value, 7);
    EXPECT_EQ(sink.bytes(), "kind,value,line\r\nqq," + GetParam().field + ",7\r\n");
}

INSTANTIATE_TEST_SUITE_P(Formats, CsvQuotingTest,
                         ::testing::Values(QuotingCase{"Plain", "12345", "12345"},
                                           QuotingCase{"Comma", "a,b", "\"a,b\""},
                                           QuotingCase{"Quote", "say \"hi\"", "\"say \"\"hi\"\"\""},
                                           QuotingCase{"CrLf", "a\r\nb", "\"a\r\nb\""},
                                           QuotingCase{"Cr", "a\rb", "\"a\rb\""}, QuotingCase{"Lf", "a\nb", "\"a\nb\""},
                                           QuotingCase{"Spaces", " a b ", " a b "}, QuotingCase{"Empty", "", ""}),
                         tarnwick::testing::CaseName());

TEST(LineRecords, CsvHeaderCanBeLeftOutForAFileThatHasOne) {
    StringOutput sink;
    LineRecordWriter(Format::Csv, sink, {.csvHeader = false}).write(ContactKind::Fax, "0755-26012345", 2);
    EXPECT_EQ(sink.bytes(), "fax,0755-26012345,2\r\n");
}

TEST(LineRecords, TxtTakesItsLineEndAndEncoding) {
    StringOutput sink;
    LineRecordWriter(Format::Txt, sink, {.txtLineEnd = "\n", .txtUtf8 = true}).write(ContactKind::Email, "\xC9\xEE", 1);
    EXPECT_EQ(sink.bytes(), "深\n");
}

// Every awkward value read back by nlohmann-json's parser is the value in UTF-8, and the other
// fields keep their types.
TEST(HarvestRecords, JsonLinesReadBackByAJsonParser) {
    std::istringstream lines(harvestOutput(Format::Jsonl, kAwkwardValues, baiduSource()));
    std::string line;
    for (const std::string& value : kAwkwardValues) {
        ASSERT_TRUE(std::getline(lines, line));
        const nlohmann::json object = nlohmann::json::parse(line);
        EXPECT_EQ(object.at("value"), utf8Of(value));
        EXPECT_EQ(object.at("keyword"), kKeywordUtf8);
        EXPECT_EQ(object.at("row"), 3);
        EXPECT_EQ(object.at("page"), 10);
        EXPECT_EQ(object.at("found_at"), "2026-12-13T09:30:05Z");
    }
    EXPECT_FALSE(std::getline(lines, line));
}

// Runs Python's csv module over a file and prints every row as a JSON array, one a line.
nlohmann::json rowsReadByPython(const std::string& csvPath) {
    const char* python = std::getenv("TARNWICK_PYTHON");
    const std::string command = std::string(python != nullptr ? python : "python3") +
                                " -c 'import csv, json, sys\n"
                                "with open(sys.argv[1], newline=\"\", encoding=\"utf-8\") as f:\n"
                                "    print(json.dumps(list(csv.reader(f))))' " +
                                csvPath;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), &::pclose);
    std::string output;
    std::array<char, 4096> buffer{};
    for (std::size_t got; (got = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0;) {
        output.append(buffer.data(), got);
    }
    return nlohmann::json::parse(output);
}

TEST(HarvestRecords, CsvReadBackByPythonsCsvModule) {
    TempDir dir;
    const std::string path = dir.write("results.csv", harvestOutput(Format::Csv, kAwkwardValues, baiduSource()));
    const nlohmann::json rows = rowsReadByPython(path);
    ASSERT_EQ(rows.size(), kAwkwardValues.size() + 1);
    EXPECT_EQ(rows[0], nlohmann::json({"kind", "value", "keyword", "row", "engine", "page", "url", "found_at"}));
    for (std::size_t i = 0; i < kAwkwardValues.size(); ++i) {
        EXPECT_EQ(rows[i + 1],
                  nlohmann::json({"email", utf8Of(kAwkwardValues[i]), kKeywordUtf8, "3", "https://www.baidu.com", "10",
                                  "https://www.baidu.com/s?wd=x&pn=10", "2026-12-13T09:30:05Z"}))
            << i;
    }
}

TEST(FoundAt, IsIso8601InUtc) {
    EXPECT_EQ(isoUtcTime(kFoundAt), "2026-12-13T09:30:05Z");
    EXPECT_EQ(isoUtcTime(std::chrono::sys_seconds{}), "1970-01-01T00:00:00Z");
}

TEST(FormatNames, AreTheThreeLowerCaseNames) {
    EXPECT_EQ(formatFromName("txt"), Format::Txt);
    EXPECT_EQ(formatFromName("csv"), Format::Csv);
    EXPECT_EQ(formatFromName("jsonl"), Format::Jsonl);
    EXPECT_EQ(formatFromName("json"), std::nullopt);
    EXPECT_EQ(formatFromName("CSV"), std::nullopt);
}

} // namespace
} // namespace tarnwick::formats
