#pragma once

namespace tarnwick::harvest {

// A repeating timer as the run relies on it. Switching a stopped timer on starts a new interval;
// switching on a running one changes nothing; the interval may change while it is stopped.
// Ticks reach the run through the owner (HarvestRun::pacingTick / autosaveTick).
class Timer {
public:
    virtual ~Timer() = default;
    virtual void setEnabled(bool on) = 0;
    virtual bool isEnabled() const = 0;
    virtual void setIntervalMs(int milliseconds) = 0;
    virtual int intervalMs() const = 0;
};

} // namespace tarnwick::harvest
