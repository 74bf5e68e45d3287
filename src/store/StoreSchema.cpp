#include "store/StoreSchema.h"

#include <array>
#include <set>
#include <sys/stat.h>

namespace tarnwick::store {

namespace {

// "Trnw": the store's mark in the SQLite header, told apart from other programs' databases.
constexpr std::int64_t kApplicationId = 0x54726E77;
constexpr std::int64_t kSchemaVersion = 1;
// A reader may hold a write back for a moment (a rollback journal), and a page's write a reader.
constexpr int kBusyTimeoutMs = 10000;

constexpr const char* kSchema = R"sql(
CREATE TABLE runs (
    id INTEGER PRIMARY KEY,
    started TEXT NOT NULL,
    ended TEXT,
    ending TEXT,
    front_end TEXT NOT NULL,
    engines TEXT NOT NULL,
    kinds TEXT NOT NULL,
    keywords TEXT NOT NULL,
    rows TEXT NOT NULL,
    resumes INTEGER REFERENCES runs (id),
    saved_items INTEGER NOT NULL DEFAULT 0,
    restore_declined INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE results (
    id INTEGER PRIMARY KEY,
    run INTEGER NOT NULL REFERENCES runs (id),
    kind TEXT NOT NULL,
    value TEXT NOT NULL,
    keyword TEXT NOT NULL,
    row INTEGER NOT NULL,
    engine TEXT NOT NULL,
    page INTEGER,
    url TEXT NOT NULL,
    found_at TEXT NOT NULL,
    listed INTEGER NOT NULL
);
CREATE INDEX results_by_item ON results (kind, value, run);
CREATE INDEX results_by_run ON results (run);
)sql";

struct TableColumns {
    const char* table;
    std::set<std::string> columns;
};

const std::array<TableColumns, 2>& expectedTables() {
    static const std::array<TableColumns, 2> tables{{
        {"runs",
         {"id", "started", "ended", "ending", "front_end", "engines", "kinds", "keywords", "rows", "resumes",
          "saved_items", "restore_declined"}},
        {"results", {"id", "run", "kind", "value", "keyword", "row", "engine", "page", "url", "found_at", "listed"}},
    }};
    return tables;
}

bool hasColumns(Database& database, const TableColumns& expected) {
    std::set<std::string> columns;
    Statement info = database.prepare(std::string("PRAGMA table_info(") + expected.table + ")");
    while (info.step()) {
        columns.emplace(info.text(1));
    }
    return columns == expected.columns;
}

// Reads the whole file once: pages lost at its end (a truncated copy) or damaged inside show here,
// before a run relies on it.
void checkPages(Database& database) {
    Statement check = database.prepare("PRAGMA quick_check");
    if (check.step() && check.text(0) != "ok") {
        throw NotAStore("damaged: " + std::string(check.text(0)));
    }
}

void makeSchema(Database& database) {
    Transaction transaction(database);
    database.execute(kSchema);
    database.execute("PRAGMA application_id = " + std::to_string(kApplicationId));
    database.execute("PRAGMA user_version = " + std::to_string(kSchemaVersion));
    transaction.commit();
}

// Whether the file is ours and as this version makes it; a new, empty file is made a store.
void recognise(Database& database, StoreAccess access) {
    const std::int64_t tables = database.integerOf("SELECT count(*) FROM sqlite_master").value_or(0);
    const std::int64_t application = database.integerOf("PRAGMA application_id").value_or(0);
    const std::int64_t version = database.integerOf("PRAGMA user_version").value_or(0);
    if (tables == 0 && application == 0) {
        if (access == StoreAccess::Read) {
            throw MissingStore("an empty file");
        }
        makeSchema(database);
        return;
    }
    if (application != kApplicationId) {
        throw NotAStore("another program's database");
    }
    if (version > kSchemaVersion) {
        throw NewerStore("made by a later version of Tarnwick (store version " + std::to_string(version) + ")");
    }
    for (const TableColumns& table : expectedTables()) {
        if (version != kSchemaVersion || !hasColumns(database, table)) {
            throw NotAStore(std::string("its table ") + table.table + " is not as Tarnwick makes it");
        }
    }
}

void chooseJournal(Database& database, bool network) {
    // The write-ahead log lets exports read while a run writes; its index lives in memory shared
    // between processes, which a network file system cannot share between machines.
    Statement mode = database.prepare(network ? "PRAGMA journal_mode = DELETE" : "PRAGMA journal_mode = WAL");
    mode.step();
    // Each page's items are on the disk before the list shows them, whatever happens next.
    database.execute("PRAGMA synchronous = FULL");
}

} // namespace

std::unique_ptr<Database> openStoreFile(const std::string& path, StoreAccess access, bool network) {
    struct stat info {};
    const bool exists = ::stat(path.c_str(), &info) == 0;
    if (!exists && access == StoreAccess::Read) {
        throw MissingStore("no such file");
    }
    if (exists && !S_ISREG(info.st_mode)) {
        throw Error("not a regular file");
    }
    auto database = std::make_unique<Database>(path, access == StoreAccess::Run);
    database->setBusyTimeout(kBusyTimeoutMs);
    try {
        recognise(*database, access);
        if (access == StoreAccess::Run) {
            if (database->readOnly()) {
                throw Error("the file is read-only");
            }
            chooseJournal(*database, network);
            checkPages(*database);
        }
    } catch (const SqliteError& error) {
        if (error.damagedFile()) {
            throw NotAStore(error.what());
        }
        throw;
    }
    return database;
}

} // namespace tarnwick::store
