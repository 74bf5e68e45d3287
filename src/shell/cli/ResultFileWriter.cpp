#include "shell/cli/ResultFileWriter.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarnwick::shell::cli {

ResultFileWriter::ResultFileWriter(std::string path, Mode mode, std::function<void(const std::string&)> onFailure)
    : m_path(std::move(path)), m_onFailure(std::move(onFailure)) {
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (mode == Mode::Append ? O_APPEND : O_TRUNC);
    m_fd = ::open(m_path.c_str(), flags, 0666);
    if (m_fd < 0) {
        m_problem = "Cannot create file " + m_path + ": " + std::strerror(errno);
    }
}

ResultFileWriter::~ResultFileWriter() {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

void ResultFileWriter::resultAppended(const extract::ResultRecord& record, std::int32_t /*counter*/) {
    if (!ok()) {
        return;
    }
    const std::string line = record.value + "\r\n";
    struct stat info {};
    const bool regular = ::fstat(m_fd, &info) == 0 && S_ISREG(info.st_mode);
    const off_t lineStart = regular ? ::lseek(m_fd, 0, SEEK_END) : 0;
    std::size_t done = 0;
    while (done < line.size()) {
        const ssize_t written = ::write(m_fd, line.data() + done, line.size() - done);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            const int error = written < 0 ? errno : ENOSPC;
            if (regular && done > 0) {
                // No half line stays behind: the next run appends whole lines after the last one.
                [[maybe_unused]] const int cut = ::ftruncate(m_fd, lineStart);
            }
            fail("Cannot write file ", error);
            return;
        }
        done += static_cast<std::size_t>(written);
    }
}

void ResultFileWriter::fail(const char* what, int error) {
    m_problem = what + m_path + ": " + std::strerror(error);
    if (m_onFailure) {
        m_onFailure(m_problem);
    }
}

} // namespace tarnwick::shell::cli
