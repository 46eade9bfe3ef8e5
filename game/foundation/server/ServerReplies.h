#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Record.h"
#include "game/foundation/data/RankingVo.h"

/// The account server's replies as values. Making one reads every field that its verdict calls for, and throws a
/// FieldError when one is missing or malformed, so a reply is either whole or not there at all.
namespace qv::replies {

struct Verdict {
    explicit Verdict(const Record& reply) : stat(reply.text("stat")) {}

    bool isAccepted() const { return stat == "1"; }
    bool isVersionTooOld() const { return stat == "4"; }

    std::string stat;
};

/// To a registration or a binding.
struct Profile : Verdict {
    explicit Profile(const Record& reply);

    std::string userId;
    std::string name;
    int lv = 0;
    double exp = 0;
    int banknote = 0;
    int gold = 0;
    std::string buyWeaponList;
    std::string buyCustomizeList;
};

struct Login : Profile {
    explicit Login(const Record& reply);

    bool isWrongPassword() const { return stat == "2"; }
    bool isUnknownUser() const { return stat == "3"; }

    /// In the order of `PlayerDataMgr::setMPBattleData`.
    std::array<int, 11> statistics{};
    bool dayLoginReward = false;
};

struct Purchase : Verdict {
    explicit Purchase(const Record& reply) : Verdict(reply), id(isAccepted() ? reply.integer("id") : 0) {}

    int id;
};

struct Credit : Verdict {
    explicit Credit(const Record& reply);

    bool isGold() const { return stat == "1" || stat == "2"; }

    int amount;
};

struct Exchange : Verdict {
    explicit Exchange(const Record& reply);

    int gold = 0;
    int banknote = 0;
};

struct BattleResult : Verdict {
    explicit BattleResult(const Record& reply);

    bool isRejected() const { return stat == "-1"; }

    int banknote = 0;
    int exp = 0;
};

/// Logs why there is nothing, under the handler's name, for a reply that is empty or malformed.
template <class Reply>
std::optional<Reply> read(std::string_view handler, const std::optional<std::string>& body);
std::optional<std::vector<RankingVo>> readRanking(std::string_view handler, const std::optional<std::string>& body);

}  // namespace qv::replies
