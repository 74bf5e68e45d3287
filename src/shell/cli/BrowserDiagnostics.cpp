#include "shell/cli/BrowserDiagnostics.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace tarnwick::shell::cli {

// Writes straight to a file descriptor: reports are rare and must not wait in a buffer.
class BrowserDiagnostics::DescriptorBuffer : public std::streambuf {
public:
    explicit DescriptorBuffer(int fd) : m_fd(fd) {}

protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) {
            return traits_type::not_eof(c);
        }
        const char byte = traits_type::to_char_type(c);
        return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
    }

    std::streamsize xsputn(const char* bytes, std::streamsize count) override {
        std::streamsize done = 0;
        while (done < count) {
            const ssize_t written = ::write(m_fd, bytes + done, static_cast<std::size_t>(count - done));
            if (written < 0 && errno == EINTR) {
                continue;
            }
            if (written <= 0) {
                break;
            }
            done += written;
        }
        return done;
    }

private:
    int m_fd;
};

BrowserDiagnostics::BrowserDiagnostics(bool letThrough) : m_terminal(::isatty(STDERR_FILENO) == 1) {
    if (letThrough) {
        return;
    }
    const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    m_savedError = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    if (nowhere < 0 || m_savedError < 0 || ::dup2(nowhere, STDERR_FILENO) < 0) {
        if (m_savedError >= 0) {
            ::close(m_savedError);
            m_savedError = -1;
        }
    } else {
        std::cerr.flush();
        m_buffer = std::make_unique<DescriptorBuffer>(m_savedError);
        m_stream = std::make_unique<std::ostream>(m_buffer.get());
    }
    if (nowhere >= 0) {
        ::close(nowhere);
    }
}

BrowserDiagnostics::~BrowserDiagnostics() {
    if (m_savedError >= 0) {
        m_stream->flush();
        ::dup2(m_savedError, STDERR_FILENO);
        ::close(m_savedError);
    }
}

} // namespace tarnwick::shell::cli
