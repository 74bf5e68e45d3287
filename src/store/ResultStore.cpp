/*
 * Keeps runs and the items they find in an SQLite database, converting GBK texts to UTF-8 on the
 * way in and back on the way out, with pure-ASCII texts passed through unchanged. Opening maps
 * each kind of file failure to a StoreProblem, and opening for a run sets a damaged file aside and
 * opens again at the same path. A run is begun with beginRun, fed pages through storePage and
 * closed with endRun, while closeAbandonedRuns gives an end to runs that never got one. storePage
 * checks items against earlier runs and against the chain of runs a run resumes, which
 * predecessorsOf works out once per run and caches until forget clears the cache.
 */
#include "store/ResultStore.h"

#include <algorithm>
#include <utility>

#include "formats/Records.h"
#include "store/Sqlite.h"
#include "store/StoreFile.h"
#include "store/StoreSchema.h"
#include "text/Gbk.h"
#include "text/TextPrimitives.h"

namespace tarnwick::store {

namespace {

// ASCII text is the same in GBK and UTF-8, so it is copied and the converter is skipped.
std::string utf8Of(std::string_view gbk) {
    return text::isAscii(gbk) ? std::string(gbk) : gbk::toUtf8(gbk);
}

std::string gbkOf(std::string_view utf8) {
    return text::isAscii(utf8) ? std::string(utf8) : gbk::fromUtf8(utf8);
}

// Comma-joins the parts as UTF-8 with no comma before the first: {"a","b"} gives "a,b", and an
// empty list gives an empty string.
std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) {
        text += (text.empty() ? "" : ",") + utf8Of(part);
    }
    return text;
}

// Kinds as their command-line names, comma-joined the same way, as the runs table's kinds column
// holds them.
std::string kindList(const std::vector<extract::ContactKind>& kinds) {
    std::string text;
    for (const extract::ContactKind kind : kinds) {
        text += (text.empty() ? "" : ",") + std::string(extract::commandLineName(kind));
    }
    return text;
}

// A page's source as the file holds it: its items share it, so it is converted once.
struct SourceText {
    const extract::ResultSource* source = nullptr;
    std::string keyword;
    std::string engine;
    std::string url;
    std::string foundAt;

    // The test is by address: items that point at the same source object skip the four
    // conversions, while an equal source at another address is converted again.
    void take(const extract::ResultSource& next) {
        if (source == &next) {
            return;
        }
        source = &next;
        keyword = utf8Of(next.keyword);
        engine = utf8Of(next.engine);
        url = utf8Of(next.url);
        foundAt = formats::isoUtcTime(next.foundAt);
    }
};

// Where an item was found before: whether any earlier run found it, and whether one of the runs a
// resumed run goes on from stored it from the same page.
struct EarlierFinds {
    bool any = false;
    bool samePageInPredecessor = false;
};

} // namespace

ResultStore::ResultStore(std::unique_ptr<Database> database, std::string path)
    : m_database(std::move(database)), m_path(std::move(path)) {}

ResultStore::~ResultStore() = default;

OpenedStore ResultStore::open(const std::string& path, StoreAccess access, bool network) {
    // Each failure comes back with no store, the path and the exception's text; the first matching
    // catch clause below picks its kind.
    const auto problem = [&path](StoreProblem::Kind kind, const std::exception& error) {
        return OpenedStore{nullptr, StoreProblem{kind, path, {}, error.what()}};
    };
    try {
        return {std::unique_ptr<ResultStore>(new ResultStore(openStoreFile(path, access, network), path)),
                std::nullopt};
    } catch (const MissingStore& missing) {
        return problem(StoreProblem::Kind::Missing, missing);
    } catch (const NotAStore& notAStore) {
        return problem(StoreProblem::Kind::Damaged, notAStore);
    } catch (const NewerStore& newer) {
        return problem(StoreProblem::Kind::MadeByNewer, newer);
    } catch (const Error& error) {
        return problem(StoreProblem::Kind::CannotOpen, error);
    }
}

