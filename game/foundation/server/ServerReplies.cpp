#include "game/foundation/server/ServerReplies.h"

#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "game/foundation/util/DebugUtil.h"
#include "game/foundation/util/NumberUtil.h"

namespace qv::replies {
namespace {

constexpr std::array kStatistics{"kills",     "deaths",        "wins",      "matches", "killInARow", "maxKill",
                                 "knifeKill", "explosiveKill", "headShots", "shots",   "hits"};

const std::string& idList(const Record& reply, std::string_view name) {
    if (!NumberUtil::parseList(reply.text(name))) throw FieldError(fmt::format("{} is not a list of ids", name));
    return reply.text(name);
}

RankingVo readRankingRow(const Record& row) {
    RankingVo entry{row.text("name"),      row.integer("exp"),          row.integer("banknote"),
                    row.integer("gold"),   row.textOrEmpty("language"), row.integer("kills"),
                    row.integer("deaths"), row.integer("wins"),         row.integer("matches")};
    entry.winRate = NumberUtil::rate(entry.wins, entry.matches, 100, row.find("winRate") ? row.single("winRate") : 0);
    entry.kdRate = NumberUtil::rate(entry.kills, entry.deaths, 1, row.find("kdRate") ? row.single("kdRate") : 0);
    return entry;
}

template <class Result, class Parse, class Convert>
std::optional<Result> readWhole(std::string_view handler, const std::optional<std::string>& body, Parse parse,
                                Convert convert) {
    if (!body) {
        DebugUtil::log(fmt::format("{}() http返回数据为空", handler));
        return std::nullopt;
    }
    try {
        const auto parsed = parse(*body);
        if (!parsed) throw FieldError("it is not the JSON that was expected");
        return convert(*parsed);
    } catch (const FieldError& failure) {
        log::warning("{}: the reply is malformed: {}", handler, failure.what());
        return std::nullopt;
    }
}

}  // namespace

Profile::Profile(const Record& reply) : Verdict(reply) {
    if (!isAccepted()) return;
    userId = reply.text("userId");
    name = reply.text("name");
    lv = reply.integer("lv");
    exp = reply.decimal("exp");
    banknote = reply.integer("banknote");
    gold = reply.integer("gold");
    buyWeaponList = idList(reply, "buyWeaponList");
    buyCustomizeList = idList(reply, "buyCustomizeList");
}

Login::Login(const Record& reply) : Profile(reply) {
    if (!isAccepted()) return;
    std::ranges::transform(kStatistics, statistics.begin(), [&](const char* field) { return reply.integer(field); });
    dayLoginReward = reply.textOrEmpty("dayLoginReward") == "1";
}

Credit::Credit(const Record& reply) : Verdict(reply), amount(reply.integer(isGold() ? "gold" : "banknote")) {}

Exchange::Exchange(const Record& reply) : Verdict(reply) {
    if (!isAccepted()) return;
    gold = reply.integer("gold");
    banknote = reply.integer("banknote");
}

BattleResult::BattleResult(const Record& reply) : Verdict(reply) {
    if (!isAccepted()) return;
    banknote = reply.integer("banknote");
    exp = reply.integer("exp");
}

template <class Reply>
std::optional<Reply> read(std::string_view handler, const std::optional<std::string>& body) {
    return readWhole<Reply>(handler, body, parseJsonObject, [](const Record& reply) { return Reply(reply); });
}

template std::optional<Verdict> read(std::string_view, const std::optional<std::string>&);
template std::optional<Profile> read(std::string_view, const std::optional<std::string>&);
template std::optional<Login> read(std::string_view, const std::optional<std::string>&);
template std::optional<Purchase> read(std::string_view, const std::optional<std::string>&);
template std::optional<Credit> read(std::string_view, const std::optional<std::string>&);
template std::optional<Exchange> read(std::string_view, const std::optional<std::string>&);
template std::optional<BattleResult> read(std::string_view, const std::optional<std::string>&);

std::optional<std::vector<RankingVo>> readRanking(std::string_view handler, const std::optional<std::string>& body) {
    return readWhole<std::vector<RankingVo>>(handler, body, parseJsonArray, [](const std::vector<Record>& rows) {
        std::vector<RankingVo> ranking;
        std::ranges::transform(rows, std::back_inserter(ranking), readRankingRow);
        return ranking;
    });
}

}  // namespace qv::replies
