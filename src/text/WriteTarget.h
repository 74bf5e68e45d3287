#pragma once

#include <optional>
#include <string>
#include <sys/types.h>

// Where a write to an output path really lands, decided before anything is written.
namespace tarnwick::textfile {

struct WriteTarget {
    enum class Kind {
        Replace,    // a regular file, or nothing yet: written beside it and renamed over it
        InPlace,    // a device, a pipe or another special file: opened and written where it is
        Descriptor, // one of this process's own open files (/dev/stdout): written through it
    };
    Kind kind = Kind::Replace;
    // Replace: the file to replace, symbolic links followed, so the link stays a link and the
    // temporary file lies in the folder of the file it replaces. InPlace: the path to open.
    std::string path;
    int descriptor = -1; // Descriptor: the open descriptor
    bool exists = false; // Replace: there is a file whose permissions the new one keeps
    mode_t mode = 0;
};

// Follows path's symbolic links (at most 40, as the kernel does) to what a write should replace or
// write into. /dev/stdout, /dev/stderr, /dev/fd/N and /proc/self/fd/N (also reached through a link)
// name this process's descriptors: writing through the descriptor keeps what standard output is,
// a pipe, a terminal or a file being appended to, instead of replacing or emptying it. Raises
// tarnwick::SystemError "Cannot create file %s" (with path) for a loop of links.
WriteTarget resolveWriteTarget(const std::string& path);

// The descriptor path leads to when it names one of this process's own open files (as
// resolveWriteTarget finds them, links followed); none for any other path.
std::optional<int> ownDescriptorAt(const std::string& path);

// Removes the temporary files that earlier writes of path left beside it when they were killed
// ("NAME.tmp-PID-N", see temporaryName): those of processes that no longer exist. A temporary of a
// live process is left alone, as it may still be written. Failures are ignored.
void removeStaleTemporaries(const std::string& path);

// The name of the temporary file a write of path by this process uses: "path.tmp-PID-N".
std::string temporaryName(const std::string& path, unsigned number);

} // namespace tarnwick::textfile
