#pragma once

#include <functional>
#include <string>

#include "extract/ResultList.h"

namespace tarnwick::shell::cli {

// Mirrors the result list into a file as the items are found: one GBK item a line, each ended
// by CR LF and handed to the system at once, so an interrupted run loses nothing already found.
// The file keeps what it held when the run resumes (or is told to append); otherwise it starts
// empty. Emptying the list at a run's start leaves the file alone.
//
// A write that fails (a full disk) leaves no part of its line behind, stops all later writes
// and is reported once, naming the file and the system's reason.
class ResultFileWriter : public extract::ResultListObserver {
public:
    enum class Mode { StartEmpty, Append };

    // Opens path (creating it); a failure to open is in problem().
    ResultFileWriter(std::string path, Mode mode, std::function<void(const std::string& problem)> onFailure);
    ~ResultFileWriter() override;
    ResultFileWriter(const ResultFileWriter&) = delete;
    ResultFileWriter& operator=(const ResultFileWriter&) = delete;

    // Whether the file is open and every write so far succeeded.
    bool ok() const { return m_fd >= 0 && m_problem.empty(); }
    const std::string& problem() const { return m_problem; }

    void resultAppended(const extract::ResultRecord& record, std::int32_t counter) override;
    void resultsCleared(std::int32_t /*counter*/) override {}

private:
    void fail(const char* what, int error);

    std::string m_path;
    std::function<void(const std::string&)> m_onFailure;
    int m_fd = -1;
    std::string m_problem;
};

} // namespace tarnwick::shell::cli
