#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "formats/OutputSink.h"
#include "formats/Records.h"
#include "support/CaseName.h"
#include "support/PythonCsv.h"
#include "support/TempDir.h"

namespace tarnwick::formats {
namespace {

using namespace std::chrono_literals;
using extract::ContactKind;
using tarnwick::testing::rowsReadByPython;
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

// Text read back from a file that holds UTF-8 (the results store) makes the same record in every
// format as the GBK text it came from.
TEST(HarvestRecords, Utf8TextMakesTheSameRecordsAsItsGbkText) {
    for (const Format format : {Format::Txt, Format::Csv, Format::Jsonl}) {
        StringOutput fromGbk;
        StringOutput fromUtf8;
        const auto gbkWriter = makeRecordWriter(format, fromGbk, {"value", "row"});
        const auto utf8Writer = makeRecordWriter(format, fromUtf8, {"value", "row"});
        for (const std::string& value : kAwkwardValues) {
            const std::string utf8 = utf8Of(value);
            gbkWriter->write(std::array{FieldValue::text(value), FieldValue::integer(3)});
            utf8Writer->write(std::array{FieldValue::utf8Text(utf8), FieldValue::integer(3)});
        }
        EXPECT_EQ(fromUtf8.bytes(), fromGbk.bytes()) << static_cast<int>(format);
    }
}

struct TimeCase {
    std::string name;
    std::string text;
    std::optional<std::chrono::sys_seconds> time;
};

class ParseTimeTest : public ::testing::TestWithParam<TimeCase> {};

TEST_P(ParseTimeTest, ReadsAnIsoTimeOrDateInUtc) {
    EXPECT_EQ(parseIsoUtcTime(GetParam().text), GetParam().time);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ParseTimeTest,
    ::testing::Values(TimeCase{"Time", "2026-12-13T09:30:05Z", kFoundAt},
                      TimeCase{"Date", "2026-12-13", std::chrono::sys_days{std::chrono::year{2026} / 12 / 13}},
                      TimeCase{"LeapDay", "2028-02-29", std::chrono::sys_days{std::chrono::year{2028} / 2 / 29}},
                      TimeCase{"NoSuchDay", "2026-02-29", std::nullopt},
                      TimeCase{"NoSuchHour", "2026-12-13T24:00:00Z", std::nullopt},
                      TimeCase{"WithoutZone", "2026-12-13T09:30:05", std::nullopt},
                      TimeCase{"SpaceForT", "2026-12-13 09:30:05Z", std::nullopt},
                      TimeCase{"ShortMonth", "2026-1-13", std::nullopt}, TimeCase{"Empty", "", std::nullopt}),
    tarnwick::testing::CaseName());

TEST(FormatNames, AreTheThreeLowerCaseNames) {
    EXPECT_EQ(formatFromName("txt"), Format::Txt);
    EXPECT_EQ(formatFromName("csv"), Format::Csv);
    EXPECT_EQ(formatFromName("jsonl"), Format::Jsonl);
    EXPECT_EQ(formatFromName("json"), std::nullopt);
    EXPECT_EQ(formatFromName("CSV"), std::nullopt);
}

} // namespace
} // namespace tarnwick::formats
