#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <vector>

#include "servers/accounts/AccountStore.h"
#include "servers/accounts/Catalogue.h"
#include "servers/accounts/LoginThrottle.h"
#include "servers/accounts/Request.h"
#include "servers/accounts/Secrets.h"

namespace qv::accounts {

/// The account server's rules; docs/accounts.md lists them. Any thread may call `handle`. Each request is one
/// transaction, which is on disk before its response exists.
class Servlets {
public:
    struct Options {
        std::filesystem::path databaseFile;
        int passwordMegabytes = 64;
        /// Older clients are told to update.
        std::string oldestVersion = "1.1.1351";
        std::function<std::chrono::system_clock::time_point()> clock = std::chrono::system_clock::now;
    };

    explicit Servlets(Options options);

    Response handle(const Request& request);

private:
    Response route(const Request& request);

    /// Runs `work` alone and as one transaction.
    template <class Work>
    auto transact(Work&& work) {
        const std::lock_guard lock(storeMutex_);
        Database::Transaction transaction = store_.begin();
        auto result = work();
        transaction.commit();
        return result;
    }

    // Open to anyone. They hash passwords, which takes long, outside their transactions.
    Response login(const Request& request);
    Response registerUser(const Request& request);
    Response bindUser(const Request& request);
    Response checkUser(const Request& request);
    Response rankingList(const Request& request);

    // Only for the user whose cookie came with the request. What they change in the account is stored.
    Response buyWeapon(const Request& request, Session& session);
    Response buyCustomize(const Request& request, Session& session);
    Response claimReward(const Request& request, Session& session);
    Response exchangeCurrency(const Request& request, Session& session);
    Response battleResult(const Request& request, Session& session);
    Response checkUserState(const Request& request, Session& session);

    Session authenticate(const Request& request);
    Response enter(const Session& session, bool isFirstOfDay);
    Response buy(ItemKind kind, const Request& request, Session& session);
    std::vector<int> ownedItems(const Session& session, ItemKind kind);
    bool isOutdated(const Request& request) const;
    std::int64_t today() const;

    const Options options_;
    const Catalogue catalogue_;
    PasswordHasher hasher_;
    LoginThrottle throttle_;
    std::mutex storeMutex_;
    AccountStore store_;
};

/// A reply that carries nothing but its verdict.
Response verdict(const char* stat);

}  // namespace qv::accounts
