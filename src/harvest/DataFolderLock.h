#pragma once

#include <string>

namespace tarnwick::harvest {

// One program at a time in a data folder: its checkpoint, its keyword list and its browser
// profile are not made to be shared. The lock is the file "tarnwick.lock" in the folder, locked
// for as long as this object lives (the system drops it when the process ends, however it ends),
// holding the process id of its holder for the message of the program that is refused. Only a
// regular file is taken as the lock: a symbolic link, a pipe or a device in its place is refused
// (problem() says so) and left as it is.
class DataFolderLock {
public:
    // Tries once to take the lock of folder.
    explicit DataFolderLock(const std::string& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    bool held() const { return m_fd >= 0; }
    // When not held: the process id of the program that holds it (0 when unknown), and why the
    // lock could not be taken when no program holds it (a folder that cannot be written).
    long holder() const { return m_holder; }
    const std::string& problem() const { return m_problem; }

private:
    int m_fd = -1;
    long m_holder = 0;
    std::string m_problem;
};

inline constexpr const char* kLockFileName = "tarnwick.lock";

} // namespace tarnwick::harvest
