#pragma once

#include <QTimer>
#include <functional>

#include "harvest/Timer.h"

namespace tarnwick::shell {

// The run's timer over a QTimer. Switching it on while it runs keeps the running interval;
// an interval of 0 leaves a switched-on timer without ticks, as the run expects of a timer
// whose interval was never set.
class QtTimer : public harvest::Timer {
public:
    explicit QtTimer(std::function<void()> onTick);

    void setEnabled(bool on) override;
    bool isEnabled() const override { return m_enabled; }
    void setIntervalMs(int milliseconds) override;
    int intervalMs() const override { return m_timer.interval(); }

private:
    void apply();

    QTimer m_timer;
    bool m_enabled = false;
    std::function<void()> m_onTick;
};

} // namespace tarnwick::shell
