#include "shell/cli/EngineRun.h"

#include <QWebEnginePage>

#include "shell/browser/RunPage.h"

#include "shell/browser/WebEngineBrowser.h"

namespace tarnwick::shell::cli {

namespace {

void applyOptions(const EngineRunOptions& options, harvest::HeldRunSettings& settings) {
    settings.setKeywordText(options.keywordText);
    settings.setEngineText(options.engineText);
    if (options.kind) {
        settings.setContactKind(*options.kind);
    }
    settings.setContactKinds(options.kinds);
    settings.setPacingSeconds(options.paceSeconds);
    settings.setDedupe(options.dedupe);
}

} // namespace

EngineRun::EngineRun(const EngineRunOptions& options, const std::string& stateDir, QWebEngineProfile& profile,
                     tarnwick::cli::ProgressReport& report, std::function<void()> onClosed)
    : m_report(report), m_onClosed(std::move(onClosed)),
      m_reporter(report, [this](const RunClosing& closing) { close(closing); }),
      m_browser(std::make_unique<WebEngineBrowser>(&profile)), m_cleaner(*m_browser->page()), m_environment(m_cleaner),
      m_pacingTimer([this] { m_run->pacingTick(); }), m_autosaveTimer([this] { m_run->autosaveTick(); }) {
    applyOptions(options, m_settings);
    m_startRow.setRow(options.startRow);
    m_browser->page()->setVisible(true); // no view shows it, but it is the page being worked on
    m_browser->page()->onEvent(
        [this](const QString& event) { m_report.message(tarnwick::cli::MessageLevel::Info, event.toStdString()); });
    QObject::connect(m_browser.get(), &WebEngineBrowser::rendererEnded, [this](const QString& event) {
        m_report.message(tarnwick::cli::MessageLevel::Warning, event.toStdString());
    });
    m_run = std::make_unique<harvest::HarvestRun>(harvest::RunPorts{m_settings, m_reporter, m_startRow, *m_browser,
                                                                    m_pacingTimer, m_autosaveTimer, m_environment},
                                                  stateDir);
    m_run->setCheckpointFileName(options.checkpointFileName);
    if (!options.alsoCheckpointFileName.empty()) {
        m_run->alsoWriteCheckpointTo(options.alsoCheckpointFileName);
    }
    QObject::connect(m_browser.get(), &WebEngineBrowser::documentComplete, [this] { m_run->documentComplete(); });
}

EngineRun::~EngineRun() {
    m_run.reset();
    m_browser.reset();
}

void EngineRun::start() {
    m_run->start();
    m_started = m_pacingTimer.isEnabled();
    if (!closed() && !m_started) {
        m_report.message(tarnwick::cli::MessageLevel::Error, "the run did not start");
        close({std::nullopt, "the run did not start"});
    }
}

void EngineRun::close(const RunClosing& closing) {
    if (!closing.end && m_started) {
        // A failure halted the run: its place is kept all the same.
        m_run->saveCheckpointNow();
    }
    m_closing = closing;
    m_onClosed();
}

} // namespace tarnwick::shell::cli
