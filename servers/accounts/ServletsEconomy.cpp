/*
 * Handles what a logged-in player buys, claims, exchanges and reports from battles. The servlets
 * change the session's account in memory; route has already locked the store and opened the
 * transaction, and it writes the account back when they return. Numbers from the form are held to
 * fixed limits or to the catalogue's offers, and prices come from the catalogue. Gains pass
 * through credit, so a reply names what was really added, which near the limit is less than what
 * was asked.
 */
#include <fmt/format.h>

#include <algorithm>

#include "servers/accounts/Servlets.h"

namespace qv::accounts {
namespace {

constexpr const char* kAlreadyOwned = "2";
constexpr const char* kBalanceTooLow = "3";
constexpr const char* kNothingAmiss = "0";

/// Every total fits the client's 32-bit integers with room to spare.
constexpr int kLargestTotal = 1'000'000'000;
constexpr int kMostBanknotesClaimed = 100'000;
constexpr int kMostGoldClaimed = 1'000;
constexpr int kMostKills = 1'000;
constexpr int kMostShots = 1'000'000;

constexpr int kBanknoteReward = 0;
constexpr int kLastRewardKind = 2;
constexpr int kGoldForBanknotes = 1;
constexpr int kLastGameMode = 7;

struct Reward {
    std::int64_t banknote;
    std::int64_t exp;
};

constexpr Reward kPerMatch{100, 20};
constexpr Reward kPerKill{20, 10};
constexpr Reward kPerWin{200, 40};

/// The figures of a battle report that are simply summed up.
struct Tally {
    const char* field;
    std::int64_t Account::*total;
    int most;
};

// One row ties a form field to its member of Account and its limit. The same table drives both
// reading a report and adding it up, so a new figure needs just a row here.
constexpr Tally kTallies[] = {
    {"kills", &Account::kills, kMostKills},
    {"deaths", &Account::deaths, kMostKills},
    {"wins", &Account::wins, 1},
    {"matches", &Account::matches, 1},
    {"knifeKill", &Account::knifeKill, kMostKills},
    {"explosiveKill", &Account::explosiveKill, kMostKills},
    {"headShots", &Account::headShots, kMostShots},
    {"shots", &Account::shots, kMostShots},
    {"hits", &Account::hits, kMostShots},
};

/// Returns how much there was room for.
std::int64_t credit(std::int64_t& total, std::int64_t amount) {
    // With a total of 999,999,950 and an amount of 200, only 50 is added and returned. The total
    // must not be above the limit on entry, nor the amount negative, or the total would shrink.
    const std::int64_t added = std::min(amount, kLargestTotal - total);
    total += added;
    return added;
}

void checkPlayStatistics(const Request& request) {
    // The values are dropped; the calls are there to refuse a report with a figure out of range.
    for (const char* field : {"shots", "reloadCount", "throwerCount"}) request.amount(field, kMostShots);
}

Response payment(int stat, std::int64_t gold, std::int64_t banknote) {
    return {fmt::format(R"({{"stat":"{}","gold":{},"banknote":{}}})", stat, gold, banknote)};
}

// Adds the match to the totals, raises the two records if it beat them, and returns the reward
// without crediting it. Three kills and a win give 100 + 60 + 200 = 360 banknotes and 20 + 30 + 40
// = 90 exp.
Reward countMatch(Account& account, const Account& match) {
    for (const Tally& tally : kTallies) credit(account.*tally.total, match.*tally.total);
    account.killInARow = std::max(account.killInARow, match.killInARow);
    account.maxKill = std::max(account.maxKill, match.kills);
    return {kPerMatch.banknote + match.kills * kPerKill.banknote + match.wins * kPerWin.banknote,
            kPerMatch.exp + match.kills * kPerKill.exp + match.wins * kPerWin.exp};
}

}  // namespace

Response Servlets::buyWeapon(const Request& request, Session& session) {
    return buy(ItemKind::Weapon, request, session);
}

Response Servlets::buyCustomize(const Request& request, Session& session) {
    return buy(ItemKind::Customization, request, session);
}

Response Servlets::buy(ItemKind kind, const Request& request, Session& session) {
    // The form's own currency and price must be sane, but are not believed.
    request.amount("type", static_cast<int>(Currency::Banknote));
    request.amount("value", kLargestTotal);
    const int id = request.form.integer("id");
    const std::optional<Price> price = catalogue_.priceOf(kind, id, session.build);
    if (!price) throw Refusal(Status::BadRequest, "no such item is for sale");
    // The owned items include the free ones, so nobody pays for an item that he has anyway.
    if (std::ranges::count(ownedItems(session, kind), id) > 0) return verdict(kAlreadyOwned);

    // A reference into the session's account, so that the deduction reaches the copy that route
    // stores.
    std::int64_t& balance = price->currency == Currency::Gold ? session.account.gold : session.account.banknote;
    if (balance < price->amount) return verdict(kBalanceTooLow);
    balance -= price->amount;
    // Item and deduction share one transaction; if this throws, neither is kept.
    store_.addItem(session.account, kind, id);
    return {fmt::format(R"({{"stat":"1","id":{}}})", id)};
}

/// Gold, too, is asked for in the field "banknote".
Response Servlets::claimReward(const Request& request, Session& session) {
    const int kind = request.amount("stat", kLastRewardKind);
    if (kind == kBanknoteReward) {
        return payment(kind, 0, credit(session.account.banknote, request.amount("banknote", kMostBanknotesClaimed)));
    }
    // Kinds 1 and 2 both end up here and are paid in gold, under its much smaller limit.
    return payment(kind, credit(session.account.gold, request.amount("banknote", kMostGoldClaimed)), 0);
}

Response Servlets::exchangeCurrency(const Request& request, Session& session) {
    const int gold = request.form.integer("gold");
    const int banknotes = request.form.integer("banknote");
    // Both amounts come from the form with no range check here, so it is the catalogue that must
    // know the pair before any balance is touched.
    if (request.form.integer("stat") != kGoldForBanknotes || !catalogue_.offersExchange(gold, banknotes)) {
        throw Refusal(Status::BadRequest, "the shop has no such offer");
    }
    if (session.account.gold < gold) return verdict(kBalanceTooLow);
    session.account.gold -= gold;
    return payment(kGoldForBanknotes, gold, credit(session.account.banknote, banknotes));
}

Response Servlets::battleResult(const Request& request, Session& session) {
    request.amount("gameMode", kLastGameMode);
    checkPlayStatistics(request);
    // A scratch account that only carries the report's figures and is never stored. All fields are
    // read before the real account changes, so a bad one leaves it untouched.
    Account match{.killInARow = request.amount("killInARow", kMostKills)};
    for (const Tally& tally : kTallies) match.*tally.total = request.amount(tally.field, tally.most);

    // A report of no match is a new player's first single-player battle, which opens multiplayer and counts for
    // nothing.
    Account& account = session.account;
    // In the case without a match the player is lifted just to the second level: if that began at
    // 100 exp, a player with 30 would get 70, and one with 150 nothing.
    const Reward reward = match.matches > 0
                              ? countMatch(account, match)
                              : Reward{0, std::max<std::int64_t>(0, catalogue_.expOfSecondLevel() - account.exp)};
    // The compiler may run the two credits in either order, which is harmless as they touch
    // different totals.
    return {fmt::format(R"({{"stat":"1","banknote":{},"exp":{}}})", credit(account.banknote, reward.banknote),
                        credit(account.exp, reward.exp))};
}

// The session is not used, but having one means that route has already turned away a caller who is
// not logged in.
Response Servlets::checkUserState(const Request& request, Session&) {
    checkPlayStatistics(request);
    return verdict(kNothingAmiss);
}

}  // namespace qv::accounts
