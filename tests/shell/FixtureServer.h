#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <ostream>

namespace tarnwick::testing {

// The fixture engine server (tests/fixtures/engine_server.py) in a child process on a loopback
// port. It stops with this object.
class FixtureServer {
public:
    explicit FixtureServer(bool tls);
    ~FixtureServer();
    FixtureServer(const FixtureServer&) = delete;
    FixtureServer& operator=(const FixtureServer&) = delete;

    bool started() const { return m_port != 0; }
    int port() const { return m_port; }
    // "http://127.0.0.1:PORT" + path
    QString url(const QString& path) const;

    // The paths (with query) of the requests seen so far, in order.
    QStringList requests();
    // The requests whose path starts with prefix.
    QStringList requests(const QString& prefix);
    // The proxy tunnels asked of the server ("host:port"), in order; it refuses them all.
    QStringList tunnels();

    // Whether the engines' stand-ins serve their block pages for "block<N>" keyword lines (they do
    // from the start). Returns once the server has taken the command; false when it did not.
    bool setBlocking(bool on);

private:
    // Every line the server printed after its port.
    QStringList log();
    QStringList requestsOf(const QString& method);

    QProcess m_process;
    QStringList m_log;
    int m_port = 0;
    int m_commands = 0;
};

// Chromium's command-line flags that send the engines' hosts, and the hosts of their block pages,
// to the server at port, with its self-signed certificate accepted.
QString engineResolverFlags(int port);

} // namespace tarnwick::testing

// Readable QString values in test failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
