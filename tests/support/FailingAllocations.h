#pragma once

#include <cstddef>

namespace tarnwick::testing {

// While it lives, every allocation through operator new on this thread of at least `bytes` fails
// with std::bad_alloc, as when memory runs out; smaller ones, and other threads' (a browser's,
// Qt's), go on as usual. Only a program that links FailingAllocations.cpp, which replaces the
// global operator new, has it.
class FailingAllocations {
public:
    explicit FailingAllocations(std::size_t bytes);
    ~FailingAllocations();
    FailingAllocations(const FailingAllocations&) = delete;
    FailingAllocations& operator=(const FailingAllocations&) = delete;

    // Allocations that failed so far: a test can tell that the failure it provoked happened.
    static std::size_t failures();

private:
    std::size_t m_saved;
};

} // namespace tarnwick::testing
