#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "text/Error.h"

struct sqlite3;
struct sqlite3_stmt;

// A thin layer over SQLite's C interface: a connection, prepared statements and transactions that
// release what they hold on every way out, and failures raised as errors with SQLite's code.
namespace tarnwick::store {

// A failure SQLite reported: its message and result code.
class SqliteError : public Error {
public:
    SqliteError(const std::string& message, int code) : Error(message), m_code(code) {}
    int code() const { return m_code; }
    // The file is no database, or a damaged one (SQLITE_NOTADB, SQLITE_CORRUPT).
    bool damagedFile() const;

private:
    int m_code;
};

class Statement {
public:
    Statement(sqlite3* database, std::string_view sql);
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&&) = delete;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameters count from 1. Text is bound as UTF-8 and copied by SQLite only when it needs to.
    Statement& bind(int index, std::string_view text);
    Statement& bind(int index, std::int64_t number);
    Statement& bind(int index, std::optional<std::int64_t> number);
    Statement& bindNull(int index);

    // One step: true when a row is ready, false when the statement is done.
    bool step();
    // Runs a statement that returns no rows, then readies it for the next use.
    void run();
    // Readies the statement for another use; the bound values stay.
    void reset();

    // Columns count from 0; valid until the next step or reset.
    std::string_view text(int column) const;
    std::int64_t integer(int column) const;
    bool isNull(int column) const;
    std::optional<std::int64_t> optionalInteger(int column) const;
    std::optional<std::string> optionalText(int column) const;

private:
    sqlite3* m_database;
    sqlite3_stmt* m_statement = nullptr;
};

class Database {
public:
    // Opens path for reading and writing; create: make the file when it is missing.
    Database(const std::string& path, bool create);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs SQL text of one or more statements that return nothing the caller needs.
    void execute(std::string_view sql);
    Statement prepare(std::string_view sql) { return Statement(m_database, sql); }
    // The single value the query returns (a pragma's or an aggregate's); none for NULL or no row.
    std::optional<std::int64_t> integerOf(std::string_view sql);
    std::int64_t lastInsertId() const;
    // Whether SQLite opened the file for reading only (a file the user may not write).
    bool readOnly() const;
    // How long a statement waits for another connection's lock before it fails as busy.
    void setBusyTimeout(int milliseconds);

private:
    sqlite3* m_database = nullptr;
};

// A write transaction taken at once (BEGIN IMMEDIATE), rolled back unless committed.
class Transaction {
public:
    explicit Transaction(Database& database);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Database& m_database;
    bool m_open = true;
};

// Raises the error of a failed call on database, with the result code.
[[noreturn]] void raise(sqlite3* database, int code);

} // namespace tarnwick::store
