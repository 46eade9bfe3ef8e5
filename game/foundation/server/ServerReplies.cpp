/*
 * Turns the text of a server reply into a checked value, or into nothing. read and readRanking
 * pass the body to readWhole, which parses it and builds the reply; the constructors fetch their
 * fields through small helpers that throw a FieldError on a bad one. readWhole catches that error
 * and logs it, so a caller needs to test only the optional and the verdict.
 */
#include "game/foundation/server/ServerReplies.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "game/foundation/util/DebugUtil.h"
#include "game/foundation/util/NumberUtil.h"

namespace qv::replies {
namespace {

// Login::statistics holds the numbers in this order and they are passed on by position, so moving
// a name changes which figure lands where. That array needs as many places as there are names
// here, 11, since transform writes without checking.
constexpr std::array kStatistics{"kills",     "deaths",        "wins",      "matches", "killInARow", "maxKill",
                                 "knifeKill", "explosiveKill", "headShots", "shots",   "hits"};

FieldError outOfBounds(std::string_view name) {
    return FieldError(fmt::format("{} is out of bounds", name));
}

/// A balance, an amount or a count, from 0 up.
int amount(const Record& reply, std::string_view name) {
    const int value = reply.integer(name);
    if (value < 0 || value > kLargestAmount) throw outOfBounds(name);
    return value;
}

double decimalAmount(const Record& reply, std::string_view name) {
    const double value = reply.decimal(name);
    // Written as a negated range so that NaN, which fails both comparisons, is refused too;
    // testing value < 0 || value > kLargestAmount would let it through.
    if (!(value >= 0 && value <= kLargestAmount)) throw outOfBounds(name);
    return value;
}

/// May be empty only when `mayBeEmpty`.
const std::string& shortText(const Record& reply, std::string_view name, bool mayBeEmpty = false) {
    const std::string& value = reply.text(name);
    if (value.size() > kLongestText || (value.empty() && !mayBeEmpty)) throw outOfBounds(name);
    return value;
}

const std::string& idList(const Record& reply, std::string_view name) {
    // The list is parsed only to check it. What is returned is the reply's own text, by a
    // reference that lasts no longer than the record.
    const std::optional<std::vector<int>> ids = NumberUtil::parseList(reply.text(name));
    if (!ids) throw FieldError(fmt::format("{} is not a list of ids", name));
    if (ids->empty() || ids->size() > kMostIds) throw outOfBounds(name);
    return reply.text(name);
}

RankingVo readRankingRow(const Record& row) {
    // The language and the two rates may be absent. Any other field that is missing costs the
    // whole ranking, not just this row.
    const std::string* language = row.find("language");
    RankingVo entry{shortText(row, "name"),
                    amount(row, "exp"),
                    amount(row, "banknote"),
                    amount(row, "gold"),
                    language ? shortText(row, "language", true) : "",
                    amount(row, "kills"),
                    amount(row, "deaths"),
                    amount(row, "wins"),
                    amount(row, "matches")};
    const auto given = [&](std::string_view name) {
        return row.find(name) ? static_cast<float>(decimalAmount(row, name)) : 0.0f;
    };
    entry.winRate = NumberUtil::rate(entry.wins, entry.matches, 100, given("winRate"));
    entry.kdRate = NumberUtil::rate(entry.kills, entry.deaths, 1, given("kdRate"));
    return entry;
}

template <class Result, class Parse, class Convert>
std::optional<Result> readWhole(std::string_view handler, const std::optional<std::string>& body, Parse parse,
                                Convert convert) {
    if (!body) {
        DebugUtil::log(fmt::format("{}() http返回数据为空", handler));
        return std::nullopt;
    }
    // Only a FieldError becomes nothing, whether parsing, the test below or the conversion throws
    // it; other exceptions go on to the caller.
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
    userId = shortText(reply, "userId");
    name = shortText(reply, "name");
    lv = amount(reply, "lv");
    exp = decimalAmount(reply, "exp");
    banknote = amount(reply, "banknote");
    gold = amount(reply, "gold");
    buyWeaponList = idList(reply, "buyWeaponList");
    buyCustomizeList = idList(reply, "buyCustomizeList");
}

Login::Login(const Record& reply) : Profile(reply) {
    // The early return in Profile's constructor leaves only that constructor, so the verdict is
    // tested again before the statistics are read.
    if (!isAccepted()) return;
    std::ranges::transform(kStatistics, statistics.begin(), [&](const char* field) { return amount(reply, field); });
    dayLoginReward = reply.textOrEmpty("dayLoginReward") == "1";
}

// Verdict is built first, so stat is set when isGold reads it. The namespace is spelled out
// because the member amount hides the function. The field is read whatever the verdict says.
Credit::Credit(const Record& reply) : Verdict(reply), amount(replies::amount(reply, isGold() ? "gold" : "banknote")) {}

Exchange::Exchange(const Record& reply) : Verdict(reply) {
    if (!isAccepted()) return;
    gold = replies::amount(reply, "gold");
    banknote = replies::amount(reply, "banknote");
}

BattleResult::BattleResult(const Record& reply) : Verdict(reply) {
    if (!isAccepted()) return;
    banknote = amount(reply, "banknote");
    exp = amount(reply, "exp");
}

template <class Reply>
std::optional<Reply> read(std::string_view handler, const std::optional<std::string>& body) {
    return readWhole<Reply>(handler, body, parseJsonObject, [](const Record& reply) { return Reply(reply); });
}

// The template's body is in this file, so a reply type that other files read needs a line here, or
// linking fails.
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
        // Of 250 rows the first 100 are read and the rest are not even checked; one bad row among
        // those 100 drops the whole ranking.
        const std::size_t kept = std::min(rows.size(), kMostRankingRows);
        std::transform(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(kept), std::back_inserter(ranking),
                       readRankingRow);
        return ranking;
    });
}

}  // namespace qv::replies
