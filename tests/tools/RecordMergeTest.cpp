#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/OutputSink.h"
#include "formats/Records.h"
#include "support/CaseName.h"
#include "support/TempDir.h"
#include "tools/RecordMerge.h"

// Merging the csv and jsonl outputs of runs over parts of one keyword list.
namespace tarnwick::tools {
namespace {

using extract::ContactKind;
using formats::Format;
using testing::readFile;
using testing::TempDir;

struct Found {
    ContactKind kind;
    std::string value;
    std::int32_t row;
};

// The output a run writes for what it found, each on the result page of its row.
std::string runOutput(Format format, const std::vector<Found>& found) {
    formats::StringOutput sink;
    formats::HarvestRecordWriter writer(format, sink);
    for (const Found& item : found) {
        const extract::ResultSource source{item.kind, "k" + std::to_string(item.row),
                                           item.row,  "https://www.sogou.com",
                                           1,         "https://www.sogou.com/web?query=k" + std::to_string(item.row),
                                           {}};
        writer.write({item.value, source});
    }
    return sink.bytes();
}

// Two shards of a list of four rows: the even rows and the odd ones. Both found a@x.cn and
// b@x.cn; each shard also found an item twice, as a run without --dedupe does.
const std::vector<Found> kEvenRows = {{ContactKind::Email, "a@x.cn", 0},
                                      {ContactKind::QQ, "12345", 0},
                                      {ContactKind::Email, "b@x.cn", 2},
                                      {ContactKind::Email, "A@x.cn", 2},
                                      {ContactKind::Email, "b@x.cn", 2}};
const std::vector<Found> kOddRows = {{ContactKind::Email, "a@x.cn", 1},
                                     {ContactKind::Fax, "12345", 1},
                                     {ContactKind::Email, "b@x.cn", 3},
                                     {ContactKind::Email, "c@x.cn", 3},
                                     {ContactKind::Email, "c@x.cn", 3}};

struct FormatCase {
    const char* name;
    Format format;
};

void PrintTo(const FormatCase& row, std::ostream* out) {
    *out << row.name;
}

class RecordMergeTest : public ::testing::TestWithParam<FormatCase> {
protected:
    static Format format() { return GetParam().format; }

    std::string shard(const std::string& name, const std::vector<Found>& found) const {
        return m_dir.write(name, runOutput(format(), found));
    }

