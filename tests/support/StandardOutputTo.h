#pragma once

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace tarnwick::testing {

// Points this process's standard output (descriptor 1) at a file for as long as it lives, opened
// for appending, as a shell's ">>" does; the test's own output goes back to where it was after.
class StandardOutputTo {
public:
    explicit StandardOutputTo(const std::string& path) {
        std::fflush(stdout);
        m_saved = ::dup(1);
        const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        ::dup2(file, 1);
        ::close(file);
    }
    ~StandardOutputTo() {
        std::fflush(stdout);
        ::dup2(m_saved, 1);
        ::close(m_saved);
    }
    StandardOutputTo(const StandardOutputTo&) = delete;
    StandardOutputTo& operator=(const StandardOutputTo&) = delete;

private:
    int m_saved = -1;
};

} // namespace tarnwick::testing
