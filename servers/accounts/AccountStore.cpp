/*
 * Stores accounts, bought items and sessions in three SQLite tables and converts account rows to
 * `Account` and back. Those rows are handled by position, so the schema, the two member lists and
 * the insert statement must agree on the column order. Items and sessions point to an account by
 * its id, which therefore has to survive an update. A session is found by the digest of its
 * cookie, and the cookie itself leaves this class only when the session is opened.
 */
#include "servers/accounts/AccountStore.h"

#include <fmt/format.h>

#include "servers/accounts/Secrets.h"

namespace qv::accounts {
namespace {

constexpr int kSessionsPerAccount = 8;

// Write-ahead logging with FULL syncs the log at each commit, which makes a committed change
// durable. The script can run again on an existing file, but IF NOT EXISTS leaves an old table as
// it is: a column added here does not reach it. The CHECKs make SQLite refuse a negative balance.
constexpr const char* kSchema = R"(
    PRAGMA journal_mode = WAL;
    PRAGMA synchronous = FULL;
    CREATE TABLE IF NOT EXISTS accounts (
        id INTEGER PRIMARY KEY, isGuest INTEGER,
        userId TEXT UNIQUE, passwordHash TEXT, name TEXT UNIQUE COLLATE NOCASE, language TEXT,
        exp INTEGER, banknote INTEGER CHECK (banknote >= 0), gold INTEGER CHECK (gold >= 0), rewardDay INTEGER,
        kills INTEGER, deaths INTEGER, wins INTEGER, matches INTEGER, killInARow INTEGER, maxKill INTEGER,
        knifeKill INTEGER, explosiveKill INTEGER, headShots INTEGER, shots INTEGER, hits INTEGER);
    CREATE INDEX IF NOT EXISTS accountsByKills ON accounts (kills DESC, id);
    CREATE TABLE IF NOT EXISTS items (account INTEGER, kind INTEGER, item INTEGER, UNIQUE (account, kind, item));
    CREATE TABLE IF NOT EXISTS sessions (digest TEXT UNIQUE, account INTEGER, platform INTEGER, store INTEGER);
    CREATE INDEX IF NOT EXISTS sessionsByAccount ON sessions (account);
)";

/// The columns of `accounts` after `id` and `isGuest`, in order.
constexpr std::string Account::*kTexts[] = {&Account::userId, &Account::passwordHash, &Account::name,
                                            &Account::language};
// These 15 numbers, the 4 texts, `id` and `isGuest` make the 21 placeholders of `kInsert`. A new
// field needs its place in all of them and in the schema.
constexpr std::int64_t Account::*kNumbers[] = {
    &Account::exp,       &Account::banknote,      &Account::gold,      &Account::rewardDay,  &Account::kills,
    &Account::deaths,    &Account::wins,          &Account::matches,   &Account::killInARow, &Account::maxKill,
    &Account::knifeKill, &Account::explosiveKill, &Account::headShots, &Account::shots,      &Account::hits};

// An id of 0 becomes NULL, for which SQLite picks a fresh id; any other id is stored as given. So
// one statement serves both `insert` and `update`.
constexpr const char* kInsert =
    "INSERT INTO accounts VALUES (NULLIF(?, 0), ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING "
    "id";

// Throws `std::bad_variant_access` when the column holds anything but a whole number.
std::int64_t number(const Database::Value& value) {
    return std::get<std::int64_t>(value);
}

Database::Row toRow(const Account& account) {
    Database::Row row{account.id, std::int64_t{account.isGuest}};
    for (const auto member : kTexts) row.emplace_back(account.*member);
    for (const auto member : kNumbers) row.emplace_back(account.*member);
    return row;
}

Account fromRow(const Database::Row& row) {
    Account account;
    auto column = row.begin();
    account.id = number(*column++);
    account.isGuest = number(*column++) != 0;
    for (const auto member : kTexts) account.*member = std::get<std::string>(*column++);
    for (const auto member : kNumbers) account.*member = number(*column++);
    return account;
}

}  // namespace

