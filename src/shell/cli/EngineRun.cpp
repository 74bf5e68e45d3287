#include "shell/cli/EngineRun.h"

#include <QWebEnginePage>

#include "shell/browser/RunPage.h"

#include "shell/browser/WebEngineBrowser.h"

namespace tarnwick::shell::cli {

namespace {

void applySettings(const RunSettings& settings, CliRunWindow& window) {
    window.setKeywordText(settings.keywordText);
    window.setEngineText(settings.engineText);
    if (settings.kind) {
        window.setContactKind(*settings.kind);
    }
    window.setContactKinds(settings.kinds);
    window.setPacingSeconds(settings.paceSeconds);
    window.setDedupe(settings.dedupe);
    window.setStartRow(settings.startRow);
}

} // namespace

EngineRun::EngineRun(const RunSettings& settings, const std::string& stateDir, QWebEngineProfile& profile,
                     tarnwick::cli::ProgressReport& report, std::function<void()> onClosed)
    : m_report(report), m_onClosed(std::move(onClosed)),
      m_window(report, [this](const RunClosing& closing) { close(closing); }),
      m_browser(std::make_unique<WebEngineBrowser>(&profile)), m_cleaner(*m_browser->page()), m_environment(m_cleaner),
      m_timer1([this] { m_run->timer1Tick(); }), m_timer2([this] { m_run->timer2Tick(); }) {
    applySettings(settings, m_window);
    m_browser->page()->setVisible(true); // no view shows it, but it is the page being worked on
    m_browser->page()->onEvent(
        [this](const QString& event) { m_report.message(tarnwick::cli::MessageLevel::Info, event.toStdString()); });
    QObject::connect(m_browser.get(), &WebEngineBrowser::rendererEnded, [this](const QString& event) {
        m_report.message(tarnwick::cli::MessageLevel::Warning, event.toStdString());
    });
    m_run = std::make_unique<harvest::HarvestRun>(
        harvest::RunPorts{m_window, m_window, *m_browser, m_timer1, m_timer2, m_environment}, stateDir);
    m_run->setCheckpointFileName(settings.checkpointFileName);
    if (!settings.alsoCheckpointFileName.empty()) {
        m_run->alsoWriteCheckpointTo(settings.alsoCheckpointFileName);
    }
    QObject::connect(m_browser.get(), &WebEngineBrowser::documentComplete, [this] { m_run->documentComplete(); });
}

EngineRun::~EngineRun() {
    m_run.reset();
    m_browser.reset();
}

void EngineRun::start() {
    m_run->start();
    m_started = m_timer1.isEnabled();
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
