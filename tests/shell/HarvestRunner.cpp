/*
 * Starts "tarnwick-cli harvest", or another program, as a child process and keeps a few processes
 * spinning to load the machine. The constructor decides whether the child needs namespaces of its
 * own, writes the private hosts file, and puts the resolver flags and the offscreen platform into
 * the child's environment. setEnvironment must come before start or startProgram, since QProcess
 * reads the environment when it launches. finish, signal and errorOutput then act on that one
 * child.
 */
#include "HarvestRunner.h"

#include <QFile>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <csignal>
#include <unistd.h>

#include "FixtureServer.h"
#include "harvest/NetworkPresence.h"

namespace tarnwick::testing {

namespace {

const char* const kHostName = "tarnwick-e2e";

} // namespace

HarvestRunner::HarvestRunner(int serverPort, QString hostsFolder, QString hostAddress) {
    const bool hostLooksOffline = harvest::localNetworkAddress() == "127.0.0.1";
    // A host looks offline when its name resolves to 127.0.0.1 and no interface but loopback
    // has an address: such a run gets a network namespace of its own as well.
    m_offline = hostAddress == QLatin1String("127.0.0.1");
    m_namespaced = hostLooksOffline || m_offline;
    if (m_namespaced) {
        // Bind-mounting a file and creating namespaces need root and the unshare tool on the PATH;
        // without them canRun is false and the test is skipped. A run that is not namespaced keeps
        // canRun true.
        m_canRun = ::geteuid() == 0 && !QStandardPaths::findExecutable(QStringLiteral("unshare")).isEmpty();
        m_hostsFile = hostsFolder + QStringLiteral("/hosts");
        QFile hosts(m_hostsFile);
        if (hosts.open(QIODevice::WriteOnly)) {
            hosts.write(
                QStringLiteral("127.0.0.1 localhost\n%1 %2\n").arg(hostAddress, QLatin1String(kHostName)).toUtf8());
        }
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"), engineResolverFlags(serverPort));
    // The offscreen platform plugin lets the browser start on a machine with no display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    m_process.setProcessEnvironment(environment);
}

void HarvestRunner::setEnvironment(const QString& name, const QString& value) {
    QProcessEnvironment environment = m_process.processEnvironment();
    environment.insert(name, value);
    m_process.setProcessEnvironment(environment);
}

void HarvestRunner::start(const QStringList& arguments) {
    startProgram(QStringLiteral(TARNWICK_CLI_PATH), QStringList{QStringLiteral("harvest")} << arguments);
}

void HarvestRunner::startProgram(const QString& program, const QStringList& arguments) {
    if (!m_namespaced) {
        m_process.start(program, arguments);
        return;
    }
    // unshare and sh both exec, so the child's process id stays the program's own.
    const QString script =
        QStringLiteral("mount --bind \"$0\" /etc/hosts && hostname %1 && exec \"$@\"").arg(QLatin1String(kHostName));
    // With -u and -m the child gets its own host name and mount table, and -n also gives it a
    // network namespace of its own. Inside sh -c the hosts file becomes $0 and the program with
    // its arguments becomes "$@". For a hosts file /t/hosts and program P, sh binds /t/hosts over
    // /etc/hosts, sets the host name, then execs P.
    QStringList wrapped{m_offline ? QStringLiteral("-umn") : QStringLiteral("-um"),
                        QStringLiteral("sh"),
                        QStringLiteral("-c"),
                        script,
                        m_hostsFile,
                        program};
    wrapped << arguments;
    m_process.start(QStringLiteral("unshare"), wrapped);
}

bool HarvestRunner::finish(int timeoutMs) {
    // On a time-out the child is killed and reaped so that no run outlives the test. A child ended
    // by a signal, such as SIGKILL, counts as unfinished even if it ended in time.
    const bool finished = m_process.waitForFinished(timeoutMs);
    if (!finished) {
        m_process.kill();
        m_process.waitForFinished();
    }
    return finished && m_process.exitStatus() == QProcess::NormalExit;
}

void HarvestRunner::interrupt() {
    signal(SIGINT);
}

void HarvestRunner::signal(int number) {
    ::kill(static_cast<pid_t>(m_process.processId()), number);
}

QString HarvestRunner::errorOutput() {
    // readAllStandardError drains what has arrived so far, so each call appends it to what earlier
    // calls read and returns the whole text.
    m_errors += QString::fromUtf8(m_process.readAllStandardError());
    return m_errors;
}

BusyCores::BusyCores(int processes) {
    for (int i = 0; i < processes; ++i) {
        auto spinner = std::make_unique<QProcess>();
        spinner->start(QStringLiteral("python3"), {QStringLiteral("-c"), QStringLiteral("while True: pass")});
        m_spinners.push_back(std::move(spinner));
    }
}

BusyCores::~BusyCores() {
    for (auto& spinner : m_spinners) {
        // Each spinner is killed and then waited for, so none is still running once the destructor
        // returns.
        spinner->kill();
        spinner->waitForFinished();
    }
}

} // namespace tarnwick::testing
