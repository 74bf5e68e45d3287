#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>

namespace tarnwick::cli {

// A source of input bytes read in large chunks, so a multi-gigabyte input is never held whole.
class ChunkSource {
public:
    virtual ~ChunkSource() = default;
    // Reads up to size bytes into buffer; 0 at the end. Raises tarnwick::Error when reading fails.
    virtual std::size_t read(char* buffer, std::size_t size) = 0;
};

// Reads a stream (standard input, or a string stream in tests).
class StreamChunkSource : public ChunkSource {
public:
    explicit StreamChunkSource(std::istream& in) : m_in(in) {}
    std::size_t read(char* buffer, std::size_t size) override;

private:
    std::istream& m_in;
};

// Reads a file through its descriptor, so that read errors (a folder, an I/O error) are told
// apart from the end of the file.
class FileChunkSource : public ChunkSource {
public:
    // Raises tarnwick::Error "Cannot open file %s" when the file cannot be opened for reading.
    explicit FileChunkSource(const std::string& path);
    ~FileChunkSource() override;
    FileChunkSource(const FileChunkSource&) = delete;
    FileChunkSource& operator=(const FileChunkSource&) = delete;

    std::size_t read(char* buffer, std::size_t size) override;

private:
    std::string m_path;
    int m_fd = -1;
};

} // namespace tarnwick::cli
