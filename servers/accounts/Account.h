#pragma once

#include <cstdint>
#include <string>

namespace qv::accounts {

/// One player, as the database holds him.
struct Account {
    std::int64_t id = 0;
    std::string userId;
    std::string passwordHash;
    std::string name;
    std::string language;
    /// Named after a device and open to whoever knows that name, until it is bound to an id and password of its own.
    bool isGuest = false;

    std::int64_t exp = 0;
    std::int64_t banknote = 0;
    std::int64_t gold = 0;
    /// The last day, counted from 1970 in UTC, whose login reward was offered.
    std::int64_t rewardDay = 0;

    std::int64_t kills = 0;
    std::int64_t deaths = 0;
    std::int64_t wins = 0;
    std::int64_t matches = 0;
    std::int64_t killInARow = 0;
    std::int64_t maxKill = 0;
    std::int64_t knifeKill = 0;
    std::int64_t explosiveKill = 0;
    std::int64_t headShots = 0;
    std::int64_t shots = 0;
    std::int64_t hits = 0;
};

enum class ItemKind { Weapon = 1, Customization = 2 };

/// The platform and store that a client was built for, in the codes of its forms.
struct Build {
    static constexpr int kMobile = 1;
    static constexpr int kPC = 2;
    static constexpr int kNoStore = 0;
    static constexpr int kSteam = 1;
    static constexpr int kLastStore = 5;

    int platform = kMobile;
    int store = kNoStore;
};

/// What a session cookie stands for.
struct Session {
    Account account;
    Build build;
};

}  // namespace qv::accounts
