#include "shell/cli/StopSignals.h"

#include <QSocketNotifier>
#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace tarnwick::shell::cli {

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

// How long a second signal waits for the first one's checkpoints when the event loop does not
// come round to them (a program that hangs must still end on a second signal).
constexpr unsigned kSecondSignalGraceSeconds = 10;

// The handler may run on any of the process's threads, at the same time as the event loop: what
// both sides touch is lock-free and sequentially consistent.
int g_pipe[2] = {-1, -1};
std::atomic<int> g_signalsSeen{0};
std::atomic<bool> g_firstHandled{false}; // the first signal's onStop has returned
std::atomic<int> g_exitSignal{0};        // a later signal, waiting for the first to be handled
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

void endWith(int signal) {
    ::_exit(128 + signal);
}

void onStopSignal(int signal) {
    if (g_signalsSeen.fetch_add(1) == 0) {
        const auto byte = static_cast<unsigned char>(signal);
        [[maybe_unused]] const auto written = ::write(g_pipe[1], &byte, 1);
        return;
    }
    // A second signal ends the process at once, but not before the first one's checkpoints are
    // written: until then it is left for the event loop, which ends the process right after them.
    g_exitSignal.store(signal);
    if (g_firstHandled.load()) {
        endWith(signal);
    }
    ::alarm(kSecondSignalGraceSeconds);
}

void onGraceOver(int /*signal*/) {
    endWith(g_exitSignal.load());
}

} // namespace

StopSignals::StopSignals(std::function<void(int)> onStop) : m_onStop(std::move(onStop)) {
    if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        return;
    }
    g_signalsSeen = 0;
    g_firstHandled = false;
    g_exitSignal = 0;
    m_notifier = std::make_unique<QSocketNotifier>(g_pipe[0], QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, [this] {
        unsigned char byte = 0;
        int signal = 0;
        while (::read(g_pipe[0], &byte, 1) > 0) {
            signal = byte;
        }
        if (signal == 0) {
            return;
        }
        m_onStop(signal);
        g_firstHandled.store(true);
        if (const int second = g_exitSignal.load(); second != 0) {
            endWith(second);
        }
    });
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : kSignals) {
        ::sigaction(signal, &action, nullptr);
    }
    action.sa_handler = onGraceOver;
    ::sigaction(SIGALRM, &action, nullptr);
}

StopSignals::~StopSignals() {
    for (const int signal : kSignals) {
        std::signal(signal, SIG_DFL);
    }
    ::alarm(0);
    std::signal(SIGALRM, SIG_DFL);
    m_notifier.reset();
    for (int& end : g_pipe) {
        if (end >= 0) {
            ::close(end);
            end = -1;
        }
    }
}

} // namespace tarnwick::shell::cli
