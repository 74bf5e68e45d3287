/*
 * Hands input over in chunks read into one page-aligned buffer that every chunk of a source
 * reuses. A stream source ends with a short or empty read; a file source reads its descriptor,
 * retries reads cut by a signal, and turns a failed open or a folder into SystemError.
 */
#include "cli/ChunkSource.h"

#include <cerrno>
#include <fcntl.h>
#include <istream>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

#include "text/Error.h"

namespace tarnwick::cli {

// aligned_alloc needs a size that is a multiple of the alignment, which 1 MiB is of 4096; a null
// result is turned into bad_alloc.
ChunkSource::ChunkSource() : m_buffer(static_cast<char*>(std::aligned_alloc(kPageSize, kChunkSize))) {
    if (!m_buffer) {
        throw std::bad_alloc();
    }
}

std::string_view StreamChunkSource::next() {
    m_in.read(buffer(), static_cast<std::streamsize>(kChunkSize));
    if (m_in.bad()) {
        throw Error("Cannot read standard input");
    }
    return std::string_view(buffer(), static_cast<std::size_t>(m_in.gcount()));
}

FileChunkSource::FileChunkSource(const std::string& path) : m_path(path) {
    m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // errno is saved before fstat and close can overwrite it.
    int error = errno;
    struct stat info {};
    if (m_fd >= 0 && (::fstat(m_fd, &info) != 0 || S_ISDIR(info.st_mode))) {
        // When fstat fails, info stays zeroed and is no folder, so the error is fstat's errno.
        error = S_ISDIR(info.st_mode) ? EISDIR : errno;
        ::close(m_fd);
        m_fd = -1;
    }
    if (m_fd < 0) {
        throw SystemError(formatMessage("Cannot open file %s", path), error);
    }
    ::posix_fadvise(m_fd, 0, 0, POSIX_FADV_SEQUENTIAL);
}

FileChunkSource::~FileChunkSource() {
    ::close(m_fd);
}

std::string_view FileChunkSource::next() {
    for (;;) {
        const ssize_t got = ::read(m_fd, buffer(), kChunkSize);
        if (got >= 0) {
            return std::string_view(buffer(), static_cast<std::size_t>(got));
        }
        if (errno != EINTR) {
            throw SystemError(formatMessage("Cannot read file %s", m_path), errno);
        }
    }
}

} // namespace tarnwick::cli
