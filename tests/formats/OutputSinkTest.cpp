#include <cerrno>
#include <fcntl.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "formats/OutputSink.h"
#include "support/TempDir.h"
#include "text/Error.h"

namespace tarnwick::formats {
namespace {

using tarnwick::testing::readFile;
using tarnwick::testing::TempDir;

// A full disk: every write fails with ENOSPC, and the caller hears of it with the errno.
TEST(OutputSink, WriteFailureReachesTheCallerWithItsErrno) {
    auto output = DescriptorOutput::file("/dev/full", DescriptorOutput::Open::Append, 0);
    try {
        output->write("a@host.ef.gh\r\n");
        FAIL() << "no error";
    } catch (const SystemError& error) {
        EXPECT_EQ(error.code(), ENOSPC);
        EXPECT_STREQ(error.what(), "Cannot create file /dev/full");
    }
}

TEST(OutputSink, BufferedWriteFailureSurfacesAtFlush) {
    auto output = DescriptorOutput::file("/dev/full", DescriptorOutput::Open::Append);
    output->write("a");
    EXPECT_THROW(output->finish(), SystemError);
}

TEST(OutputSink, AppendKeepsAndTruncateEmpties) {
    TempDir dir;
    const std::string path = dir.write("out.txt", "old\r\n");
    DescriptorOutput::file(path, DescriptorOutput::Open::Append)->finish();
    auto appending = DescriptorOutput::file(path, DescriptorOutput::Open::Append);
    appending->write("new\r\n");
    appending->finish();
    EXPECT_EQ(readFile(path), "old\r\nnew\r\n");
    DescriptorOutput::file(path, DescriptorOutput::Open::Truncate)->finish();
    EXPECT_EQ(readFile(path), "");
}

TEST(OutputSink, UncreatableFileIsReportedWithItsErrno) {
    TempDir dir;
    try {
        DescriptorOutput::file(dir.file("no-such-folder/out.txt"), DescriptorOutput::Open::Truncate);
        FAIL() << "no error";
    } catch (const SystemError& error) {
        EXPECT_EQ(error.code(), ENOENT);
    }
}

TEST(OutputSink, StreamThatFailsIsReported) {
    std::ostringstream out;
    out.setstate(std::ios::badbit);
    StreamOutput output(out);
    output.write("x");
    EXPECT_THROW(output.finish(), SystemError);
}

TEST(ReplacingFileOutput, OldFileStaysUntilTheOutputIsFinished) {
    TempDir dir;
    const std::string path = dir.write("out.txt", "old\n");
    {
        ReplacingFileOutput output(path, 0);
        output.write("new\n");
        EXPECT_EQ(readFile(path), "old\n");
    } // not finished: abandoned
    EXPECT_EQ(readFile(path), "old\n");
    ReplacingFileOutput output(path);
    output.write("new\n");
    output.finish();
    EXPECT_EQ(readFile(path), "new\n");
}

// Replacing a pipe or a device (/dev/null) with a regular file would break it for everyone: such
// an output is written where it is.
TEST(ReplacingFileOutput, PipeIsWrittenInPlace) {
    TempDir dir;
    const std::string fifo = dir.file("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ReplacingFileOutput output(fifo);
    output.write("through\n");
    output.finish();
    char buffer[16] = {};
    EXPECT_EQ(::read(reader, buffer, sizeof buffer), 8);
    EXPECT_STREQ(buffer, "through\n");
    ::close(reader);
    struct stat info {};
    ASSERT_EQ(::stat(fifo.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

} // namespace
} // namespace tarnwick::formats
