#pragma once

#include <chrono>

namespace tarnwick::harvest {

// The time of day as the run records it (when a page's results were found). Tests set it.
class Clock {
public:
    virtual ~Clock() = default;
    // Now, in UTC, to the second.
    virtual std::chrono::sys_seconds now() const = 0;
};

// The system's clock.
const Clock& systemClock();

} // namespace tarnwick::harvest
