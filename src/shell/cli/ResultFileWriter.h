#pragma once

#include <cstdio>
#include <iosfwd>
#include <string>

#include "extract/ResultList.h"

namespace tarnwick::shell::cli {

// Mirrors the result list into a file as the items are found: one GBK item a line, each ended
// by CR LF and flushed at once, so an interrupted run loses nothing already found. The file is
// emptied when the run empties the list at its start.
class ResultFileWriter : public extract::ResultListObserver {
public:
    // Opens path for appending (creating it); err receives write failures.
    ResultFileWriter(std::string path, std::ostream& err);
    ~ResultFileWriter() override;
    ResultFileWriter(const ResultFileWriter&) = delete;
    ResultFileWriter& operator=(const ResultFileWriter&) = delete;

    // Whether the file is open and every write so far succeeded.
    bool ok() const { return m_file != nullptr && !m_failed; }

    void resultAppended(const extract::ResultRecord& record, std::int32_t counter) override;
    void resultsCleared(std::int32_t counter) override;

private:
    void reopen(const char* mode);
    void reportFailure();

    std::string m_path;
    std::ostream& m_err;
    std::FILE* m_file = nullptr;
    bool m_failed = false;
};

} // namespace tarnwick::shell::cli
