#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// What a headless run tells the person or program watching it, on standard error: its progress
// and its messages, in the form the command line asks for.
namespace tarnwick::cli {

enum class ProgressMode {
    Auto,  // Line on a terminal, Plain otherwise
    Line,  // one line redrawn in place
    Plain, // a line for each page
    Jsonl, // one JSON object a line, messages too
    None,  // no progress, only warnings and errors
};

// "auto", "line", "plain", "jsonl", "none"; none for any other text.
std::optional<ProgressMode> progressModeNamed(std::string_view name);

struct RunProgress {
    long long line = 0;  // the keyword line in progress, from 1
    long long lines = 0; // keyword lines in the list
    int page = 0;        // the page of that line, from 1
    long long results = 0;
    double elapsedSeconds = 0;
    long long pagesRequested = 0; // pages asked for since the run started
    std::string engine;           // the engine's short name when several search at once, else empty
};

enum class MessageLevel { Info, Warning, Error };

class ProgressReport {
public:
    virtual ~ProgressReport() = default;
    virtual void progress(const RunProgress& progress) = 0;
    // A message (UTF-8), without its line end.
    virtual void message(MessageLevel level, std::string_view text) = 0;
    // The run is over: a line being redrawn is ended.
    virtual void close() {}
};

// terminal: whether err goes to a terminal (decides ProgressMode::Auto).
std::unique_ptr<ProgressReport> makeProgressReport(ProgressMode mode, std::ostream& err, bool terminal);

// The report of one engine among several that search at once, over the report they share: its
// progress names the engine and its messages begin with "NAME: ". Closing it leaves the shared
// report open (the last engine's end is not the run's).
std::unique_ptr<ProgressReport> makeEngineReport(ProgressReport& shared, std::string engine);

// Pages asked for per minute of the run so far (0 in its first second).
double pagesPerMinute(const RunProgress& progress);

} // namespace tarnwick::cli
