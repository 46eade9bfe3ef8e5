/*
 * Wraps one SQLite connection. `run` prepares, binds, steps and finalizes a statement within a
 * single call, so no statement outlives it. `script` and `run` pass their status codes to `check`,
 * which throws on failure, and a Transaction issues its BEGIN and COMMIT through `script`.
 */
#include "engine/data/Database.h"

#include <sqlite3.h>

namespace qv {
namespace {

constexpr int kBusyMilliseconds = 2000;

int bindValue(sqlite3_stmt* statement, int position, const Database::Value& value) {
    if (const auto* integer = std::get_if<std::int64_t>(&value)) {
        return sqlite3_bind_int64(statement, position, *integer);
    }
    if (const auto* decimal = std::get_if<double>(&value)) return sqlite3_bind_double(statement, position, *decimal);
    const auto& text = std::get<std::string>(value);
    // SQLITE_STATIC makes no copy, so the text must outlive the statement; in `run`, the caller's
    // values do.
    return sqlite3_bind_text(statement, position, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

Database::Value readColumn(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER: return std::int64_t{sqlite3_column_int64(statement, column)};
        case SQLITE_FLOAT: return sqlite3_column_double(statement, column);
        default: break;
    }
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
    // Text and blobs come back as raw bytes, and a NULL becomes an empty string.
    return bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))) : "";
}

}  // namespace

Database::Database(const std::filesystem::path& file) : connection_(nullptr, sqlite3_close) {
    sqlite3* connection = nullptr;
    const int status = sqlite3_open(file.empty() ? ":memory:" : file.c_str(), &connection);
    // Taken over before the check: a failed open still hands back a connection, which holds the
    // message and has to be closed.
    connection_.reset(connection);
    check(status);
    sqlite3_busy_timeout(connection, kBusyMilliseconds);
}

void Database::script(const char* sql) {
    check(sqlite3_exec(connection_.get(), sql, nullptr, nullptr, nullptr));
}

std::vector<Database::Row> Database::run(const char* sql, const Row& values) {
    sqlite3_stmt* statement = nullptr;
    check(sqlite3_prepare_v2(connection_.get(), sql, -1, &statement, nullptr));
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> finalizer(statement, sqlite3_finalize);
    int position = 1;
    // SQLite counts parameters from 1. A surplus value throws; a question mark left without one
    // reads as NULL.
    for (const Value& value : values) check(bindValue(statement, position++, value));

    std::vector<Row> rows;
    int status = SQLITE_OK;
    while ((status = sqlite3_step(statement)) == SQLITE_ROW) {
        Row& row = rows.emplace_back();
        for (int column = 0; column < sqlite3_column_count(statement); ++column) {
            row.push_back(readColumn(statement, column));
        }
    }
    check(status);
    return rows;
}

void Database::check(int status) const {
    if (status == SQLITE_OK || status == SQLITE_DONE) return;
    // SQLITE_ERROR is also what SQL gets when it names a table that the file lacks.
    const bool isDamage = status == SQLITE_CORRUPT || status == SQLITE_NOTADB || status == SQLITE_ERROR;
    throw DatabaseError(sqlite3_errmsg(connection_.get()), isDamage);
}

Database::Transaction::Transaction(Database& database) : database_(database) {
    // Takes the write lock at once, so a wait for another writer happens here and not midway.
    database_.script("BEGIN IMMEDIATE");
}

Database::Transaction::~Transaction() {
    sqlite3* connection = database_.connection_.get();
    // Autocommit is off only while a transaction is open, so nothing happens after a successful
    // commit. A failed rollback is ignored, as a destructor must not throw.
    if (!sqlite3_get_autocommit(connection)) sqlite3_exec(connection, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Database::Transaction::commit() {
    database_.script("COMMIT");
}

}  // namespace qv
