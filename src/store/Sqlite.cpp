/*
 * Wraps SQLite's C interface. Database owns a connection, each Statement a prepared statement on
 * it, and Transaction a write transaction on it. Every failing result code goes through raise,
 * which throws SqliteError with the connection's message, or SQLite's own text for the code when
 * there is no connection. Extended result codes are turned on at open, so damagedFile masks a code
 * down to its primary value.
 */
#include "store/Sqlite.h"

#include <sqlite3.h>
#include <utility>

namespace tarnwick::store {

bool SqliteError::damagedFile() const {
    // With extended codes on, the low byte is the primary code: SQLITE_CORRUPT_INDEX is 779, and
    // 779 & 0xFF is 11, SQLITE_CORRUPT.
    const int primary = m_code & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

void raise(sqlite3* database, int code) {
    const char* message = database != nullptr ? sqlite3_errmsg(database) : sqlite3_errstr(code);
    throw SqliteError(message != nullptr ? message : sqlite3_errstr(code), code);
}

Statement::Statement(sqlite3* database, std::string_view sql) : m_database(database) {
    // The length is passed, so sql needs no terminator. With a null tail pointer, anything after
    // the first statement is ignored.
    const int code = sqlite3_prepare_v2(database, sql.data(), static_cast<int>(sql.size()), &m_statement, nullptr);
    if (code != SQLITE_OK) {
        raise(database, code);
    }
}

Statement::~Statement() {
    sqlite3_finalize(m_statement);
}

// The moved-from object's handle becomes null, and sqlite3_finalize does nothing for a null
// handle.
Statement::Statement(Statement&& other) noexcept
    : m_database(other.m_database), m_statement(std::exchange(other.m_statement, nullptr)) {}

Statement& Statement::bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT lets the caller's bytes die once this call returns.
    const int code = sqlite3_bind_text64(m_statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    if (code != SQLITE_OK) {
        raise(m_database, code);
    }
    return *this;
}

Statement& Statement::bind(int index, std::int64_t number) {
    const int code = sqlite3_bind_int64(m_statement, index, number);
    if (code != SQLITE_OK) {
        raise(m_database, code);
    }
    return *this;
}

Statement& Statement::bind(int index, std::optional<std::int64_t> number) {
    return number ? bind(index, *number) : bindNull(index);
}

Statement& Statement::bindNull(int index) {
    const int code = sqlite3_bind_null(m_statement, index);
    if (code != SQLITE_OK) {
        raise(m_database, code);
    }
    return *this;
}

bool Statement::step() {
    const int code = sqlite3_step(m_statement);
    if (code == SQLITE_ROW) {
        return true;
    }
    if (code == SQLITE_DONE) {
        return false;
    }
    // Resetting first leaves the statement usable again after a failed step.
    sqlite3_reset(m_statement);
    raise(m_database, code);
}

void Statement::run() {
    // Any rows the statement returns are stepped through and dropped.
    while (step()) {
    }
    reset();
}

void Statement::reset() {
    sqlite3_reset(m_statement);
}

std::string_view Statement::text(int column) const {
    // A NULL column reads as an empty view, so text alone cannot tell NULL from ''; isNull can.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    if (bytes == nullptr) {
        return {};
    }
    return {bytes, static_cast<std::size_t>(sqlite3_column_bytes(m_statement, column))};
}

std::int64_t Statement::integer(int column) const {
    return sqlite3_column_int64(m_statement, column);
}

bool Statement::isNull(int column) const {
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

std::optional<std::int64_t> Statement::optionalInteger(int column) const {
    return isNull(column) ? std::nullopt : std::optional(integer(column));
}

std::optional<std::string> Statement::optionalText(int column) const {
    return isNull(column) ? std::nullopt : std::optional(std::string(text(column)));
}

Database::Database(const std::string& path, bool create) {
    // NOMUTEX: SQLite does not serialise the connection, so only one thread may use it at a time.
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOMUTEX;
    const int code = sqlite3_open_v2(path.c_str(), &m_database, flags, nullptr);
    if (code != SQLITE_OK) {
        // The message is copied before sqlite3_close frees the handle that holds it. A failed open
        // can still leave a handle, which must be closed.
        const SqliteError error(sqlite3_errmsg(m_database), code);
        sqlite3_close(m_database);
        throw error;
    }
    sqlite3_extended_result_codes(m_database, 1);
}

Database::~Database() {
    // sqlite3_close_v2 defers the close until the connection's statements are finalized.
    sqlite3_close_v2(m_database);
}

void Database::execute(std::string_view sql) {
    // sqlite3_exec needs a terminated string; it runs every statement in the text.
    const std::string text(sql);
    const int code = sqlite3_exec(m_database, text.c_str(), nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
        raise(m_database, code);
    }
}

std::optional<std::int64_t> Database::integerOf(std::string_view sql) {
    // No row, or a NULL in the first column, gives nullopt.
    Statement statement = prepare(sql);
    if (!statement.step()) {
        return std::nullopt;
    }
    return statement.optionalInteger(0);
}

std::int64_t Database::lastInsertId() const {
    return sqlite3_last_insert_rowid(m_database);
}

bool Database::readOnly() const {
    return sqlite3_db_readonly(m_database, "main") == 1;
}

void Database::setBusyTimeout(int milliseconds) {
    sqlite3_busy_timeout(m_database, milliseconds);
}

Transaction::Transaction(Database& database) : m_database(database) {
    // IMMEDIATE takes the write lock now, so a busy wait happens here and not halfway through the
    // writes.
    m_database.execute("BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
    // m_open is still true when commit threw, so the transaction is rolled back.
    if (m_open) {
        try {
            m_database.execute("ROLLBACK");
        } catch (const SqliteError&) {
            // SQLite rolled back on its own already (a full disk, a damaged page).
        }
    }
}

void Transaction::commit() {
    // m_open is cleared only after COMMIT succeeds, so a failed commit leaves the rollback to the
    // destructor.
    m_database.execute("COMMIT");
    m_open = false;
}

} // namespace tarnwick::store
