#include "text/TextFile.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "text/Error.h"
#include "text/WriteTarget.h"

namespace tarnwick::textfile {

namespace {

bool writeAll(int fd, std::string_view contents) {
    while (!contents.empty()) {
        const ssize_t written = ::write(fd, contents.data(), contents.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Reads fd to its end into contents, or until contents holds more than limit bytes. 0, or the
// errno of a read that failed.
int readToEnd(int fd, std::size_t limit, std::string& contents) {
    char buffer[65536];
    while (contents.size() <= limit) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return errno;
        }
        if (got == 0) {
            break;
        }
        contents.append(buffer, static_cast<std::size_t>(got));
    }
    return 0;
}

} // namespace

bool exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

std::string read(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        throw SystemError(formatMessage("Cannot open file %s", path), errno);
    }
    std::string contents;
    const int error = readToEnd(fd, contents.max_size(), contents);
    ::close(fd);
    if (error != 0) {
        throw SystemError(formatMessage("Cannot open file %s", path), error);
    }
    return contents;
}

std::string readRegular(const std::string& path, std::size_t maxBytes) {
    // Without O_NONBLOCK, opening a pipe would wait for a writer that may never come.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        throw Error(path + ": cannot be read (" + std::strerror(errno) + ")");
    }
    struct stat info {};
    std::string contents;
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    const int error =
        regular && static_cast<std::size_t>(info.st_size) <= maxBytes ? readToEnd(fd, maxBytes, contents) : 0;
    ::close(fd);
    if (!regular) {
        throw Error(path + ": not a regular file");
    }
    if (error != 0) {
        throw Error(path + ": cannot be read (" + std::strerror(error) + ")");
    }
    // The size the file had when opened, or what it grew to while it was read.
    if (static_cast<std::size_t>(info.st_size) > maxBytes || contents.size() > maxBytes) {
        throw Error(path + ": larger than " + std::to_string(maxBytes) + " bytes");
    }
    return contents;
}

namespace {

// Opens a new, unique temporary file beside path. The mode 0666 lets the kernel apply the umask,
// as for any newly created file; there is no need to change the process's umask to learn it,
// which would race with other threads creating files meanwhile.
int createTemporaryBeside(const std::string& path, std::string& temporary) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = temporaryName(path, ++counter);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

} // namespace

void writeAtomically(const std::string& path, std::string_view contents) {
    AtomicFile file(path);
    file.write(contents);
    file.commit();
}

AtomicFile::AtomicFile(std::string path) : m_path(std::move(path)) {
    const WriteTarget target = resolveWriteTarget(m_path);
    switch (target.kind) {
    case WriteTarget::Kind::Descriptor:
        m_fd = ::fcntl(target.descriptor, F_DUPFD_CLOEXEC, 0);
        break;
    case WriteTarget::Kind::InPlace:
        m_fd = ::open(target.path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        break;
    case WriteTarget::Kind::Replace:
        m_fd = createTemporaryBeside(target.path, m_temporary);
        m_target = target.path;
        break;
    }
    if (m_fd < 0) {
        throw SystemError(formatMessage("Cannot create file %s", m_path), errno);
    }
    if (m_temporary.empty()) {
        return;
    }
    // A file that is replaced keeps its permissions (a private result file stays private).
    if (target.exists) {
        ::fchmod(m_fd, target.mode);
    }
    removeStaleTemporaries(m_target);
}

AtomicFile::~AtomicFile() {
    if (m_fd >= 0) {
        ::close(m_fd);
        removeTemporary();
    }
}

void AtomicFile::removeTemporary() const {
    if (!m_temporary.empty()) {
        ::unlink(m_temporary.c_str());
    }
}

void AtomicFile::fail(int code) {
    ::close(m_fd);
    m_fd = -1;
    removeTemporary();
    throw SystemError(formatMessage("Cannot create file %s", m_path), code);
}

void AtomicFile::write(std::string_view bytes) {
    if (!writeAll(m_fd, bytes)) {
        fail(errno);
    }
}

void AtomicFile::commit() {
    if (m_temporary.empty()) {
        if (::close(std::exchange(m_fd, -1)) != 0) {
            throw SystemError(formatMessage("Cannot create file %s", m_path), errno);
        }
        return;
    }
    if (::fsync(m_fd) != 0) {
        fail(errno);
    }
    const int fd = std::exchange(m_fd, -1);
    if (::close(fd) != 0 || ::rename(m_temporary.c_str(), m_target.c_str()) != 0) {
        const int code = errno;
        removeTemporary();
        throw SystemError(formatMessage("Cannot create file %s", m_path), code);
    }
}

} // namespace tarnwick::textfile
