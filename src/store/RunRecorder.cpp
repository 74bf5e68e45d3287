/*
 * Records one run at a time into the folder's result store, opening the store on first need and
 * reporting each store problem through the handler instead of throwing. Every store call goes
 * through withStore, which turns an exception into failed(). failed() drops the store and the run
 * id; for a damaged file it also sets the file aside, opens a new store and begins the remembered
 * run description again. That lets keepPage store the page once more in the new store.
 */
#include "store/RunRecorder.h"

#include <utility>

#include "store/Sqlite.h"
#include "store/StoreFile.h"

namespace tarnwick::store {

RunRecorder::RunRecorder(std::string folder, ProblemHandler onProblem)
    : m_folder(std::move(folder)), m_onProblem(std::move(onProblem)) {}

RunRecorder::~RunRecorder() = default;

bool RunRecorder::open() {
    if (m_store) {
        return true;
    }
    OpenedStore opened = ResultStore::openForRun(m_folder);
    if (opened.problem) {
        m_onProblem(*opened.problem);
    }
    m_store = std::move(opened.store);
    // Runs left without an end by an earlier process are closed as soon as the store is opened.
    return m_store && withStore([](ResultStore& store) { store.closeAbandonedRuns(); });
}

bool RunRecorder::withStore(const std::function<void(ResultStore&)>& action) {
    if (!m_store) {
        return false;
    }
    try {
        action(*m_store);
        return true;
    } catch (const std::exception& error) {
        failed(error);
        return false;
    }
}

void RunRecorder::beginRun(const RunDescription& run) {
    m_description = run;
    // The description is kept so failed() can begin the run again in a new store; the old run id
    // is cleared so a failed begin leaves no stale id behind.
    m_recording = true;
    m_run.reset();
    if (open()) {
        withStore([this, &run](ResultStore& store) { m_run = store.beginRun(run); });
    }
}

void RunRecorder::endRun(std::chrono::sys_seconds ended, std::string_view ending) {
    if (m_recording && m_run) {
        withStore([this, ended, ending](ResultStore& store) { store.endRun(*m_run, ended, ending); });
    }
    // Recording ends even when no run id was held.
    m_recording = false;
}

std::vector<bool> RunRecorder::keepPage(std::span<const extract::ResultRecord> items) {
    std::vector<bool> shown(items.size(), true);
    // Without an m_newOnly callback, items are never filtered as new only.
    const bool newOnly = m_newOnly && m_newOnly();
    const auto store = [this, items, newOnly, &shown](ResultStore& resultStore) {
        shown = resultStore.storePage(*m_run, items, newOnly);
    };
    // A damaged file is set aside and the run goes on in a new store: the page is stored there.
    for (int attempt = 0; attempt < 2 && m_recording && m_run; ++attempt) {
        if (withStore(store)) {
            break;
        }
    }
    return shown;
}

void RunRecorder::failed(const std::exception& error) {
    const std::string path = m_store->path();
    m_store.reset();
    m_run.reset();
    const auto* sqlite = dynamic_cast<const SqliteError*>(&error);
    // Only a SqliteError that reports a damaged file leads to setting the file aside; any other
    // error just ends recording into this store.
    if (sqlite == nullptr || !sqlite->damagedFile()) {
        m_onProblem({StoreProblem::Kind::CannotWrite, path, {}, error.what()});
        return;
    }
    try {
        m_onProblem({StoreProblem::Kind::SetAside, path, setAside(path), error.what()});
    } catch (const std::exception& renameFailure) {
        m_onProblem({StoreProblem::Kind::CannotWrite, path, {}, renameFailure.what()});
        return;
    }
    // The run is begun again only while one is being recorded and its description is known.
    if (m_recording && m_description && open()) {
        try {
            m_run = m_store->beginRun(*m_description);
        } catch (const std::exception& beginFailure) {
            m_store.reset();
            m_onProblem({StoreProblem::Kind::CannotWrite, path, {}, beginFailure.what()});
        }
    }
}

} // namespace tarnwick::store
