#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "extract/ResultList.h"
#include "store/ResultStore.h"
#include "store/StoreProblem.h"

namespace tarnwick::store {

// The results store as a front end's runs write to it: it opens the store of a data folder, keeps
// the run being recorded and stores each page the result list holds (the list's PageKeeper).
// Whatever goes wrong with the store is told once to the front end, and the run goes on without
// it: every item is then listed, so its other outputs lose nothing. A file found damaged while in
// use is set aside and the run goes on in a new store.
class RunRecorder : public extract::PageKeeper {
public:
    using ProblemHandler = std::function<void(const StoreProblem&)>;

    // folder: the data folder. For the program that holds it: runs that never ended there are
    // taken as interrupted when the store is opened.
    RunRecorder(std::string folder, ProblemHandler onProblem);
    ~RunRecorder() override;
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;

    // Opens the store unless it is open; false (the problem told) when it cannot be.
    bool open();
    ResultStore* store() { return m_store.get(); }

    // Whether the list shows only items no earlier run found; asked at every page.
    void setNewOnly(std::function<bool()> newOnly) { m_newOnly = std::move(newOnly); }

    // A run begins (the store is opened again if a failure closed it); its pages go to it.
    void beginRun(const RunDescription& run);
    // The run ends; later pages are stored nowhere until the next run begins.
    void endRun(std::chrono::sys_seconds ended, std::string_view ending);
    // The run being (or last) recorded; none when the store is closed or no run began.
    std::optional<std::int64_t> run() const { return m_run; }
    // Takes run as the one the list holds (a list restored from the store).
    void adoptRun(std::int64_t run) { m_run = run; }

    std::vector<bool> keepPage(std::span<const extract::ResultRecord> items) override;

    // Runs an action on the open store; a failure is told and closes it. False when the store is
    // closed or the action failed.
    bool withStore(const std::function<void(ResultStore&)>& action);

private:
    void failed(const std::exception& error);

    std::string m_folder;
    ProblemHandler m_onProblem;
    std::function<bool()> m_newOnly;
    std::unique_ptr<ResultStore> m_store;
    std::optional<std::int64_t> m_run;
    bool m_recording = false;
    std::optional<RunDescription> m_description;
};

} // namespace tarnwick::store
