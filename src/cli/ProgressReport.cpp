/*
 * Builds the report a headless run writes to standard error, chosen by makeProgressReport from the
 * mode. PlainReport writes one line per update, LineReport redraws one line in place, JsonlReport
 * writes JSON objects, and QuietReport passes only warnings and errors on to a PlainReport. When
 * several engines search at once, each gets an EngineReport that puts its name on progress and
 * messages and forwards both to the one shared report. The helpers in the anonymous namespace
 * format the counts, the elapsed time and the pages per minute for the plain and line forms.
 */
#include "cli/ProgressReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <ostream>
#include <vector>

namespace tarnwick::cli {

namespace {

// The return after the switch covers a value outside the three enumerators and gives "info".
const char* levelName(MessageLevel level) {
    switch (level) {
    case MessageLevel::Info:
        return "info";
    case MessageLevel::Warning:
        return "warning";
    case MessageLevel::Error:
        return "error";
    }
    return "info";
}

std::string oneDecimal(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// Truncates to whole seconds and never wraps minutes into hours: 102.9 s prints "1:42" and 3725 s
// prints "62:05".
std::string minutesAndSeconds(double elapsedSeconds) {
    const auto seconds = static_cast<long long>(elapsedSeconds);
    char elapsed[32];
    std::snprintf(elapsed, sizeof elapsed, "%lld:%02lld", seconds / 60, seconds % 60);
    return elapsed;
}

// "results 17  0:42  4.3 pages/min"
std::string totalsText(const RunProgress& progress) {
    return "results " + std::to_string(progress.results) + "  " + minutesAndSeconds(progress.elapsedSeconds) + "  " +
           oneDecimal(pagesPerMinute(progress)) + " pages/min";
}

// "line 2/40  page 3  results 17  0:42  4.3 pages/min", after "baidu: " for one of several engines
std::string progressText(const RunProgress& progress) {
    return (progress.engine.empty() ? std::string() : progress.engine + ": ") + "line " +
           std::to_string(progress.line) + "/" + std::to_string(progress.lines) + "  page " +
           std::to_string(progress.page) + "  " + totalsText(progress);
}

// Several engines on one line: "baidu 2/40 p3 | sogou 1/40 p5  results 17  0:42  8.6 pages/min",
// the pages of all engines together, the results of the latest progress (the engines share them).
std::string enginesText(const std::vector<RunProgress>& engines) {
    std::string text;
    // engines must not be empty, because back() is read first. Results, line and page come from
    // the last entry, pages are summed and elapsed time is the largest. For example, 4 pages at 30
    // s and 5 at 35 s give 9 pages over 35 s, which is about 15.4 pages/min.
    RunProgress totals = engines.back();
    totals.pagesRequested = 0;
    for (const RunProgress& engine : engines) {
        text += (text.empty() ? "" : " | ") + engine.engine + " " + std::to_string(engine.line) + "/" +
                std::to_string(engine.lines) + " p" + std::to_string(engine.page);
        totals.pagesRequested += engine.pagesRequested;
        totals.elapsedSeconds = std::max(totals.elapsedSeconds, engine.elapsedSeconds);
    }
    return text + "  " + totalsText(totals);
}

std::string levelPrefix(MessageLevel level) {
    return level == MessageLevel::Info ? std::string() : std::string(levelName(level)) + ": ";
}

class PlainReport : public ProgressReport {
public:
    explicit PlainReport(std::ostream& err) : m_err(err) {}
    void progress(const RunProgress& progress) override { m_err << progressText(progress) << '\n' << std::flush; }
    void message(MessageLevel level, std::string_view text) override {
        m_err << levelPrefix(level) << text << '\n' << std::flush;
    }

private:
    std::ostream& m_err;
};

// The progress line is drawn again in place; a message clears it, stands on a line of its own and
// the progress line comes back below it.
class LineReport : public ProgressReport {
public:
    explicit LineReport(std::ostream& err) : m_err(err) {}
    void progress(const RunProgress& progress) override {
        // Unnamed progress is drawn alone; named progress is merged with every other engine's
        // latest progress.
        m_line = progress.engine.empty() ? progressText(progress) : enginesText(latestOfEach(progress));
        // The carriage return and the ANSI erase-to-end-of-line remove the old line, so a shorter
        // line leaves no tail. No newline follows, so the next update overwrites this one.
        m_err << "\r\x1b[K" << m_line << std::flush;
    }
    void message(MessageLevel level, std::string_view text) override {
        // The message gets its own line and the current progress line is drawn again under it.
        // Before any progress, m_line is empty and only the message shows.
        m_err << "\r\x1b[K" << levelPrefix(level) << text << '\n' << m_line << std::flush;
    }
    void close() override {
        // Only ends a line that was drawn; clearing m_line makes a second close do nothing.
        if (!m_line.empty()) {
            m_err << '\n' << std::flush;
            m_line.clear();
        }
    }

private:
    // Every engine's latest progress, in the order the engines first reported.
    const std::vector<RunProgress>& latestOfEach(const RunProgress& progress) {
        // Matches on the engine name. A new name is appended and a known one is replaced in place,
        // so the order stays that of each engine's first report. The returned reference is to the
        // member itself.
        const auto known = std::find_if(m_engines.begin(), m_engines.end(),
                                        [&](const RunProgress& engine) { return engine.engine == progress.engine; });
        if (known == m_engines.end()) {
            m_engines.push_back(progress);
        } else {
            *known = progress;
        }
        return m_engines;
    }

    std::ostream& m_err;
    std::string m_line;
    std::vector<RunProgress> m_engines;
};

class JsonlReport : public ProgressReport {
public:
    explicit JsonlReport(std::ostream& err) : m_err(err) {}
    void progress(const RunProgress& progress) override {
        nlohmann::json event{{"event", "progress"},
                             {"line", progress.line},
                             {"lines", progress.lines},
                             {"page", progress.page},
                             {"results", progress.results},
                             {"elapsed_s", std::round(progress.elapsedSeconds * 10) / 10},
                             {"pages_per_minute", std::round(pagesPerMinute(progress) * 10) / 10}};
        if (!progress.engine.empty()) {
            event["engine"] = progress.engine;
        }
        m_err << event.dump() << '\n' << std::flush;
    }
    void message(MessageLevel level, std::string_view text) override {
        const nlohmann::json event{{"event", "message"}, {"level", levelName(level)}, {"text", std::string(text)}};
        // The replace handler turns bytes that are not valid UTF-8 into U+FFFD, where a strict
        // dump would throw.
        m_err << event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n' << std::flush;
    }

private:
    std::ostream& m_err;
};

class QuietReport : public ProgressReport {
public:
    // Progress and Info messages are dropped; warnings and errors get the plain prefix, as in
    // "error: text".
    explicit QuietReport(std::ostream& err) : m_plain(err) {}
    void progress(const RunProgress& /*progress*/) override {}
    void message(MessageLevel level, std::string_view text) override {
        if (level != MessageLevel::Info) {
            m_plain.message(level, text);
        }
    }

private:
    PlainReport m_plain;
};

class EngineReport : public ProgressReport {
public:
    // Holds a reference to shared, which must outlive it. With no close override, closing it does
    // nothing to shared.
    EngineReport(ProgressReport& shared, std::string engine) : m_shared(shared), m_engine(std::move(engine)) {}
    void progress(const RunProgress& progress) override {
        RunProgress named = progress;
        named.engine = m_engine;
        m_shared.progress(named);
    }
    void message(MessageLevel level, std::string_view text) override {
        // The shared report puts its level prefix ahead of this one, as in "warning: baidu: text".
        m_shared.message(level, m_engine + ": " + std::string(text));
    }

private:
    ProgressReport& m_shared;
    std::string m_engine;
};

} // namespace

// An exact, case-sensitive match, so "Line" gives nullopt.
std::optional<ProgressMode> progressModeNamed(std::string_view name) {
    static const std::pair<std::string_view, ProgressMode> modes[] = {{"auto", ProgressMode::Auto},
                                                                      {"line", ProgressMode::Line},
                                                                      {"plain", ProgressMode::Plain},
                                                                      {"jsonl", ProgressMode::Jsonl},
                                                                      {"none", ProgressMode::None}};
    for (const auto& [modeName, mode] : modes) {
        if (name == modeName) {
            return mode;
        }
    }
    return std::nullopt;
}

std::unique_ptr<ProgressReport> makeEngineReport(ProgressReport& shared, std::string engine) {
    return std::make_unique<EngineReport>(shared, std::move(engine));
}

double pagesPerMinute(const RunProgress& progress) {
    // Gives 0 below one second rather than dividing by a tiny or zero time. For example, 3 pages
    // at 42 s give 3*60/42, about 4.3.
    return progress.elapsedSeconds < 1 ? 0 : progress.pagesRequested * 60 / progress.elapsedSeconds;
}

std::unique_ptr<ProgressReport> makeProgressReport(ProgressMode mode, std::ostream& err, bool terminal) {
    // Auto is resolved before the switch. Plain, Auto and any value outside the enum fall through
    // to the PlainReport below.
    if (mode == ProgressMode::Auto) {
        mode = terminal ? ProgressMode::Line : ProgressMode::Plain;
    }
    switch (mode) {
    case ProgressMode::Line:
        return std::make_unique<LineReport>(err);
    case ProgressMode::Jsonl:
        return std::make_unique<JsonlReport>(err);
    case ProgressMode::None:
        return std::make_unique<QuietReport>(err);
    case ProgressMode::Auto:
    case ProgressMode::Plain:
        break;
    }
    return std::make_unique<PlainReport>(err);
}

} // namespace tarnwick::cli
