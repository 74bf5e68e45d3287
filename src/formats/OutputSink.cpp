#include "formats/OutputSink.h"

#include <cerrno>
#include <fcntl.h>
#include <ostream>
#include <unistd.h>
#include <utility>

#include "text/Error.h"

namespace tarnwick::formats {

namespace {

constexpr const char* kCannotWrite = "Cannot write the output";

} // namespace

OutputSink::OutputSink(std::size_t bufferSize) : m_bufferSize(bufferSize) {
    m_buffer.reserve(bufferSize);
}

void OutputSink::write(std::string_view bytes) {
    if (m_bufferSize == 0) {
        writeOut(bytes);
        return;
    }
    m_buffer += bytes;
    if (m_buffer.size() >= m_bufferSize) {
        flush();
    }
}

void OutputSink::flush() {
    if (m_buffer.empty()) {
        return;
    }
    // Emptied also when the write fails: what failed is not written again by a later flush.
    struct Empty {
        std::string& buffer;
        ~Empty() { buffer.clear(); }
    } empty{m_buffer};
    writeOut(m_buffer);
}

StreamOutput::StreamOutput(std::ostream& out, std::size_t bufferSize) : OutputSink(bufferSize), m_out(out) {}

void StreamOutput::writeOut(std::string_view bytes) {
    m_out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    m_out.flush();
    if (!m_out) {
        throw SystemError(kCannotWrite, EIO);
    }
}

DescriptorOutput::DescriptorOutput(int fd, bool owned, std::string failureMessage, std::size_t bufferSize)
    : OutputSink(bufferSize), m_fd(fd), m_owned(owned), m_failureMessage(std::move(failureMessage)) {}

std::unique_ptr<DescriptorOutput> DescriptorOutput::standardOutput(std::size_t bufferSize) {
    return std::unique_ptr<DescriptorOutput>(new DescriptorOutput(STDOUT_FILENO, false, kCannotWrite, bufferSize));
}

std::unique_ptr<DescriptorOutput> DescriptorOutput::file(const std::string& path, Open open, std::size_t bufferSize) {
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (open == Open::Append ? O_APPEND : O_TRUNC);
    const int fd = ::open(path.c_str(), flags, 0666);
    std::string message = formatMessage("Cannot create file %s", path);
    if (fd < 0) {
        throw SystemError(message, errno);
    }
    return std::unique_ptr<DescriptorOutput>(new DescriptorOutput(fd, true, std::move(message), bufferSize));
}

DescriptorOutput::~DescriptorOutput() {
    if (m_owned) {
        ::close(m_fd);
    }
}

void DescriptorOutput::writeOut(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(m_fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written < 0) {
            throw SystemError(m_failureMessage, errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

ReplacingFileOutput::ReplacingFileOutput(const std::string& path, std::size_t bufferSize)
    : OutputSink(bufferSize), m_file(path) {}

void ReplacingFileOutput::finish() {
    flush();
    m_file.commit();
}

} // namespace tarnwick::formats
