#pragma once

#include <functional>
#include <memory>
#include <string>

#include "extract/ResultList.h"
#include "formats/Records.h"

namespace tarnwick::shell::cli {

// Mirrors the result list into the run's output as the items are found, one record each in the
// chosen format (txt: the item alone, GBK, CR LF), each handed to the system at once, so an
// interrupted run loses nothing already found. A file keeps what it held when the run resumes (or
// is told to append; csv then writes no second header), otherwise it starts empty; "-" (and
// /dev/stdout, /dev/fd/1) is standard output as it stands. Emptying the list at a run's start leaves the output alone.
//
// A write that fails (a full disk) leaves no part of its record behind in a file, stops all later
// writes and is reported once, naming the output and the system's reason.
class ResultOutput : public extract::ResultListObserver {
public:
    // Opens path ("-": standard output); a failure to open is in problem().
    ResultOutput(const std::string& path, bool append, formats::Format format,
                 std::function<void(const std::string& problem)> onFailure);
    ~ResultOutput() override;
    ResultOutput(const ResultOutput&) = delete;
    ResultOutput& operator=(const ResultOutput&) = delete;

    // Whether the output is open and every write so far succeeded.
    bool ok() const { return m_fd >= 0 && m_problem.empty(); }
    const std::string& problem() const { return m_problem; }

    void resultAppended(const extract::ResultRecord& record, std::int32_t counter) override;
    void resultsCleared(std::int32_t /*counter*/) override {}

private:
    class RecordBytes;

    void writeWhole(const std::string& bytes);
    void fail(int error);

    std::string m_name;
    std::function<void(const std::string&)> m_onFailure;
    int m_fd = -1;
    bool m_ownsFd = false;
    std::string m_problem;
    std::unique_ptr<RecordBytes> m_bytes;
    std::unique_ptr<formats::HarvestRecordWriter> m_writer;
};

} // namespace tarnwick::shell::cli
