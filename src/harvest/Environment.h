#pragma once

#include <string>

namespace tarnwick::harvest {

// Platform services a run's start uses besides the window and the browser.
class RunEnvironment {
public:
    virtual ~RunEnvironment() = default;

    // The local host's last IPv4 address in dotted-quad text; empty when the lookup fails.
    virtual std::string localAddress() = 0;

    // Clears the browser's history and cache. Never throws.
    virtual void cleanBrowserData() = 0;

    // Blocks the user-interface thread for the given time.
    virtual void pause(int milliseconds) = 0;
};

} // namespace tarnwick::harvest
