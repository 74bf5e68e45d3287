#include "shell/cli/ResultOutput.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "formats/Records.h"
#include "text/WriteTarget.h"

namespace tarnwick::shell::cli {

// Collects one record's bytes, so the record goes to the output in one piece or not at all.
class ResultOutput::RecordBytes : public formats::OutputSink {
public:
    RecordBytes() : OutputSink(0) {}
    std::string take() { return std::exchange(m_bytes, std::string()); }

protected:
    void writeOut(std::string_view bytes) override { m_bytes += bytes; }

private:
    std::string m_bytes;
};

namespace {

bool isNonEmptyFile(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0;
}

} // namespace

ResultOutput::ResultOutput(const std::string& path, bool append, formats::Format format,
                           std::function<void(const std::string&)> onFailure)
    : m_name(path == "-" ? std::string("standard output") : path), m_onFailure(std::move(onFailure)),
      m_bytes(std::make_unique<RecordBytes>()) {
    // Standard output however it is named ("-", /dev/stdout, /dev/fd/1) is written as it stands:
    // opened anew, a file it appends to would be emptied, a socket could not be opened at all.
    if (const auto own = path == "-" ? std::optional(STDOUT_FILENO) : textfile::ownDescriptorAt(path)) {
        m_fd = *own;
    } else {
        m_fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (append ? O_APPEND : O_TRUNC), 0666);
        m_ownsFd = m_fd >= 0;
        if (m_fd < 0) {
            m_problem = "Cannot create file " + path + ": " + std::strerror(errno);
            return;
        }
    }
    formats::WriterOptions options;
    options.csvHeader = !(append && isNonEmptyFile(m_fd));
    m_writer = std::make_unique<formats::HarvestRecordWriter>(format, *m_bytes, options);
}

ResultOutput::~ResultOutput() {
    if (m_ownsFd) {
        ::close(m_fd);
    }
}

void ResultOutput::resultAppended(const extract::ResultRecord& record, std::int32_t /*counter*/) {
    if (!ok()) {
        return;
    }
    m_writer->write(record);
    writeWhole(m_bytes->take());
}

void ResultOutput::writeWhole(const std::string& bytes) {
    struct stat info {};
    const bool regular = ::fstat(m_fd, &info) == 0 && S_ISREG(info.st_mode);
    const off_t recordStart = regular ? ::lseek(m_fd, 0, SEEK_END) : 0;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(m_fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            const int error = written < 0 ? errno : ENOSPC;
            if (regular && done > 0) {
                // No half record stays behind: a resumed run appends whole records after the last.
                [[maybe_unused]] const int cut = ::ftruncate(m_fd, recordStart);
            }
            fail(error);
            return;
        }
        done += static_cast<std::size_t>(written);
    }
}

void ResultOutput::fail(int error) {
    m_problem =
        "Cannot write " + (m_name == "standard output" ? m_name : "file " + m_name) + ": " + std::strerror(error);
    if (m_onFailure) {
        m_onFailure(m_problem);
    }
}

} // namespace tarnwick::shell::cli
