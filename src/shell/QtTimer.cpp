#include "shell/QtTimer.h"

namespace tarnwick::shell {

QtTimer::QtTimer(std::function<void()> onTick) : m_onTick(std::move(onTick)) {
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { m_onTick(); });
}

void QtTimer::setEnabled(bool on) {
    if (on == m_enabled) {
        return;
    }
    m_enabled = on;
    apply();
}

void QtTimer::setIntervalMs(int milliseconds) {
    m_timer.setInterval(std::max(milliseconds, 0));
    apply();
}

void QtTimer::apply() {
    const bool shouldRun = m_enabled && m_timer.interval() > 0;
    if (shouldRun && !m_timer.isActive()) {
        m_timer.start();
    } else if (!shouldRun && m_timer.isActive()) {
        m_timer.stop();
    }
}

} // namespace tarnwick::shell
