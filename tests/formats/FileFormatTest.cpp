#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "formats/FileFormat.h"
#include "formats/OutputSink.h"
#include "formats/Records.h"
#include "support/CaseName.h"

namespace tarnwick::formats {
namespace {

// What each writer writes is known again by its text, whatever the file is called.
TEST(FileFormat, TheWritersOutputsAreKnownByTheirText) {
    const extract::ResultSource source{extract::ContactKind::Email, "k", 0, "https://www.baidu.com", 0,
                                       "https://www.baidu.com/s?x", {}};
    for (const Format format : {Format::Txt, Format::Csv, Format::Jsonl}) {
        StringOutput sink;
        HarvestRecordWriter writer(format, sink);
        writer.write({"a@b.cd", source});
        EXPECT_EQ(formatOfContent(sink.bytes()), format) << formatName(format);
    }
}

struct ContentCase {
    const char* name;
    std::string head;
    std::optional<Format> format;
};

class FileContentTest : public ::testing::TestWithParam<ContentCase> {};

TEST_P(FileContentTest, TheFirstLineShowsTheFormat) {
    EXPECT_EQ(formatOfContent(GetParam().head), GetParam().format);
}

INSTANTIATE_TEST_SUITE_P(
    Heads, FileContentTest,
    ::testing::Values(ContentCase{"Empty", "", std::nullopt},
                      ContentCase{"ByteOrderMarkAlone", "\xEF\xBB\xBF", std::nullopt},
                      ContentCase{"SavedCsvWithItsMark", "\xEF\xBB\xBFkind,value,keyword\r\nemail,a@b.cd,k\r\n",
                                  Format::Csv},
                      ContentCase{"ExtractCsv", "kind,value,line\n", Format::Csv},
                      ContentCase{"JsonLines", "{\"kind\":\"qq\",\"value\":\"1\"}\n", Format::Jsonl},
                      ContentCase{"ItemsOfAWindowSave", "a@b.cd\r\nkind@value.cn\r\n", Format::Txt},
                      ContentCase{"EmptyLinesFirst", "\r\n\n{\"kind\":\"qq\"}\n", Format::Jsonl},
                      ContentCase{"LineBreaksAlone", "\r\n\r\n", std::nullopt},
                      ContentCase{"ColumnsWithoutValue", "kind,kinds\n", Format::Txt}),
    tarnwick::testing::CaseName());

} // namespace
} // namespace tarnwick::formats