OpenedStore ResultStore::openForRun(const std::string& folder) {
    const std::string path = storePathIn(folder);
    const bool network = onNetworkFileSystem(folder);
    OpenedStore opened = open(path, StoreAccess::Run, network);
    // Only a damaged file is set aside; a success and every other problem are returned as they
    // are.
    if (!opened.problem || opened.problem->kind != StoreProblem::Kind::Damaged) {
        return opened;
    }
    StoreProblem problem = *opened.problem;
    try {
        // When the damaged file cannot be renamed, the result is CannotOpen and no new store is
        // made.
        problem.setAsideAs = setAside(path);
    } catch (const Error& error) {
        return {nullptr, StoreProblem{StoreProblem::Kind::CannotOpen, path, {}, error.what()}};
    }
    problem.kind = StoreProblem::Kind::SetAside;
    // The path is free now, so a new store is made there; if that open fails, its own result is
    // returned instead.
    OpenedStore fresh = open(path, StoreAccess::Run, network);
    if (!fresh.store) {
        return fresh;
    }
    // A success after setting aside still carries the SetAside problem, with the name the old file
    // went to.
    return {std::move(fresh.store), problem};
}

OpenedStore ResultStore::openExisting(const std::string& folder) {
    return open(storePathIn(folder), StoreAccess::Read, false);
}

std::int64_t ResultStore::beginRun(const RunDescription& run) {
    Statement insert = m_database->prepare(
        "INSERT INTO runs (started, front_end, engines, kinds, keywords, rows, resumes) VALUES (?, ?, ?, ?, ?, ?, ?)");
    insert.bind(1, formats::isoUtcTime(run.started))
        .bind(2, run.frontEnd)
        .bind(3, joined(run.engines))
        .bind(4, kindList(run.kinds))
        .bind(5, utf8Of(run.keywords))
        .bind(6, utf8Of(run.rows))
        .bind(7, run.resumes);
    insert.run();
    // The id of the row just inserted, which is the new run's id.
    return m_database->lastInsertId();
}

void ResultStore::endRun(std::int64_t run, std::chrono::sys_seconds ended, std::string_view ending) {
    m_database->prepare("UPDATE runs SET ended = ?, ending = ? WHERE id = ?")
        .bind(1, formats::isoUtcTime(ended))
        .bind(2, ending)
        .bind(3, run)
        .run();
}

// Every run with no end time gets one, its latest item's found_at or its start time when it stored
// no items, and the ending kInterrupted.
void ResultStore::closeAbandonedRuns() {
    // A killed run ended, as near as can be told, when it stored its last item.
    m_database
        ->prepare("UPDATE runs SET ended = coalesce((SELECT max(found_at) FROM results WHERE run = runs.id), "
                  "started), ending = ? WHERE ended IS NULL")
        .bind(1, kInterrupted)
        .run();
}

// Follows resumes links: for run 5 resuming 3, which resumes 1, the chain yields 3 and 1, and the
// NULL link of run 1 is filtered out. UNION drops repeated ids, so a loop of links ends the
// recursion. The ids are sorted for binary_search in storePage and cached per run.
const std::vector<std::int64_t>& ResultStore::predecessorsOf(std::int64_t run) {
    const auto known = m_predecessors.find(run);
    if (known != m_predecessors.end()) {
        return known->second;
    }
    std::vector<std::int64_t> predecessors;
    Statement chain = m_database->prepare("WITH RECURSIVE chain(id) AS (SELECT resumes FROM runs WHERE id = ? "
                                          "UNION SELECT runs.resumes FROM runs JOIN chain ON runs.id = chain.id) "
                                          "SELECT id FROM chain WHERE id IS NOT NULL");
    chain.bind(1, run);
    while (chain.step()) {
        predecessors.push_back(chain.integer(0));
    }
    std::sort(predecessors.begin(), predecessors.end());
    return m_predecessors.emplace(run, std::move(predecessors)).first->second;
}

