#pragma once

#include <QObject>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace tarnwick::shell::cli {

// Turns the signals that ask a program to stop (SIGINT from Ctrl-C, SIGTERM from timeout or
// systemd, SIGHUP from a closed terminal) into a call on the event loop: the first one calls
// onStop with its number; a second one ends the process at once with status 128 + its number, or,
// when it comes before onStop has returned (two signals a millisecond apart), right after onStop
// (at most ten seconds later, should the event loop never come to it). So what onStop writes
// (every engine's checkpoint) is written whatever the gap. The signal handler only writes to a
// pipe that a socket notifier watches. One watcher at a time.
class StopSignals : public QObject {
    Q_OBJECT
public:
    explicit StopSignals(std::function<void(int signal)> onStop);
    ~StopSignals() override;

private:
    std::function<void(int)> m_onStop;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace tarnwick::shell::cli
