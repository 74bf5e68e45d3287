#pragma once

#include <iostream>
#include <memory>
#include <streambuf>

namespace tarnwick::shell::cli {

// Chromium and Qt write their own diagnostics to standard error, from this process and from the
// browser's helper processes, which inherit it: dozens of lines that bury a run's progress. Unless
// they are let through, standard error points at /dev/null while this object lives, and the run's
// own reports go to the original standard error through report().
class BrowserDiagnostics {
public:
    explicit BrowserDiagnostics(bool letThrough);
    ~BrowserDiagnostics();
    BrowserDiagnostics(const BrowserDiagnostics&) = delete;
    BrowserDiagnostics& operator=(const BrowserDiagnostics&) = delete;

    std::ostream& report() { return m_stream ? *m_stream : std::cerr; }
    // Whether the reports go to a terminal.
    bool reportsToTerminal() const { return m_terminal; }

private:
    class DescriptorBuffer;

    int m_savedError = -1;
    bool m_terminal = false;
    std::unique_ptr<DescriptorBuffer> m_buffer;
    std::unique_ptr<std::ostream> m_stream;
};

} // namespace tarnwick::shell::cli