AccountStore::AccountStore(const std::filesystem::path& file) : database_(file) {
    database_.script(kSchema);
}

// `condition` becomes part of the statement, while `values` are bound to its placeholders in
// order. SELECT * yields the columns as the schema declares them, which `fromRow` depends on.
std::vector<Account> AccountStore::select(std::string_view condition, const Database::Row& values) {
    std::vector<Account> accounts;
    for (const auto& row : database_.run(fmt::format("SELECT * FROM accounts {}", condition).c_str(), values)) {
        accounts.push_back(fromRow(row));
    }
    return accounts;
}

std::optional<Account> AccountStore::find(const std::string& userId) {
    const std::vector<Account> matches = select("WHERE userId = ?", {userId});
    return matches.empty() ? std::nullopt : std::optional(matches.front());
}

// The column's NOCASE collation applies, so "Anna" is taken once "anna" exists; it folds ASCII
// letters only.
bool AccountStore::isNameTaken(const std::string& name) {
    return !select("WHERE name = ?", {name}).empty();
}

void AccountStore::insert(Account& account) {
    account.id = number(database_.run(kInsert, toRow(account)).at(0).at(0));
}

// The account is missing between the two statements. If the insert is refused, say for a name in
// use, only the rollback of the surrounding transaction brings the old row back.
void AccountStore::update(const Account& account) {
    database_.run("DELETE FROM accounts WHERE id = ?", {account.id});
    database_.run(kInsert, toRow(account));
}

// Equal kills are ordered by the lower id, the same order as the index `accountsByKills`.
std::vector<Account> AccountStore::bestByKills(int count) {
    return select("ORDER BY kills DESC, id LIMIT ?", {count});
}

std::vector<int> AccountStore::boughtItems(const Account& account, ItemKind kind) {
    std::vector<int> items;
    for (const auto& row : database_.run("SELECT item FROM items WHERE account = ? AND kind = ? ORDER BY rowid",
                                         {account.id, static_cast<int>(kind)})) {
        items.push_back(static_cast<int>(number(row[0])));
    }
    return items;
}

// A second row for the same account, kind and item violates the UNIQUE constraint.
void AccountStore::addItem(const Account& account, ItemKind kind, int itemId) {
    database_.run("INSERT INTO items VALUES (?, ?, ?)", {account.id, static_cast<int>(kind), itemId});
}

std::string AccountStore::openSession(const Session& session) {
    std::string cookie = newSessionCookie();
    database_.run("INSERT INTO sessions VALUES (?, ?, ?, ?)",
                  {digestOf(cookie), session.account.id, session.build.platform, session.build.store});
    // Runs after the insert so that the new session counts among those kept. OFFSET skips the 8
    // newest rows and LIMIT -1 means no limit, so a ninth session removes the oldest.
    database_.run(
        "DELETE FROM sessions WHERE rowid IN "
        "(SELECT rowid FROM sessions WHERE account = ? ORDER BY rowid DESC LIMIT -1 OFFSET ?)",
        {session.account.id, kSessionsPerAccount});
    return cookie;
}

std::optional<Session> AccountStore::findSession(const std::string& cookie) {
    const auto rows =
        database_.run("SELECT account, platform, store FROM sessions WHERE digest = ?", {digestOf(cookie)});
    if (rows.empty()) return std::nullopt;
    const Database::Row& row = rows.front();
    const Build build{static_cast<int>(number(row[1])), static_cast<int>(number(row[2]))};
    // The account is read anew at each lookup, so it shows the latest update. `at(0)` throws if
    // the session's account no longer exists.
    return Session{select("WHERE id = ?", {row[0]}).at(0), build};
}

void AccountStore::closeSessions(const Account& account) {
    database_.run("DELETE FROM sessions WHERE account = ?", {account.id});
}

}  // namespace qv::accounts
