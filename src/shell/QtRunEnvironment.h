#pragma once

#include "harvest/Environment.h"

namespace tarnwick::shell {

class BrowserCleaner;

// The platform services of a run's start: the network presence check, the browser cleaner and
// a plain pause of the user-interface thread.
class QtRunEnvironment : public harvest::RunEnvironment {
public:
    explicit QtRunEnvironment(BrowserCleaner& cleaner) : m_cleaner(cleaner) {}

    std::string localAddress() override;
    void cleanBrowserData() override;
    void pause(int milliseconds) override;

private:
    BrowserCleaner& m_cleaner;
};

} // namespace tarnwick::shell
