#include "tools/Parallel.h"

#include <algorithm>
#include <future>
#include <thread>
#include <vector>

namespace tarnwick::tools {

namespace {

constexpr std::size_t kLinesPerWorker = 16384;
constexpr unsigned kMostWorkers = 8;

} // namespace

unsigned workersFor(std::size_t lines, unsigned asked) {
    if (asked != 0) {
        return asked;
    }
    const unsigned processors = std::clamp(std::thread::hardware_concurrency(), 1u, kMostWorkers);
    return static_cast<unsigned>(std::clamp<std::size_t>(lines / kLinesPerWorker, 1, processors));
}

void inParallel(unsigned parts, const std::function<void(unsigned part)>& work) {
    std::vector<std::future<void>> others;
    // A thread that cannot be had (no memory for its stack under a memory limit) leaves its part,
    // and those after it, to this thread: slower, but the same result.
    unsigned threaded = 1;
    try {
        others.reserve(parts);
        for (; threaded < parts; ++threaded) {
            others.push_back(std::async(std::launch::async, work, threaded));
        }
    } catch (const std::exception&) {
    }
    // The others are waited for before anything is raised, as they use what the caller holds.
    std::exception_ptr failure;
    try {
        work(0);
        for (unsigned part = threaded; part < parts; ++part) {
            work(part);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    for (std::future<void>& other : others) {
        try {
            other.get();
        } catch (...) {
            if (!failure) {
                failure = std::current_exception();
            }
        }
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

} // namespace tarnwick::tools
