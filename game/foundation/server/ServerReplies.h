#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Record.h"
#include "game/foundation/data/RankingVo.h"

/// The account server's replies as values. Making one reads every field that its verdict calls for, and throws a
/// FieldError when one is missing, malformed or beyond what the server can hold, so a reply is either whole or not
/// there at all.
namespace qv::replies {

/// No balance, amount or statistic of the server is larger.
constexpr int kLargestAmount = 1'000'000'000;
/// Bytes of an id or a name; the server's are far shorter.
constexpr std::size_t kLongestText = 128;
/// Ids in a list of owned items.
constexpr std::size_t kMostIds = 1000;
/// Rows of the ranking that are kept; the server sends no more.
constexpr std::size_t kMostRankingRows = 100;

struct Verdict {
    explicit Verdict(const Record& reply) : stat(reply.text("stat")) {}

    bool isAccepted() const { return stat == "1"; }
    bool isVersionTooOld() const { return stat == "4"; }

    std::string stat;
};

/// To a registration or a binding. The name is drawn as it stands, but is never empty or overlong.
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

/// Of gold when `stat` is 1 or 2, else of banknotes.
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
