#include "harvest/Clock.h"

namespace tarnwick::harvest {

namespace {

class SystemClock : public Clock {
public:
    std::chrono::sys_seconds now() const override {
        return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    }
};

} // namespace

const Clock& systemClock() {
    static const SystemClock clock;
    return clock;
}

} // namespace tarnwick::harvest
