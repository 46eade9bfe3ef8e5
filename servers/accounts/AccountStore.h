#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/Database.h"
#include "servers/accounts/Account.h"

namespace qv::accounts {

/// The accounts, what they own and their sessions, on disk. A committed change has reached the disk.
/// One thread uses it at a time.
class AccountStore {
public:
    explicit AccountStore(const std::filesystem::path& file);

    Database::Transaction begin() { return Database::Transaction(database_); }

    std::optional<Account> find(const std::string& userId);
    bool isNameTaken(const std::string& name);
    /// Gives the account its `id`.
    void insert(Account& account);
    /// Only inside a transaction.
    void update(const Account& account);
    std::vector<Account> bestByKills(int count);

    std::vector<int> boughtItems(const Account& account, ItemKind kind);
    void addItem(const Account& account, ItemKind kind, int itemId);

    /// Returns the new session's cookie, of which only a digest is stored. An account keeps its latest few sessions.
    std::string openSession(const Session& session);
    std::optional<Session> findSession(const std::string& cookie);
    void closeSessions(const Account& account);

private:
    /// `condition` is SQL of our own, never a client's.
    std::vector<Account> select(std::string_view condition, const Database::Row& values);

    Database database_;
};

}  // namespace qv::accounts
