#pragma once

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "FixtureServer.h"
#include "HarvestRunner.h"
#include "SkipUnlessItCanRun.h"
#include "support/TempDir.h"
#include "text/Gbk.h"
#include "text/Lines.h"

// "tarnwick-cli harvest" end to end: the real browser against the fixture engine server, reached
// through Chromium's host resolver rules with the server's self-signed certificate accepted. The
// fixture of those tests: the server, a folder for the keyword list, the results and the state.

namespace tarnwick::testing {

using Lines = std::vector<std::string>;

class HarvestFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_server.started());
        m_stateDir = m_dir.file("state");
    }

    HarvestRunner runner(const QString& hostAddress = QStringLiteral("192.0.2.1")) {
        return HarvestRunner(m_server.port(), QString::fromStdString(m_dir.path()), hostAddress);
    }

    // Writes the keyword list (given as UTF-8) as GBK and returns the common options.
    QStringList options(const std::string& keywordsUtf8, const char* engine, const char* kind) {
        m_dir.write("keywords.txt", gbk::fromUtf8(keywordsUtf8));
        return {QStringLiteral("--keywords"), path("keywords.txt"),          QStringLiteral("--engine"),
                QLatin1String(engine),        QStringLiteral("--kind"),      QLatin1String(kind),
                QStringLiteral("--pace"),     QStringLiteral("1"),           QStringLiteral("-o"),
                path("results.txt"),          QStringLiteral("--state-dir"), QString::fromStdString(m_stateDir)};
    }

    QString path(const char* name) const { return QString::fromStdString(m_dir.file(name)); }

    // Runs to the end and expects a finished run.
    void runToEnd(HarvestRunner& harvest, const QStringList& arguments) {
        harvest.start(arguments);
        ASSERT_TRUE(harvest.finish()) << harvest.errorOutput().toStdString();
        ASSERT_EQ(harvest.exitCode(), 0) << harvest.errorOutput().toStdString();
    }

    // The result pages the server was asked for (the browser's own requests left out).
    QStringList engineRequests() {
        QStringList pages;
        for (const QString& request : m_server.requests()) {
            if (!request.startsWith(QLatin1String("/favicon"))) {
                pages << request;
            }
        }
        return pages;
    }

    Lines resultLines() const { return text::splitLines(readFile(m_dir.file("results.txt"))); }
    Lines checkpointLines() const { return text::splitLines(readFile(m_stateDir + "/tarnwick.ini")); }

    FixtureServer m_server{true};
    TempDir m_dir;
    std::string m_stateDir;
};

} // namespace tarnwick::testing
