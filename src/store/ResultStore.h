#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "extract/ContactKind.h"
#include "extract/ResultRecord.h"
#include "store/StoreProblem.h"

// The results store: every item a run finds, with where it was found, kept in an SQLite file in
// the data folder, so that nothing harvested is lost with the process and later runs can tell
// which items are new. Texts come in and go out as GBK; the file holds UTF-8, so that any SQLite
// tool reads it.
namespace tarnwick::store {

inline constexpr const char* kStoreFileName = "tarnwick-results.sqlite";

// Which program ran a run: the desktop window's runs are offered back after a crash.
inline constexpr std::string_view kWindowRun = "window";
inline constexpr std::string_view kHarvestRun = "harvest";

// What a run is started with. Texts are GBK.
struct RunDescription {
    std::chrono::sys_seconds started{};
    std::string_view frontEnd = kHarvestRun;
    std::vector<std::string> engines; // the engines' base URLs
    std::vector<extract::ContactKind> kinds;
    std::string keywords; // the keyword file's name, or the window's list itself
    std::string rows;     // the rows it takes: "all", or a range and a shard
    // The run it goes on from (a headless run resuming where the checkpoint stands).
    std::optional<std::int64_t> resumes;
};

// One run as the store knows it (texts UTF-8, times ISO 8601 in UTC).
struct RunSummary {
    std::int64_t id = 0;
    std::string started;
    std::optional<std::string> ended;  // none while it goes on, or until a crashed run is noticed
    std::optional<std::string> ending; // how it ended: "completed", "stopped", "interrupted", ...
    std::string frontEnd;
    std::string engines; // comma-separated
    std::string kinds;   // comma-separated command-line names
    std::int64_t items = 0;
};

// How a run ended, in the words of the runs table.
inline constexpr std::string_view kCompleted = "completed";      // its list (or part) was searched to its end
inline constexpr std::string_view kStopped = "stopped";          // Stop was pressed
inline constexpr std::string_view kLoadsFailed = "loads failed"; // the engine's pages could not be loaded
inline constexpr std::string_view kBlocked = "blocked";          // at an engine's block page
inline constexpr std::string_view kFailed = "failed";            // a failure halted it (a write that failed)
// The runs that never said how they ended: the process was killed or the power failed.
inline constexpr std::string_view kInterrupted = "interrupted";

// A list the window showed and did not save: the run, and how many items its list held.
struct UnsavedList {
    std::int64_t run = 0;
    std::int64_t items = 0;
};

// What an export takes: one run or all, some kinds, items found since a time, only new items.
struct ExportQuery {
    std::optional<std::int64_t> run{};         // none: every run
    std::vector<extract::ContactKind> kinds{}; // none: every kind
    std::optional<std::string> since{};        // ISO 8601 UTC: items found at or after it
    bool newOnly = false;                      // items whose kind and value no earlier run found
};

// One stored item as the file holds it: UTF-8 texts, valid until the next item.
struct StoredItem {
    std::string_view kind;
    std::string_view value;
    std::string_view keyword;
    std::int64_t row = 0;
    std::string_view engine;
    std::optional<std::int64_t> page;
    std::string_view url;
    std::string_view foundAt;
};

class Database;
class ResultStore;
enum class StoreAccess;

// A store opened, or why not (or what was done to open it: a damaged file set aside).
struct OpenedStore {
    std::unique_ptr<ResultStore> store; // none when it could not be opened
    std::optional<StoreProblem> problem;
};

// Failures while in use are raised as SqliteError (Sqlite.h); damagedFile() tells a damaged file.
class ResultStore {
public:
    // For a run, which writes: the store of folder, made when missing. A file that is damaged, no
    // database or another program's database is set aside under a new name (never deleted or
    // overwritten) and a new store made in its place; that is reported in problem. A store that
    // cannot be opened or written comes back empty, with the problem.
    static OpenedStore openForRun(const std::string& folder);
    // For reading and forgetting: the folder's store as it is; nothing is made or set aside.
    static OpenedStore openExisting(const std::string& folder);

    ~ResultStore();
    ResultStore(const ResultStore&) = delete;
    ResultStore& operator=(const ResultStore&) = delete;

    const std::string& path() const { return m_path; }

    // A new run; its id.
    std::int64_t beginRun(const RunDescription& run);
    // The run has ended: when (UTC) and how.
    void endRun(std::int64_t run, std::chrono::sys_seconds ended, std::string_view ending);
    // Runs that never ended (their program was killed) end as interrupted. Only for the program
    // that holds the data folder: no other can be running one of them.
    void closeAbandonedRuns();

    // One page's items, stored in one transaction, in order. For each, whether a list shows it:
    // every item, or with newOnly only those whose kind and value no earlier run found. A run that
    // resumes another does not store again what the runs it goes on from stored from the same page
    // (same kind, value, keyword row, engine and page value); such items are still shown.
    std::vector<bool> storePage(std::int64_t run, std::span<const extract::ResultRecord> items, bool newOnly);

    std::vector<RunSummary> runs();
    std::optional<std::int64_t> latestRun();
    bool hasRun(std::int64_t run);
    // Removes a run and its items; false when there is no such run.
    bool forget(std::int64_t run);

    // Each item the query selects, in the order stored.
    void exportItems(const ExportQuery& query, const std::function<void(const StoredItem&)>& onItem);

    // The window's latest run when its list holds more items than were saved and the offer to
    // restore it has not been declined.
    std::optional<UnsavedList> unsavedWindowList();
    // The items a run's list showed, in order, with where they were found (GBK).
    void readListedItems(std::int64_t run, const std::function<void(const extract::ResultRecord&)>& onItem);
    // The run's list was saved with this many items.
    void markSaved(std::int64_t run, std::int64_t items);
    // The user does not want the run's list back.
    void declineRestore(std::int64_t run);

private:
    ResultStore(std::unique_ptr<Database> database, std::string path);
    static OpenedStore open(const std::string& path, StoreAccess access, bool network);
    const std::vector<std::int64_t>& predecessorsOf(std::int64_t run);

    std::unique_ptr<Database> m_database;
    std::string m_path;
    std::map<std::int64_t, std::vector<std::int64_t>> m_predecessors;
};

} // namespace tarnwick::store
