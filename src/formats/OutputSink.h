#pragma once

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "text/TextFile.h"

// Where the record writers put their bytes: a stream, standard output or a file. Writes are
// gathered in a buffer; every failure is raised (tarnwick::SystemError, with the errno where the
// system gave one), never swallowed, so a full disk ends a long run at once.
namespace tarnwick::formats {

class OutputSink {
public:
    // bufferSize: bytes gathered before they are written; 0 writes every piece at once (an output
    // that must hold every result found so far, whatever happens to the process).
    explicit OutputSink(std::size_t bufferSize);
    virtual ~OutputSink() = default;
    OutputSink(const OutputSink&) = delete;
    OutputSink& operator=(const OutputSink&) = delete;

    void write(std::string_view bytes);
    // Writes out what is gathered.
    void flush();
    // The output is complete: flushes it (a replaced file takes the place of the old one).
    virtual void finish() { flush(); }

protected:
    virtual void writeOut(std::string_view bytes) = 0;

private:
    std::size_t m_bufferSize;
    std::string m_buffer;
};

// The default size of the buffer: large enough that writing costs little per record.
inline constexpr std::size_t kOutputBuffer = std::size_t{1} << 16;

// Writes to a stream; a stream that fails raises "Cannot write the output".
class StreamOutput : public OutputSink {
public:
    explicit StreamOutput(std::ostream& out, std::size_t bufferSize = kOutputBuffer);

protected:
    void writeOut(std::string_view bytes) override;

private:
    std::ostream& m_out;
};

// Gathers the bytes in a string (a file written whole afterwards).
class StringOutput : public OutputSink {
public:
    StringOutput() : OutputSink(0) {}
    const std::string& bytes() const { return m_bytes; }

protected:
    void writeOut(std::string_view bytes) override { m_bytes += bytes; }

private:
    std::string m_bytes;
};

// Writes to a file descriptor: standard output, or a file opened for appending or emptied.
class DescriptorOutput : public OutputSink {
public:
    enum class Open { Append, Truncate };

    // Standard output (descriptor 1), which stays open. Failures: "Cannot write the output".
    static std::unique_ptr<DescriptorOutput> standardOutput(std::size_t bufferSize = kOutputBuffer);
    // Opens (creating) path. Failures: "Cannot create file %s".
    static std::unique_ptr<DescriptorOutput> file(const std::string& path, Open open,
                                                  std::size_t bufferSize = kOutputBuffer);
    ~DescriptorOutput() override;

protected:
    void writeOut(std::string_view bytes) override;

private:
    DescriptorOutput(int fd, bool owned, std::string failureMessage, std::size_t bufferSize);

    int m_fd;
    bool m_owned;
    std::string m_failureMessage;
};

// Writes a new file that replaces path only when finished, so an output left unfinished by a
// failure leaves the old file whole. Failures: "Cannot create file %s".
class ReplacingFileOutput : public OutputSink {
public:
    explicit ReplacingFileOutput(const std::string& path, std::size_t bufferSize = kOutputBuffer);
    void finish() override;

protected:
    void writeOut(std::string_view bytes) override { m_file.write(bytes); }

private:
    textfile::AtomicFile m_file;
};

} // namespace tarnwick::formats
