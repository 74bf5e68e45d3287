#include "shell/mainwindow/WindowResultStore.h"

#include <QFile>
#include <QTimer>
#include <QWidget>
#include <iostream>

#include "extract/ResultList.h"
#include "harvest/Clock.h"
#include "shell/Dialogs.h"

namespace tarnwick::shell {

namespace {

std::string_view endingOf(harvest::RunEnd end) {
    switch (end) {
    case harvest::RunEnd::Completed:
        return store::kCompleted;
    case harvest::RunEnd::Stopped:
        return store::kStopped;
    case harvest::RunEnd::LoadsFailed:
        return store::kLoadsFailed;
    case harvest::RunEnd::Blocked:
        return store::kBlocked;
    }
    return store::kFailed;
}

bool sameSource(const extract::ResultSource& first, const extract::ResultSource& second) {
    return first.kind == second.kind && first.keyword == second.keyword && first.row == second.row &&
           first.engine == second.engine && first.page == second.page && first.url == second.url &&
           first.foundAt == second.foundAt;
}

QString pathText(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

} // namespace

WindowResultStore::WindowResultStore(QWidget& window, Dialogs& dialogs, const std::string& dataFolder,
                                     extract::ResultList& results, std::function<bool()> newOnly)
    : m_window(window), m_dialogs(dialogs), m_results(results),
      m_recorder(dataFolder, [this](const store::StoreProblem& problem) { report(problem); }) {
    m_recorder.setNewOnly(std::move(newOnly));
    m_results.setKeeper(&m_recorder);
}

WindowResultStore::~WindowResultStore() {
    m_results.setKeeper(nullptr);
}

QString WindowResultStore::restoreQuestion(long long items) {
    return QStringLiteral("上次搜索的 %1 条结果尚未保存，是否恢复？").arg(items);
}

QString WindowResultStore::problemText(const store::StoreProblem& problem) {
    const QString file = pathText(problem.file);
    const QString reason = QString::fromStdString(problem.reason);
    switch (problem.kind) {
    case store::StoreProblem::Kind::SetAside:
        return QStringLiteral("结果库 %1 已损坏（%2），已改名为 %3 保留，并新建了结果库。")
            .arg(file, reason, pathText(problem.setAsideAs));
    case store::StoreProblem::Kind::MadeByNewer:
        return QStringLiteral("结果库 %1 由更新版本的程序建立（%2），本程序不改动它，搜索结果不存入结果库。")
            .arg(file, reason);
    case store::StoreProblem::Kind::CannotWrite:
        return QStringLiteral("无法写入结果库 %1（%2），本次搜索其余的结果不存入结果库，但照常列出。")
            .arg(file, reason);
    case store::StoreProblem::Kind::Missing:
    case store::StoreProblem::Kind::Damaged:
    case store::StoreProblem::Kind::CannotOpen:
        break;
    }
    return QStringLiteral("无法打开结果库 %1（%2），搜索结果不存入结果库，但照常列出。").arg(file, reason);
}

// Shown once the event that met it is over: a page step must not wait on a message box.
void WindowResultStore::report(const store::StoreProblem& problem) {
    std::cerr << "tarnwick: " << store::describeInEnglish(problem) << '\n';
    QTimer::singleShot(0, &m_window, [this, text = problemText(problem)] { m_dialogs.error(&m_window, text); });
}

bool WindowResultStore::offerUnsavedList() {
    if (!m_recorder.open()) {
        return false;
    }
    std::optional<store::UnsavedList> unsaved;
    m_recorder.withStore([&unsaved](store::ResultStore& resultStore) { unsaved = resultStore.unsavedWindowList(); });
    if (!unsaved) {
        return false;
    }
    if (!m_dialogs.confirm(&m_window, restoreQuestion(unsaved->items))) {
        m_recorder.withStore([&unsaved](store::ResultStore& resultStore) { resultStore.declineRestore(unsaved->run); });
        return false;
    }
    return m_recorder.withStore(
        [this, &unsaved](store::ResultStore& resultStore) { restoreList(resultStore, unsaved->run); });
}

// The list as it stood: its items in order, each with where it was found, and its counter.
void WindowResultStore::restoreList(store::ResultStore& resultStore, std::int64_t run) {
    m_results.clear();
    m_results.resetCounter();
    std::optional<extract::ResultSource> current;
    resultStore.readListedItems(run, [this, &current](const extract::ResultRecord& record) {
        if (!current || !sameSource(*current, record.source)) {
            current = record.source;
            m_results.setSource(record.source);
        }
        m_results.appendResult(record.value);
    });
    m_recorder.adoptRun(run);
}

void WindowResultStore::runStarted(const std::string& engine, std::vector<extract::ContactKind> kinds,
                                   const std::string& keywordText) {
    store::RunDescription run;
    run.started = harvest::systemClock().now();
    run.frontEnd = store::kWindowRun;
    run.engines = {engine};
    run.kinds = std::move(kinds);
    run.keywords = keywordText;
    run.rows = "all";
    m_recorder.beginRun(run);
}

void WindowResultStore::runEnded(harvest::RunEnd end) {
    m_recorder.endRun(harvest::systemClock().now(), endingOf(end));
}

void WindowResultStore::listSaved() {
    if (const auto run = m_recorder.run()) {
        const auto items = static_cast<std::int64_t>(m_results.items().size());
        m_recorder.withStore([run, items](store::ResultStore& resultStore) { resultStore.markSaved(*run, items); });
    }
}

} // namespace tarnwick::shell
