#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

namespace qv {

struct DatabaseError : std::runtime_error {
    DatabaseError(const std::string& message, bool damaged) : std::runtime_error(message), isDamage(damaged) {}

    /// The file's content is at fault, as opposed to its folder, its permissions or the disk.
    bool isDamage;
};

/// An SQLite file. Values reach a statement only as bound parameters; every failure throws DatabaseError.
/// One thread uses it at a time.
class Database {
public:
    using Value = std::variant<std::int64_t, double, std::string>;
    using Row = std::vector<Value>;

    /// An empty path gives a database in memory.
    explicit Database(const std::filesystem::path& file);

    /// Runs statements that take no values.
    void script(const char* sql);
    /// Runs one statement, with `values` in place of its question marks, and returns its rows.
    std::vector<Row> run(const char* sql, const Row& values = {});

    /// Undoes all that was run during its life, unless it is committed.
    class Transaction {
    public:
        explicit Transaction(Database& database);
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        ~Transaction();

        void commit();

    private:
        Database& database_;
    };

private:
    void check(int status) const;

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection_;
};

}  // namespace qv
