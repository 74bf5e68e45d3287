#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "formats/OutputSink.h"
#include "formats/RecordReader.h"
#include "formats/Records.h"
#include "support/CaseName.h"
#include "text/Error.h"

namespace tarnwick::formats {
namespace {

using extract::ContactKind;

struct Read {
    std::string text;
    std::size_t line;
    std::string kind;
    std::string value;

    bool operator==(const Read&) const = default;
};

void PrintTo(const Read& read, std::ostream* out) {
    *out << "{line " << read.line << ", " << read.kind << ", \"" << read.value << "\", \"" << read.text << "\"}";
}

struct Reading {
    std::vector<Read> records;
    std::optional<CsvHeader> header;
    std::string error;
};

Reading readAll(Format format, const std::string& bytes) {
    Reading reading;
    const RecordFn keep = [&reading](const RecordText& record) {
        reading.records.push_back(
            {std::string(record.text), record.line, std::string(record.kind), std::string(record.value)});
    };
    try {
        if (format == Format::Csv) {
            reading.header = readCsvRecords(bytes, keep);
        } else {
            readJsonLinesRecords(bytes, keep);
        }
    } catch (const Error& error) {
        reading.error = error.what();
    }
    return reading;
}

// Values that need quoting in csv or escaping in JSON, as the writers write them, read back.
class RecordReadBackTest : public ::testing::TestWithParam<Format> {};

TEST_P(RecordReadBackTest, GivesBackEveryValueTheWriterWroteAndTheRecordsText) {
    const std::vector<std::string> values = {
        "plain@host.ef.gh", "a,b", "say \"hi\"", "two\r\nlines", "lf\nonly", "cr\ronly",
        " spaced ",         "\"",  "",           "back\\slash",  "\x01\x1f", "\xC9\xEE\xDB\xDA,\"\n"};
    const extract::ResultSource source{
        ContactKind::Fax, "k", 3, "https://www.baidu.com", 10, "https://www.baidu.com/s?x", {}};
    StringOutput sink;
    HarvestRecordWriter writer(GetParam(), sink);
    for (const std::string& value : values) {
        writer.write({value, source});
    }
    const Reading reading = readAll(GetParam(), sink.bytes());

    ASSERT_EQ(reading.error, "");
    ASSERT_EQ(reading.records.size(), values.size());
    const std::string lineEnd = GetParam() == Format::Csv ? "\r\n" : "\n";
    std::string rewritten = reading.header ? std::string(reading.header->text) + lineEnd : "";
    for (std::size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(reading.records[i].kind, "fax");
        EXPECT_EQ(reading.records[i].value, i + 1 == values.size() ? "深圳,\"\n" : values[i]);
        rewritten += reading.records[i].text + lineEnd;
    }
    EXPECT_EQ(rewritten, sink.bytes()) << "each record's text as it stood";
}

INSTANTIATE_TEST_SUITE_P(Formats, RecordReadBackTest, ::testing::Values(Format::Csv, Format::Jsonl),
                         [](const ::testing::TestParamInfo<Format>& testCase) {
                             return std::string(testCase.param == Format::Csv ? "Csv" : "Jsonl");
                         });

struct ReadCase {
    std::string name;
    Format format;
    std::string bytes;
    std::vector<Read> records;
    std::string error;
};

class RecordReadCaseTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(RecordReadCaseTest, ReadsTheRecordsOrSaysWhereTheFileGoesWrong) {
    const Reading reading = readAll(GetParam().format, GetParam().bytes);
    EXPECT_EQ(reading.records, GetParam().records);
    EXPECT_EQ(reading.error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Csv, RecordReadCaseTest,
    ::testing::Values(
        ReadCase{"ColumnsInAnyOrder",
                 Format::Csv,
                 "value,row,kind\r\na@b.cd,1,email\r\n",
                 {{"a@b.cd,1,email", 2, "email", "a@b.cd"}},
                 ""},
        ReadCase{"LineEndsOfEveryKindAndEmptyLines",
                 Format::Csv,
                 "kind,value\n\nqq,1\rqq,2\r\n\r\nqq,3",
                 {{"qq,1", 3, "qq", "1"}, {"qq,2", 4, "qq", "2"}, {"qq,3", 6, "qq", "3"}},
                 ""},
        ReadCase{"ByteOrderMarkBeforeTheHeader",
                 Format::Csv,
                 "\xEF\xBB\xBFkind,value\r\nqq,1\r\n",
                 {{"qq,1", 2, "qq", "1"}},
                 ""},
        ReadCase{"QuotedLineBreaksCountAsLines",
                 Format::Csv,
                 "kind,value\r\nqq,\"1\r\n2\n3\"\r\nqq,4\r\n",
                 {{"qq,\"1\r\n2\n3\"", 2, "qq", "1\r\n2\n3"}, {"qq,4", 5, "qq", "4"}},
                 ""},
        ReadCase{"AQuoteInsideAnUnquotedFieldIsText",
                 Format::Csv,
                 "kind,value\r\nqq,a\"b\r\n",
                 {{"qq,a\"b", 2, "qq", "a\"b"}},
                 ""},
        ReadCase{"OnlyAHeader", Format::Csv, "kind,value\r\n", {}, ""}, ReadCase{"Empty", Format::Csv, "", {}, ""},
        ReadCase{
            "NoKindColumn", Format::Csv, "type,value\r\nqq,1\r\n", {}, "line 1: the header row has no column \"kind\""},
        ReadCase{"NoValueColumn", Format::Csv, "kind,line\r\n", {}, "line 1: the header row has no column \"value\""},
        ReadCase{"TooFewFields",
                 Format::Csv,
                 "kind,value,row\r\nqq,1,0\r\n\r\nqq,2\r\n",
                 {{"qq,1,0", 2, "qq", "1"}},
                 "line 4: 2 fields where the header row has 3"},
        ReadCase{"TooManyFields",
                 Format::Csv,
                 "kind,value\r\nqq,1,x\r\n",
                 {},
                 "line 2: 3 fields where the header row has 2"},
        ReadCase{
            "UnclosedQuote", Format::Csv, "kind,value\r\nqq,\"1\r\n2\r\n", {}, "line 2: a quoted field is not closed"},
        ReadCase{"TextAfterAQuotedField",
                 Format::Csv,
                 "kind,value\r\nqq,\"1\"2\r\n",
                 {},
                 "line 2: text after a quoted field"},
        // Two files joined with cat: the second's byte-order mark and header row are no record.
        ReadCase{"HeaderRowAgainAfterAByteOrderMark",
                 Format::Csv,
                 "\xEF\xBB\xBFkind,value\r\nqq,1\r\n\xEF\xBB\xBFkind,value\r\nqq,2\r\nkind,value\r\n",
                 {{"qq,1", 2, "qq", "1"}, {"qq,2", 4, "qq", "2"}},
                 ""},
        ReadCase{"TwoByteOrderMarks",
                 Format::Csv,
                 "\xEF\xBB\xBF\xEF\xBB\xBFkind,value\r\nqq,1\r\n\xEF\xBB\xBF\xEF\xBB\xBFqq,2\r\n",
                 {{"qq,1", 2, "qq", "1"}, {"qq,2", 3, "qq", "2"}},
                 ""},
        ReadCase{"HeaderRowOfOtherColumnsInsideTheData",
                 Format::Csv,
                 "kind,value,row\r\nqq,1,0\r\nkind,value,line\r\nqq,2,7\r\n",
                 {{"qq,1,0", 2, "qq", "1"}},
                 "line 3: a header row of other columns inside the data"},
        ReadCase{"GbkBytes",
                 Format::Csv,
                 "kind,value\r\nqq,1\r\nemail,\xC9\xEE@x.cn\r\n",
                 {{"qq,1", 2, "qq", "1"}},
                 "line 3: bytes that are not UTF-8 text"},
        ReadCase{"OverlongUtf8InTheHeader",
                 Format::Csv,
                 "kind,value,\xC0\xAF\r\n",
                 {},
                 "line 1: bytes that are not UTF-8 text"}),
    tarnwick::testing::CaseName());

INSTANTIATE_TEST_SUITE_P(
    Jsonl, RecordReadCaseTest,
    ::testing::Values(ReadCase{"MembersInAnyOrderAndEscapes",
                               Format::Jsonl,
                               "{\"row\":1,\"value\":\"a\\u0040b\",\"kind\":\"email\"}\n",
                               {{"{\"row\":1,\"value\":\"a\\u0040b\",\"kind\":\"email\"}", 1, "email", "a@b"}},
                               ""},
                      ReadCase{"LineEndsOfEveryKindAndBlankLines",
                               Format::Jsonl,
                               "{\"kind\":\"qq\",\"value\":\"1\"}\r\n "
                               "\n{\"kind\":\"qq\",\"value\":\"2\"}\r{\"kind\":\"qq\",\"value\":\"3\"}",
                               {{"{\"kind\":\"qq\",\"value\":\"1\"}", 1, "qq", "1"},
                                {"{\"kind\":\"qq\",\"value\":\"2\"}", 3, "qq", "2"},
                                {"{\"kind\":\"qq\",\"value\":\"3\"}", 4, "qq", "3"}},
                               ""},
                      ReadCase{"NoJson",
                               Format::Jsonl,
                               "{\"kind\":\"qq\",\"value\":\"1\"}\n{\"kind\":\"qq\",\"val",
                               {{"{\"kind\":\"qq\",\"value\":\"1\"}", 1, "qq", "1"}},
                               "line 2: no JSON text"},
                      ReadCase{"NoObject", Format::Jsonl, "[\"qq\",\"1\"]\n", {}, "line 1: no JSON object"},
                      ReadCase{"NoValue",
                               Format::Jsonl,
                               "{\"kind\":\"qq\"}\n",
                               {},
                               "line 1: an object without the strings \"kind\" and \"value\""},
                      ReadCase{"ValueNotAString",
                               Format::Jsonl,
                               "{\"kind\":\"qq\",\"value\":1}\n",
                               {},
                               "line 1: an object without the strings \"kind\" and \"value\""},
                      ReadCase{"BytesThatAreNoUtf8",
                               Format::Jsonl,
                               "{\"kind\":\"qq\",\"value\":\"\xC9\xEE\"}\n",
                               {},
                               "line 1: bytes that are not UTF-8 text"},
                      // The file's own mark, and that of a second file joined to it with cat.
                      ReadCase{"ByteOrderMarksAreNoPartOfTheRecords",
                               Format::Jsonl,
                               "\xEF\xBB\xBF{\"kind\":\"qq\",\"value\":\"1\"}\n\xEF\xBB\xBF{\"kind\":\"qq\","
                               "\"value\":\"2\"}\n\xEF\xBB\xBF\n",
                               {{"{\"kind\":\"qq\",\"value\":\"1\"}", 1, "qq", "1"},
                                {"{\"kind\":\"qq\",\"value\":\"2\"}", 2, "qq", "2"}},
                               ""},
                      // JSON readers pass over one mark themselves, so a second must not reach the output.
                      ReadCase{"TwoByteOrderMarks",
                               Format::Jsonl,
                               "\xEF\xBB\xBF\xEF\xBB\xBF{\"kind\":\"qq\",\"value\":\"1\"}\n",
                               {{"{\"kind\":\"qq\",\"value\":\"1\"}", 1, "qq", "1"}},
                               ""}),
    tarnwick::testing::CaseName());

} // namespace
} // namespace tarnwick::formats
