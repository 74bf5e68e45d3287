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

// The replaced global allocation functions, every form but the aligned ones (those stay the
// library's, new and delete alike): a form left out would pair the library's allocation with this
// file's release, which a sanitizer reports as a mismatch.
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

void* operator new[](std::size_t size) {
    return ::operator new(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return ::operator new(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void* operator new[](std::size_t size, const std::nothrow_t& nothrow) noexcept {
    return ::operator new(size, nothrow);
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete[](void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t /*size*/) noexcept {
    std::free(memory);
}

void operator delete[](void* memory, std::size_t /*size*/) noexcept {
    std::free(memory);
}

void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}

void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
