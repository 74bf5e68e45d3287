#pragma once

#include <cstddef>
#include <cstdlib>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

namespace tarnwick::cli {

// A source of input bytes handed over in large chunks, so a multi-gigabyte input is never held
// whole.
class ChunkSource {
public:
    virtual ~ChunkSource() = default;
    // The next chunk, valid until the next call; empty at the end. Raises tarnwick::Error when
    // reading fails.
    virtual std::string_view next() = 0;

protected:
    static constexpr std::size_t kChunkSize = std::size_t{1} << 20;

    ChunkSource();
    // The kChunkSize bytes every chunk is read into.
    char* buffer() const { return m_buffer.get(); }

private:
    struct FreeBuffer {
        void operator()(char* buffer) const { std::free(buffer); }
    };
    // Page-aligned: the kernel copies file data into it markedly faster (a third less system
    // time measured for a large file already in the page cache).
    static constexpr std::size_t kPageSize = 4096;

    std::unique_ptr<char, FreeBuffer> m_buffer;
};

// Reads a stream (standard input, or a string stream in tests).
class StreamChunkSource : public ChunkSource {
public:
    explicit StreamChunkSource(std::istream& in) : m_in(in) {}
    std::string_view next() override;

private:
    std::istream& m_in;
};

// Reads a file through its descriptor, so that read errors (a folder, an I/O error) are told
// apart from the end of the file. (Mapping the file saved little and would crash on a file cut
// short while it is read, so it is read.)
class FileChunkSource : public ChunkSource {
public:
    // Raises tarnwick::Error "Cannot open file %s" when the file cannot be opened for reading.
    explicit FileChunkSource(const std::string& path);
    ~FileChunkSource() override;
    FileChunkSource(const FileChunkSource&) = delete;
    FileChunkSource& operator=(const FileChunkSource&) = delete;

    std::string_view next() override;

private:
    std::string m_path;
    int m_fd = -1;
};

} // namespace tarnwick::cli
