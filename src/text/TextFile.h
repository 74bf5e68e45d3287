#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Whole-file reading and atomic writing. Paths are file-system paths (UTF-8 on Linux);
// contents are bytes.
namespace tarnwick::textfile {

bool exists(const std::string& path);

// The file's bytes. Raises tarnwick::Error "Cannot open file %s" when it cannot be read.
std::string read(const std::string& path);

// The bytes of a file a user puts in place for the program to read (a symbolic link to one is
// followed): only a regular file of at most maxBytes is read, so that a pipe, a device or a huge
// file neither hangs the program nor fills its memory. Raises tarnwick::Error "PATH: not a regular
// file", "PATH: larger than N bytes" or "PATH: cannot be read (the system's reason)".
std::string readRegular(const std::string& path, std::size_t maxBytes);

// Replaces the file with contents: written to a temporary file beside it, flushed to disk, then
// renamed over the old one, so a failure leaves the previous file whole. Raises tarnwick::Error
// "Cannot create file %s" when the file cannot be written.
void writeAtomically(const std::string& path, std::string_view contents);

// A file written piece by piece that replaces path only when committed: until then, and when
// anything fails, the previous file stays whole. A symbolic link is followed and the file it leads
// to is replaced, so the link stays. A path that names something other than a regular file (a
// device such as /dev/null, a pipe) is written in place: replacing it would put a regular file
// where the device was; /dev/stdout and the like are written through the process's own descriptor
// (WriteTarget.h). Temporary files that killed writes of the same file left behind are removed.
// The errors are tarnwick::SystemError "Cannot create file %s" with the errno that caused them.
class AtomicFile {
public:
    // Creates the temporary file beside the file path leads to.
    explicit AtomicFile(std::string path);
    // Removes the temporary file unless committed.
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    void write(std::string_view bytes);
    // Flushes the file to disk and renames it over path.
    void commit();

private:
    [[noreturn]] void fail(int code);
    void removeTemporary() const;

    std::string m_path;      // as given, for the messages
    std::string m_target;    // the file the temporary replaces: path with its links followed
    std::string m_temporary; // empty when written in place
    int m_fd = -1;
};

} // namespace tarnwick::textfile
