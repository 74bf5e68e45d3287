#include "FixtureServer.h"

#include <QDeadlineTimer>

namespace tarnwick::testing {

namespace {

constexpr int kStartTimeoutMs = 15000;

} // namespace

FixtureServer::FixtureServer(bool tls) {
    QStringList arguments{QStringLiteral(TARNWICK_FIXTURE_SERVER)};
    if (tls) {
        arguments << QStringLiteral("--tls");
    }
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral("python3"), arguments);
    if (!m_process.waitForStarted(kStartTimeoutMs)) {
        return;
    }
    while (!m_process.canReadLine() && m_process.waitForReadyRead(kStartTimeoutMs)) {
    }
    const QByteArray first = m_process.readLine().trimmed();
    if (first.startsWith("port ")) {
        m_port = first.mid(5).toInt();
    }
}

FixtureServer::~FixtureServer() {
    m_process.kill();
    m_process.waitForFinished();
}

QString FixtureServer::url(const QString& path) const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path);
}

QStringList FixtureServer::log() {
    m_process.waitForReadyRead(0);
    while (m_process.canReadLine()) {
        m_log << QString::fromLatin1(m_process.readLine().trimmed());
    }
    return m_log;
}

QStringList FixtureServer::requests() {
    return requestsOf(QStringLiteral("GET "));
}

QStringList FixtureServer::tunnels() {
    return requestsOf(QStringLiteral("CONNECT "));
}

QStringList FixtureServer::requestsOf(const QString& method) {
    QStringList targets;
    for (const QString& line : log()) {
        if (line.startsWith(method)) {
            targets << line.mid(method.size());
        }
    }
    return targets;
}

QStringList FixtureServer::requests(const QString& prefix) {
    QStringList matching;
    for (const QString& request : requests()) {
        if (request.startsWith(prefix)) {
            matching << request;
        }
    }
    return matching;
}

bool FixtureServer::setBlocking(bool on) {
    const QLatin1String command(on ? "block" : "unblock");
    const QString answer = QStringLiteral("ok %1 %2").arg(command).arg(++m_commands);
    m_process.write(QString(command + QLatin1Char('\n')).toLatin1());
    QDeadlineTimer deadline(kStartTimeoutMs);
    while (!log().contains(answer)) {
        if (deadline.hasExpired() || !m_process.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
            return log().contains(answer);
        }
    }
    return true;
}

QString engineResolverFlags(int port) {
    QStringList rules;
    for (const char* host : {"www.baidu.com", "www.google.com.hk", "www.soso.com", "www.yahoo.cn", "cn.bing.com",
                             "www.sogou.com", "www.so.com", "wappass.baidu.com", "www.google.com", "www.bing.com",
                             // the result sites, so that a test sees whether any was ever loaded
                             "*.example.net"}) {
        rules << QStringLiteral("MAP %1 127.0.0.1:%2").arg(QLatin1String(host)).arg(port);
    }
    return QStringLiteral("--host-resolver-rules=\"%1\" --ignore-certificate-errors")
        .arg(rules.join(QStringLiteral(", ")));
}

} // namespace tarnwick::testing