std::vector<bool> ResultStore::storePage(std::int64_t run, std::span<const extract::ResultRecord> items, bool newOnly) {
    // Every item starts as shown; only newOnly together with an earlier find hides one.
    std::vector<bool> listed(items.size(), true);
    const std::vector<std::int64_t>& predecessors = predecessorsOf(run);
    // Earlier finds are looked up only when they can change something, to hide items with newOnly
    // or to skip what a predecessor stored; otherwise each item is inserted with no lookup.
    const bool lookBack = newOnly || !predecessors.empty();
    Transaction transaction(*m_database);
    Statement insert = m_database->prepare("INSERT INTO results (run, kind, value, keyword, row, engine, page, url, "
                                           "found_at, listed) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    Statement earlier =
        m_database->prepare("SELECT run, row, engine, page FROM results WHERE kind = ? AND value = ? AND run < ?");
    SourceText source;
    std::string value;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const extract::ResultRecord& item = items[i];
        source.take(item.source);
        value = utf8Of(item.value);
        const std::string_view kind = extract::commandLineName(item.source.kind);
        EarlierFinds finds;
        if (lookBack) {
            earlier.bind(1, kind).bind(2, value).bind(3, run);
            while (earlier.step()) {
                finds.any = true;
                // A row is the same page only when its run is a predecessor and its row, engine
                // and page all match; page is compared as an optional, so two items with no page
                // match each other.
                finds.samePageInPredecessor =
                    finds.samePageInPredecessor ||
                    (std::binary_search(predecessors.begin(), predecessors.end(), earlier.integer(0)) &&
                     earlier.integer(1) == item.source.row && earlier.text(2) == source.engine &&
                     earlier.optionalInteger(3) == item.source.page);
            }
            // Resetting lets the one prepared statement be bound again for the next item.
            earlier.reset();
        }
        listed[i] = !(newOnly && finds.any);
        // No row is inserted a second time, but the item's listed value is still returned.
        if (finds.samePageInPredecessor) {
            continue;
        }
        insert.bind(1, run)
            .bind(2, kind)
            .bind(3, value)
            .bind(4, source.keyword)
            .bind(5, std::int64_t{item.source.row})
            .bind(6, source.engine)
            .bind(7, item.source.page ? std::optional<std::int64_t>(*item.source.page) : std::nullopt)
            .bind(8, source.url)
            .bind(9, source.foundAt)
            .bind(10, std::int64_t{listed[i] ? 1 : 0});
        insert.run();
    }
    // All of the page's inserts are committed together here.
    transaction.commit();
    return listed;
}

std::vector<RunSummary> ResultStore::runs() {
    std::vector<RunSummary> runs;
    Statement select =
        m_database->prepare("SELECT id, started, ended, ending, front_end, engines, kinds, "
                            "(SELECT count(*) FROM results WHERE results.run = runs.id) FROM runs ORDER BY id");
    while (select.step()) {
        runs.push_back({select.integer(0), std::string(select.text(1)), select.optionalText(2), select.optionalText(3),
                        std::string(select.text(4)), std::string(select.text(5)), std::string(select.text(6)),
                        select.integer(7)});
    }
    return runs;
}

std::optional<std::int64_t> ResultStore::latestRun() {
    // With no runs, max(id) is NULL.
    return m_database->integerOf("SELECT max(id) FROM runs");
}

bool ResultStore::hasRun(std::int64_t run) {
    Statement select = m_database->prepare("SELECT 1 FROM runs WHERE id = ?");
    select.bind(1, run);
    return select.step();
}

bool ResultStore::forget(std::int64_t run) {
    if (!hasRun(run)) {
        return false;
    }
    Transaction transaction(*m_database);
    // Runs that resume this one lose their link first, so none points at a deleted id; then the
    // run's items go, then the run, all in one transaction. The predecessor cache is cleared
    // afterwards because chains through this run have changed.
    m_database->prepare("UPDATE runs SET resumes = NULL WHERE resumes = ?").bind(1, run).run();
    m_database->prepare("DELETE FROM results WHERE run = ?").bind(1, run).run();
    m_database->prepare("DELETE FROM runs WHERE id = ?").bind(1, run).run();
    transaction.commit();
    m_predecessors.clear();
    return true;
}

