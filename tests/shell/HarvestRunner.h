#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

namespace tarnwick::testing {

// Runs "tarnwick-cli harvest" as a child process against the fixture engine server at port.
//
// A run starts only on a computer whose host name does not resolve to 127.0.0.1. Where it does
// (as on many build machines), the child runs in its own UTS and mount namespaces, with a host
// name that a private hosts file maps to a documentation address (192.0.2.1, never contacted).
class HarvestRunner {
public:
    // hostAddress: what the child's host name resolves to ("127.0.0.1" makes it offline).
    HarvestRunner(int serverPort, QString hostsFolder, QString hostAddress = QStringLiteral("192.0.2.1"));

    // Whether a run can start here (else the test is skipped).
    bool canRun() const { return m_canRun; }

    // Sets an environment variable of the child.
    void setEnvironment(const QString& name, const QString& value);

    void start(const QStringList& arguments);
    // Starts another program the same way (one that runs "tarnwick-cli harvest" itself).
    void startProgram(const QString& program, const QStringList& arguments);
    // Waits for the end of the run; false on a time-out.
    bool finish(int timeoutMs = 120000);
    // Ctrl-C: SIGINT.
    void interrupt();
    void signal(int number);

    QProcess& process() { return m_process; }
    int exitCode() const { return m_process.exitCode(); }
    // What the child printed on stderr, as UTF-8 text.
    QString errorOutput();

private:
    QProcess m_process;
    QString m_hostsFile;
    bool m_namespaced = false;
    bool m_offline = false;
    bool m_canRun = true;
    QString m_errors;
};

// Every core busy: processes that spin until this object is gone (a loaded machine is where a run's
// races show).
class BusyCores {
public:
    explicit BusyCores(int processes);
    ~BusyCores();
    BusyCores(const BusyCores&) = delete;
    BusyCores& operator=(const BusyCores&) = delete;

private:
    std::vector<std::unique_ptr<QProcess>> m_spinners;
};

} // namespace tarnwick::testing
