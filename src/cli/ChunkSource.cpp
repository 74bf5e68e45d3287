#include "cli/ChunkSource.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <istream>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "text/Error.h"

namespace tarnwick::cli {

namespace {

// Mapped windows are this large (a multiple of any page size), so a huge file never occupies
// more address space and page cache at once than this.
constexpr std::size_t kWindowSize = std::size_t{64} << 20;

} // namespace

std::string_view StreamChunkSource::next() {
    m_in.read(m_buffer.data(), static_cast<std::streamsize>(m_buffer.size()));
    if (m_in.bad()) {
        throw Error("Cannot read standard input");
    }
    return std::string_view(m_buffer.data(), static_cast<std::size_t>(m_in.gcount()));
}

FileChunkSource::FileChunkSource(const std::string& path) : m_path(path) {
    m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (m_fd >= 0 && (::fstat(m_fd, &info) != 0 || S_ISDIR(info.st_mode))) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (m_fd < 0) {
        throw Error(formatMessage("Cannot open file %s", path));
    }
    m_mappable = S_ISREG(info.st_mode);
    m_fileSize = static_cast<std::size_t>(info.st_size);
    ::posix_fadvise(m_fd, 0, 0, POSIX_FADV_SEQUENTIAL);
}

FileChunkSource::~FileChunkSource() {
    unmapWindow();
    ::close(m_fd);
}

std::string_view FileChunkSource::next() {
    return m_mappable ? nextMapped() : nextRead();
}

std::string_view FileChunkSource::nextMapped() {
    unmapWindow();
    if (m_offset >= m_fileSize) {
        return {};
    }
    const std::size_t size = std::min(kWindowSize, m_fileSize - m_offset);
    void* window = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, m_fd, static_cast<off_t>(m_offset));
    if (window == MAP_FAILED) {
        // Some file systems cannot map; reading works everywhere.
        m_mappable = false;
        if (::lseek(m_fd, static_cast<off_t>(m_offset), SEEK_SET) < 0) {
            throw Error(formatMessage("Cannot read file %s", m_path));
        }
        return nextRead();
    }
    ::madvise(window, size, MADV_SEQUENTIAL | MADV_WILLNEED);
    m_window = window;
    m_windowSize = size;
    m_offset += size;
    return std::string_view(static_cast<const char*>(window), size);
}

std::string_view FileChunkSource::nextRead() {
    m_buffer.resize(kChunkSize);
    for (;;) {
        const ssize_t got = ::read(m_fd, m_buffer.data(), m_buffer.size());
        if (got >= 0) {
            m_offset += static_cast<std::size_t>(got);
            return std::string_view(m_buffer.data(), static_cast<std::size_t>(got));
        }
        if (errno != EINTR) {
            throw Error(formatMessage("Cannot read file %s", m_path));
        }
    }
}

void FileChunkSource::unmapWindow() {
    if (m_window != nullptr) {
        ::munmap(m_window, m_windowSize);
        m_window = nullptr;
    }
}

} // namespace tarnwick::cli