    TempDir m_dir;
};

TEST_P(RecordMergeTest, KeepsTheFirstRecordOfEachKindAndValueAcrossShards) {
    const std::string even = shard("even", kEvenRows);
    const std::string odd = shard("odd", kOddRows);
    const std::string output = m_dir.file("merged");

    MergeOutcome outcome = mergeRecordFiles({even, odd}, output, format());
    EXPECT_EQ(outcome.error, std::nullopt);
    EXPECT_EQ(outcome.lineCount, 6u);
    // Letter case counts, as in a run's duplicate filter; the same value of another kind is another item.
    EXPECT_EQ(readFile(output), runOutput(format(), {{ContactKind::Email, "a@x.cn", 0},
                                                     {ContactKind::QQ, "12345", 0},
                                                     {ContactKind::Email, "b@x.cn", 2},
                                                     {ContactKind::Email, "A@x.cn", 2},
                                                     {ContactKind::Fax, "12345", 1},
                                                     {ContactKind::Email, "c@x.cn", 3}}));

    // The other order keeps the odd rows' records of a@x.cn and b@x.cn.
    outcome = mergeRecordFiles({odd, even}, output, format());
    EXPECT_EQ(outcome.lineCount, 6u);
    EXPECT_EQ(readFile(output), runOutput(format(), {{ContactKind::Email, "a@x.cn", 1},
                                                     {ContactKind::Fax, "12345", 1},
                                                     {ContactKind::Email, "b@x.cn", 3},
                                                     {ContactKind::Email, "c@x.cn", 3},
                                                     {ContactKind::QQ, "12345", 0},
                                                     {ContactKind::Email, "A@x.cn", 2}}));
}

// A shard whose rows lie past a short list writes nothing at all.
TEST_P(RecordMergeTest, AnEmptyShardAddsNothing) {
    const std::string output = m_dir.file("merged");
    const MergeOutcome outcome = mergeRecordFiles(
        {m_dir.write("empty", ""), shard("odd", kOddRows), m_dir.write("empty2", "")}, output, format());
    EXPECT_EQ(outcome.lineCount, 4u);
    EXPECT_EQ(readFile(output), runOutput(format(), {{ContactKind::Email, "a@x.cn", 1},
                                                     {ContactKind::Fax, "12345", 1},
                                                     {ContactKind::Email, "b@x.cn", 3},
                                                     {ContactKind::Email, "c@x.cn", 3}}));
    EXPECT_EQ(mergeRecordFiles({m_dir.write("empty3", "")}, output, format()).lineCount, 0u);
    EXPECT_EQ(readFile(output), "");
}

TEST_P(RecordMergeTest, TheOutputMayBeOneOfTheInputs) {
    const std::string even = shard("even", kEvenRows);
    const MergeOutcome outcome = mergeRecordFiles({even, shard("odd", kOddRows)}, even, format());
    EXPECT_EQ(outcome.error, std::nullopt);
    EXPECT_EQ(outcome.lineCount, 6u);
}

// A file that cannot be read or is no such file ends the merge and leaves the output as it was.
TEST_P(RecordMergeTest, AFaultyInputLeavesTheOutputUntouched) {
    const std::string even = shard("even", kEvenRows);
    const std::string output = m_dir.write("merged", "earlier");
    const std::string missing = m_dir.file("missing");
    MergeOutcome outcome = mergeRecordFiles({even, missing}, output, format());
    EXPECT_EQ(outcome.error, "Cannot open file " + missing);
    EXPECT_EQ(outcome.lineCount, 4u) << "the distinct records before it";

    const std::string broken = m_dir.write("broken", runOutput(format(), kOddRows) + "\"x\n");
    outcome = mergeRecordFiles({even, broken}, output, format());
    const std::string problem =
        format() == Format::Csv ? "line 7: a quoted field is not closed" : "line 6: no JSON text";
    EXPECT_EQ(outcome.error, broken + ": " + problem);
    EXPECT_EQ(readFile(output), "earlier");
}

// Two outputs joined with cat, each beginning with a byte-order mark (as the desktop program's
// saved csv does): the marks and the second header row are no records, and the merged file is as
// valid as its parts (jq reads it).
TEST_P(RecordMergeTest, OutputsJoinedWithCatMergeAsTheirParts) {
    const std::string bom = "\xEF\xBB\xBF";
    const std::string joined =
        m_dir.write("joined", bom + runOutput(format(), kEvenRows) + bom + runOutput(format(), kOddRows));
    const std::string output = m_dir.file("merged");
    const MergeOutcome outcome = mergeRecordFiles({joined}, output, format());
    ASSERT_EQ(outcome.error, std::nullopt);
    EXPECT_EQ(outcome.lineCount, 6u);
    const std::string merged = runOutput(format(), {{ContactKind::Email, "a@x.cn", 0},
                                                    {ContactKind::QQ, "12345", 0},
                                                    {ContactKind::Email, "b@x.cn", 2},
                                                    {ContactKind::Email, "A@x.cn", 2},
                                                    {ContactKind::Fax, "12345", 1},
                                                    {ContactKind::Email, "c@x.cn", 3}});
    // A csv output keeps its first header row as it stood; JSON Lines has no place for the mark.
    EXPECT_EQ(readFile(output), format() == Format::Csv ? bom + merged : merged);
}

// The outputs are UTF-8; a file in GBK (or any bytes that are no UTF-8) would spoil the merged one.
TEST_P(RecordMergeTest, BytesThatAreNotUtf8AreRefusedWithFileAndLine) {
    const std::string output = m_dir.write("merged", "earlier");
    // 深圳 in GBK, where a run writes it in UTF-8.
    const std::string gbk =
        m_dir.write("gbk", format() == Format::Csv ? "kind,value\r\nemail,a@x.cn\r\nemail,\xC9\xEE@x.cn\r\n"
                                                   : "{\"kind\":\"email\",\"value\":\"a@x.cn\"}\n"
                                                     "{\"kind\":\"email\",\"value\":\"\xC9\xEE@x.cn\"}\n");
    const MergeOutcome outcome = mergeRecordFiles({gbk}, output, format());
    EXPECT_EQ(outcome.error,
              gbk + ": line " + (format() == Format::Csv ? "3" : "2") + ": bytes that are not UTF-8 text");
    EXPECT_EQ(readFile(output), "earlier");
}

INSTANTIATE_TEST_SUITE_P(Formats, RecordMergeTest,
                         ::testing::Values(FormatCase{"Csv", Format::Csv}, FormatCase{"Jsonl", Format::Jsonl}),
                         tarnwick::testing::CaseName());

// The desktop program's saved csv (with a byte-order mark for spreadsheet programs) and a
// harvest's csv have the same columns; the output takes the first header row as it stood.
TEST(RecordMergeCsvTest, TheFirstHeaderRowIsKeptWithItsByteOrderMark) {
    TempDir dir;
    const std::string saved = dir.write("saved.csv", "\xEF\xBB\xBF" + runOutput(Format::Csv, kEvenRows));
    const std::string harvested = dir.write("harvest.csv", runOutput(Format::Csv, kOddRows));
    const std::string output = dir.file("merged.csv");
    ASSERT_EQ(mergeRecordFiles({saved, harvested}, output, Format::Csv).error, std::nullopt);
    EXPECT_TRUE(readFile(output).starts_with("\xEF\xBB\xBF"
                                             "kind,value,keyword,row,engine,page,url,found_at\r\nemail,a@x.cn,k0,0,"));
    ASSERT_EQ(mergeRecordFiles({harvested, saved}, output, Format::Csv).error, std::nullopt);
    EXPECT_TRUE(readFile(output).starts_with("kind,value,keyword,row,engine,page,url,found_at\r\nemail,a@x.cn,k1,1,"));
}

TEST(RecordMergeCsvTest, FilesWithOtherColumnsAreRefused) {
    TempDir dir;
    const std::string harvested = dir.write("harvest.csv", runOutput(Format::Csv, kOddRows));
    const std::string extracted = dir.write("extract.csv", "kind,value,line\r\nemail,z@x.cn,4\r\n");
    const MergeOutcome outcome = mergeRecordFiles({harvested, extracted}, dir.file("merged.csv"), Format::Csv);
    EXPECT_EQ(outcome.error, extracted + ": the columns kind,value,line are not those of " + harvested +
                                 " (kind,value,keyword,row,engine,page,url,found_at)");
}

} // namespace
} // namespace tarnwick::tools
