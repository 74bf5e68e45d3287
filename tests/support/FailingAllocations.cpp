#include "support/FailingAllocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// The size from which allocations fail on this thread; 0: none fail. Constant-initialised, so
// reading it needs no initialisation, even for the first allocation of a new thread.
thread_local std::size_t t_failFrom = 0;
std::atomic<std::size_t> g_failures{0};

} // namespace

namespace tarnwick::testing {

FailingAllocations::FailingAllocations(std::size_t bytes) : m_saved(t_failFrom) {
    t_failFrom = bytes;
}

FailingAllocations::~FailingAllocations() {
    t_failFrom = m_saved;
}

std::size_t FailingAllocations::failures() {
    return g_failures.load();
}

} // namespace tarnwick::testing

// The replaced global allocation functions; the array and nothrow forms call these.
void* operator new(std::size_t size) {
    if (t_failFrom != 0 && size >= t_failFrom) {
        ++g_failures;
        throw std::bad_alloc();
    }
    for (;;) {
        if (void* memory = std::malloc(size == 0 ? 1 : size)) {
            return memory;
        }
        const std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) {
            throw std::bad_alloc();
        }
        handler();
    }
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t /*size*/) noexcept {
    std::free(memory);
}
