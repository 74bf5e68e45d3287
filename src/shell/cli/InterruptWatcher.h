#pragma once

#include <QObject>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace tarnwick::shell::cli {

// Turns Ctrl-C (SIGINT) into a call on the event loop: the first one calls onInterrupt, a second
// one ends the process at once (status 130). The signal handler only writes to a pipe that a
// socket notifier watches. One watcher at a time.
class InterruptWatcher : public QObject {
    Q_OBJECT
public:
    explicit InterruptWatcher(std::function<void()> onInterrupt);
    ~InterruptWatcher() override;

private:
    std::function<void()> m_onInterrupt;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace tarnwick::shell::cli
