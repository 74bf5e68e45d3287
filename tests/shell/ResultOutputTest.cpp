// The headless harvest's output, written without a run: where a path given as -o leads.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "extract/ResultRecord.h"
#include "shell/cli/ResultOutput.h"
#include "support/FileSizeLimit.h"
#include "support/StandardOutputTo.h"
#include "support/TempDir.h"

namespace tarnwick::shell::cli {
namespace {

using testing::FileSizeLimit;
using testing::readFile;
using testing::StandardOutputTo;
using testing::TempDir;

// /dev/stdout is standard output as it stands: a file it appends to keeps what it held, also
// for a run that starts afresh (which empties a file of its own).
TEST(ResultOutput, DevStdoutIsStandardOutputAsItStands) {
    TempDir dir;
    const std::string captured = dir.write("stdout.txt", "before\r\n");
    const std::string link = dir.file("to-stdout");
    std::filesystem::create_symlink("/dev/stdout", link);
    const extract::ResultSource source;
    std::string expected = "before\r\n";
    for (const std::string& path : {link, std::string("/dev/stdout"), std::string("/dev/fd/1")}) {
        bool failed = false;
        {
            StandardOutputTo redirected(captured);
            ResultOutput output(path, false, formats::Format::Txt, [&failed](const std::string&) { failed = true; });
            ASSERT_TRUE(output.ok()) << path << ": " << output.problem();
            const std::string value = "found@" + std::filesystem::path(path).filename().string();
            output.resultAppended({value, source}, 1);
        }
        EXPECT_FALSE(failed) << path;
        expected += "found@" + std::filesystem::path(path).filename().string() + "\r\n";
        EXPECT_EQ(readFile(captured), expected) << path;
    }
    EXPECT_TRUE(std::filesystem::is_symlink(link));
}

// A full disk, as a file-size limit: the record that does not fit leaves nothing of itself behind, the failure is
// reported once with the file and the system's reason, and nothing is written after it.
TEST(ResultOutput, RecordThatDoesNotFitLeavesNoPartBehind) {
    TempDir dir;
    const std::string path = dir.file("out.txt");
    const extract::ResultSource source;
    std::vector<std::string> reports;
    {
        FileSizeLimit limit(30);
        ResultOutput output(path, false, formats::Format::Txt,
                            [&reports](const std::string& problem) { reports.push_back(problem); });
        output.resultAppended({"first-one@host.cn", source}, 1);  // 19 bytes with CR LF
        output.resultAppended({"second-one@host.cn", source}, 2); // 20 more: cut at 30
        output.resultAppended({"x@host.cn", source}, 3);          // would fit, but comes after a loss
        EXPECT_FALSE(output.ok());
    }
    EXPECT_EQ(readFile(path), "first-one@host.cn\r\n");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], "Cannot write file " + path + ": File too large");
}

} // namespace
} // namespace tarnwick::shell::cli