void ResultStore::exportItems(const ExportQuery& query, const std::function<void(const StoredItem&)>& onItem) {
    // WHERE 1 lets each optional filter be appended as another AND clause.
    std::string sql = "SELECT kind, value, keyword, row, engine, page, url, found_at FROM results AS item WHERE 1";
    if (query.run) {
        sql += " AND run = :run";
    }
    if (!query.kinds.empty()) {
        sql += " AND kind IN (";
        for (std::size_t i = 0; i < query.kinds.size(); ++i) {
            // Kinds are written into the SQL as quoted command-line names rather than bound.
            sql += (i == 0 ? "'" : ", '") + std::string(extract::commandLineName(query.kinds[i])) + "'";
        }
        sql += ")";
    }
    if (query.since) {
        sql += " AND found_at >= :since";
    }
    if (query.newOnly) {
        // An item is new when no row of the same kind and value has a smaller run id.
        sql += " AND NOT EXISTS (SELECT 1 FROM results AS earlier WHERE earlier.kind = item.kind "
               "AND earlier.value = item.value AND earlier.run < item.run)";
    }
    sql += " ORDER BY id";
    Statement select = m_database->prepare(sql);
    // Named parameters are numbered in order of appearance: with run and since both set, run is 1
    // and since is 2; with only since, since is 1.
    int parameter = 0;
    if (query.run) {
        select.bind(++parameter, *query.run);
    }
    if (query.since) {
        select.bind(++parameter, *query.since);
    }
    while (select.step()) {
        onItem({select.text(0), select.text(1), select.text(2), select.integer(3), select.text(4),
                select.optionalInteger(5), select.text(6), select.text(7)});
    }
}

std::optional<UnsavedList> ResultStore::unsavedWindowList() {
    Statement select = m_database->prepare("SELECT id, saved_items, restore_declined, "
                                           "(SELECT count(*) FROM results WHERE results.run = runs.id AND listed = 1) "
                                           "FROM runs WHERE front_end = ? ORDER BY id DESC LIMIT 1");
    select.bind(1, kWindowRun);
    // None when there is no window run, when the restore was declined, or when the listed items do
    // not exceed saved_items: 40 saved and 40 listed gives none, while 45 listed gives the run
    // with 45.
    if (!select.step() || select.integer(2) != 0 || select.integer(3) <= select.integer(1)) {
        return std::nullopt;
    }
    return UnsavedList{select.integer(0), select.integer(3)};
}

void ResultStore::readListedItems(std::int64_t run, const std::function<void(const extract::ResultRecord&)>& onItem) {
    Statement select = m_database->prepare("SELECT kind, value, keyword, row, engine, page, url, found_at "
                                           "FROM results WHERE run = ? AND listed = 1 ORDER BY id");
    select.bind(1, run);
    extract::ResultSource source;
    std::string value;
    while (select.step()) {
        // An unknown kind name falls back to Email, and an unreadable time falls back to the
        // epoch.
        source.kind = extract::kindFromCommandLineName(select.text(0)).value_or(extract::ContactKind::Email);
        value = gbkOf(select.text(1));
        source.keyword = gbkOf(select.text(2));
        // The row is narrowed to 32 bits to fit the record.
        source.row = static_cast<std::int32_t>(select.integer(3));
        source.engine = gbkOf(select.text(4));
        source.page = select.optionalInteger(5);
        source.url = gbkOf(select.text(6));
        source.foundAt = formats::parseIsoUtcTime(select.text(7)).value_or(std::chrono::sys_seconds{});
        onItem({value, source});
    }
}

void ResultStore::markSaved(std::int64_t run, std::int64_t items) {
    m_database->prepare("UPDATE runs SET saved_items = ? WHERE id = ?").bind(1, items).bind(2, run).run();
}

void ResultStore::declineRestore(std::int64_t run) {
    m_database->prepare("UPDATE runs SET restore_declined = 1 WHERE id = ?").bind(1, run).run();
}

} // namespace tarnwick::store
