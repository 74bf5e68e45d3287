#include "text/TextFile.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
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

} // namespace

bool exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

std::string read(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        throw Error(formatMessage("Cannot open file %s", path));
    }
    std::string contents;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            ::close(fd);
            throw Error(formatMessage("Cannot open file %s", path));
        }
        if (got == 0) {
            break;
        }
        contents.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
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
