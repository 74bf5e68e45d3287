#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "RunCli.h"
#include "cli/Commands.h"
#include "extract/Extractors.h"
#include "support/CaseName.h"
#include "support/TempDir.h"
#include "text/Lines.h"

namespace tarnwick::cli {
namespace {

using tarnwick::testing::readFile;
using tarnwick::testing::TempDir;

TEST(CommandExtract, PrintsEveryItemInTheOrderFound) {
    const CliResult result = runCli({"extract", "--kind", "email"}, "Mail: B@Host.ef.example.\r\n"
                                                                    "\n"
                                                                    "x c@host.ef.gh y a@host.ef.gh\r"
                                                                    "B@host.ef.example\n");
    EXPECT_EQ(result.status, kExitOk) << result.err;
    EXPECT_EQ(result.out, "b@host.ef.example\nc@host.ef.gh\na@host.ef.gh\nb@host.ef.example\n");
    EXPECT_EQ(result.err, "");
}

TEST(CommandExtract, DedupeDropsItemsEqualToEarlierOnesOnly) {
    const std::string input = "QQ: 12345 QQ: 54321\nqq 12345\nQQ 123456\n";
    EXPECT_EQ(runCli({"extract", "--kind", "qq"}, input).out, "12345\n54321\n12345\n123456\n");
    EXPECT_EQ(runCli({"extract", "--kind", "qq", "--dedupe"}, input).out, "12345\n54321\n123456\n");
}

TEST(CommandExtract, EachKindUsesItsExtractor) {
    const std::string line = "\xB4\xAB\xD5\xE6\xA3\xBA"
                             "0755-26012345 mobile 13712345678 QQ:88888 a@host.ef.gh\n";
    EXPECT_EQ(runCli({"extract", "--kind", "fax"}, line).out, "0755-26012345\n"); // 传真：
    EXPECT_EQ(runCli({"extract", "--kind", "mobile"}, line).out, "13712345678\n");
    EXPECT_EQ(runCli({"extract", "--kind", "qq"}, line).out, "88888\n");
    EXPECT_EQ(runCli({"extract", "--kind", "email"}, line).out, "a@host.ef.gh\n");
}

// The address sits across byte 4096 of its line: a page line keeps only its first 4096 bytes.
TEST(CommandExtract, PageLinesAreCutTo4096Bytes) {
    const std::string address = " user@host.ef.gh";
    const std::string kept = std::string(4096 - address.size(), 'x') + address;
    const std::string cut = std::string(4096 - 6, 'x') + address;
    const CliResult result = runCli({"extract", "--kind", "email"}, kept + "\n" + cut + "\nnext@host.ef.gh");
    EXPECT_EQ(result.out, "user@host.ef.gh\nnext@host.ef.gh\n");
}

// Several megabytes of page text whose lines fall across the chunk boundaries at many offsets,
// with items, near misses ("埃，" holds the bytes of "＃" across two characters) and long lines:
// every kind prints what its extractor takes from the lines one by one.
TEST(CommandExtract, LargeInputGivesWhatTheExtractorTakesFromItsLines) {
    const std::vector<std::string> samples = {"Mail a@host.ef.gh, \xB0\xA3\xA3\xAC b#host.ef.gh",              // 埃，
                                              "\xB4\xAB\xD5\xE6\xA3\xBA 0755-26012345 QQ: 123456 13812345678", // 传真：
                                              "plain text 2013 \xC9\xEE\xDB\xDA",
                                              "x\xA3\xA3host.ef.gh qq 55555", // 深圳, ＃
                                              std::string(5000, 'z') + " c@host.ef.gh"};
    const char* breaks[] = {"\n", "\r\n", "\r"};
    std::string input;
    for (std::size_t i = 0; input.size() < 2'500'000; ++i) {
        input += std::string(i % 97, ' ') + samples[i % samples.size()] + breaks[i % 3];
    }
    const std::vector<std::string> lines = text::splitEditorLines(input);
    const std::pair<const char*, void (*)(const std::vector<std::string>&, const extract::ResultFn&)> kinds[] = {
        {"email", &extract::extractEmails},
        {"fax", &extract::extractFaxNumbers},
        {"mobile", &extract::extractMobileNumbers},
        {"qq", &extract::extractQQNumbers}};
    for (const auto& [kind, extractor] : kinds) {
        std::string expected;
        extractor(lines, [&](std::string_view item) { (expected += item) += '\n'; });
        ASSERT_FALSE(expected.empty()) << kind;
        EXPECT_EQ(runCli({"extract", "--kind", kind}, input).out, expected) << kind;
    }
}

TEST(CommandExtract, Utf8InputIsConvertedToGbkBeforeTheLineCut) {
    // 传真：0755-26012345 in UTF-8: the fax label only matches once it is GBK.
    const std::string faxLine = "传真：0755-26012345\n";
    EXPECT_EQ(runCli({"extract", "--kind", "fax", "--encoding", "utf-8"}, faxLine).out, "0755-26012345\n");
    EXPECT_EQ(runCli({"extract", "--kind", "fax"}, faxLine).out, "");
    // 2000 Chinese characters are 6000 bytes of UTF-8 but 4000 of GBK: the address stays in the line.
    std::string longLine;
    for (int i = 0; i < 2000; ++i) {
        longLine += "深";
    }
    longLine += " user@host.ef.gh\n";
    EXPECT_EQ(runCli({"extract", "--kind", "email", "--encoding=utf-8"}, longLine).out, "user@host.ef.gh\n");
}

TEST(CommandExtract, ReadsFilesInOrderWithDashForStandardInput) {
    TempDir dir;
    const std::string first = dir.write("first.txt", "one@host.ef.gh\r\nno line break at the end two@host.ef.gh");
    const std::string second = dir.write("second.txt", "\nthree@host.ef.gh\n");
    const CliResult result =
        runCli({"extract", "--kind", "email", "--dedupe", second, first, "-", first}, "stdin@host.ef.gh\n");
    EXPECT_EQ(result.status, kExitOk) << result.err;
    EXPECT_EQ(result.out, "three@host.ef.gh\none@host.ef.gh\ntwo@host.ef.gh\nstdin@host.ef.gh\n");
}

TEST(CommandExtract, EmptyFilesAndDevicesGiveNothing) {
    TempDir dir;
    const CliResult result = runCli({"extract", "--kind", "qq", dir.write("empty.txt", ""), "/dev/null"});
    EXPECT_EQ(result.status, kExitOk) << result.err;
    EXPECT_EQ(result.out, "");
}

TEST(CommandExtract, UnreadableFileEndsWithStatusOneAfterTheEarlierOutput) {
    TempDir dir;
    const std::string good = dir.write("good.txt", "one@host.ef.gh\n");
    const std::string missing = dir.file("missing.txt");
    for (const std::string& unreadable : {missing, dir.path()}) {
        const CliResult result = runCli({"extract", "--kind", "email", good, unreadable, good});
        EXPECT_EQ(result.status, kExitFailure);
        EXPECT_EQ(result.out, "one@host.ef.gh\n");
        EXPECT_EQ(result.err, "tarnwick-cli extract: Cannot open file " + unreadable + ": " +
                                  (unreadable == missing ? "No such file or directory" : "Is a directory") + "\n");
    }
}

// An output that refuses every write, as a full disk does.
class FullDiskBuffer : public std::streambuf {
protected:
    int_type overflow(int_type) override { return traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST(CommandExtract, OutputThatCannotBeWrittenEndsWithStatusOne) {
    FullDiskBuffer full;
    std::ostream out(&full);
    std::istringstream in("a@host.ef.gh\n");
    std::ostringstream err;
    EXPECT_EQ(run({"extract", "--kind", "email"}, Streams{in, out, err}, coreCommands()), kExitFailure);
    EXPECT_EQ(err.str(), "tarnwick-cli extract: Cannot write the output: Input/output error\n");
}

struct UsageCase {
    const char* name;
    std::vector<std::string> args;
    std::string message;
};

class CommandExtractUsageTest : public ::testing::TestWithParam<UsageCase> {};

TEST_P(CommandExtractUsageTest, BadUsageExitsWithTwoBeforeReading) {
    const CliResult result = runCli(GetParam().args, "a@host.ef.gh\n");
    EXPECT_EQ(result.status, kExitUsage);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find(GetParam().message), std::string::npos) << result.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cli, CommandExtractUsageTest,
    ::testing::Values(
        UsageCase{"MissingKind", {"extract"}, "missing --kind"},
        UsageCase{"KindWithoutValue", {"extract", "--kind"}, "--kind needs a value"},
        UsageCase{"UnknownKind", {"extract", "--kind", "phone"}, "bad --kind 'phone'"},
        UsageCase{"KindIsCaseSensitive", {"extract", "--kind", "EMAIL"}, "bad --kind 'EMAIL'"},
        UsageCase{"WebAddressesNeedLinks", {"extract", "--kind", "http"}, "--kind http"},
        UsageCase{"BadEncoding", {"extract", "--kind", "qq", "--encoding", "latin1"}, "bad --encoding 'latin1'"},
        UsageCase{"UnknownOption", {"extract", "--kind", "qq", "--unique"}, "unknown option --unique"},
        UsageCase{"EmptyKindInList", {"extract", "--kind", "email,,qq"}, "bad --kind 'email,,qq'"},
        UsageCase{"WebAddressesInAList", {"extract", "--kind", "qq,http"}, "--kind http"},
        UsageCase{"BadFormat", {"extract", "--kind", "qq", "--format", "json"}, "bad --format 'json'"},
        UsageCase{"OutputWithoutName", {"extract", "--kind", "qq", "-o"}, "needs a value"},
        UsageCase{"FlagWithValue", {"extract", "--kind", "qq", "--dedupe=yes"}, "option --dedupe takes no value"}),
    tarnwick::testing::CaseName());

TEST(CommandExtract, HelpNamesTheKindsAndOptions) {
    const CliResult result = runCli({"extract", "--help"});
    EXPECT_EQ(result.status, kExitOk);
    EXPECT_EQ(result.out.rfind("Usage: tarnwick-cli extract --kind KINDS", 0), 0u);
    for (const char* option : {"--dedupe", "--encoding"}) {
        EXPECT_NE(result.out.find(option), std::string::npos) << option;
    }
}

// 传真：13812345678 gives the number as a fax (with its leading 0) and as a mobile number; the
// second line repeats both, which --dedupe drops, each kind's filter for its own items.
const std::string kFaxAndMobile = "\xB4\xAB\xD5\xE6\xA3\xBA"
                                  "13812345678 QQ: 12345\n"
                                  "\xB4\xAB\xD5\xE6\xA3\xBA"
                                  "13812345678\n";

struct FormatCase {
    const char* name;
    std::vector<std::string> args;
    std::string out;
};

class CommandExtractFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(CommandExtractFormatTest, WritesTheRecordsToStandardOutput) {
    const CliResult result = runCli(GetParam().args, kFaxAndMobile);
    EXPECT_EQ(result.status, kExitOk) << result.err;
    EXPECT_EQ(result.out, GetParam().out);
    EXPECT_EQ(result.err, "");
}

INSTANTIATE_TEST_SUITE_P(
    Cli, CommandExtractFormatTest,
    ::testing::Values(FormatCase{"TxtIsTheDefault",
                                 {"extract", "--kind", "fax,mobile", "-o", "-"},
                                 "013812345678\n13812345678\n"
                                 "013812345678\n13812345678\n"},
                      FormatCase{"KindsPerLineInTheOrderNamed",
                                 {"extract", "--kind", "qq,mobile", "--format", "csv"},
                                 "kind,value,line\r\nqq,12345,1\r\nmobile,13812345678,1\r\nmobile,13812345678,2\r\n"},
                      FormatCase{"DedupeDropsEachKindsRepeats",
                                 {"extract", "--kind=fax,mobile", "--dedupe", "--format=jsonl", "-o", "-"},
                                 "{\"kind\":\"fax\",\"value\":\"013812345678\",\"line\":1}\n"
                                 "{\"kind\":\"mobile\",\"value\":\"13812345678\",\"line\":1}\n"},
                      FormatCase{"AllIsEveryKindOfPageText",
                                 {"extract", "--kind", "all", "--dedupe", "--format", "csv"},
                                 "kind,value,line\r\nfax,013812345678,1\r\nmobile,13812345678,1\r\nqq,12345,1\r\n"}),
    tarnwick::testing::CaseName());

// Line numbers count every input line, the lines without items and those of earlier files included.
TEST(CommandExtract, LineNumbersCountThroughAllInputs) {
    TempDir dir;
    const std::string first = dir.write("first.txt", "nothing\r\nQQ: 11111\r\n\r\n");
    const CliResult result =
        runCli({"extract", "--kind", "qq", "--format", "csv", first, "-"}, "x\rQQ: 22222\nQQ: 33333");
    EXPECT_EQ(result.out, "kind,value,line\r\nqq,11111,2\r\nqq,22222,5\r\nqq,33333,6\r\n");
}

TEST(CommandExtract, OutputFileIsReplacedOnlyWhenAllWentWell) {
    TempDir dir;
    const std::string input = dir.write("in.txt", "QQ: 12345\n");
    const std::string output = dir.write("out.jsonl", "old\n");
    CliResult result = runCli({"extract", "--kind", "qq", input, dir.file("missing.txt"), "-o", output});
    EXPECT_EQ(result.status, kExitFailure);
    EXPECT_EQ(readFile(output), "old\n");
    result = runCli({"extract", "--kind", "qq", "--format", "jsonl", "-o", output, input});
    EXPECT_EQ(result.status, kExitOk) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(readFile(output), "{\"kind\":\"qq\",\"value\":\"12345\",\"line\":1}\n");
    result = runCli({"extract", "--kind", "qq", "-o", dir.file("no-such-folder/out.txt"), input});
    EXPECT_EQ(result.status, kExitFailure);
    EXPECT_EQ(result.err, "tarnwick-cli extract: Cannot create file " + dir.file("no-such-folder/out.txt") +
                              ": No such file or directory\n");
}

// The parsing alone, as a fuzz target drives it: options out, nothing run.
TEST(CommandExtract, ParsingGivesTheOptionsWithoutRunningAnything) {
    const Parsed<ExtractOptions> parsed =
        parseExtractArgs({"--kind=mobile,email,mobile", "--format", "csv", "--encoding=utf-8", "-o", "out.csv", "-"});
    ASSERT_TRUE(std::holds_alternative<ExtractOptions>(parsed));
    const auto& options = std::get<ExtractOptions>(parsed);
    EXPECT_EQ(options.kinds,
              (std::vector<extract::ContactKind>{extract::ContactKind::Mobile, extract::ContactKind::Email}));
    EXPECT_EQ(options.format, formats::Format::Csv);
    EXPECT_TRUE(options.utf8);
    EXPECT_FALSE(options.dedupe);
    EXPECT_EQ(options.output, "out.csv");
    EXPECT_EQ(options.files, (std::vector<std::string>{"-"}));
}

TEST(CommandEngines, PrintsTheBaseUrlsInSelectorOrder) {
    const CliResult result = runCli({"engines"});
    EXPECT_EQ(result.status, kExitOk);
    EXPECT_EQ(result.out,
              "https://www.baidu.com\nhttps://www.google.com.hk\nhttps://www.soso.com\nhttps://www.yahoo.cn\n"
              "https://cn.bing.com\nhttps://www.sogou.com\nhttps://www.so.com\n");
    EXPECT_EQ(runCli({"engines", "extra"}).status, kExitUsage);
}

} // namespace
} // namespace tarnwick::cli
