/*
 * Routes each request to its servlet and turns whatever that throws into an error response. Open
 * servlets run their own transactions, while personal ones get a session from route, which also
 * stores the account afterwards. Login, registration and binding do their slow password work first
 * and then decide inside a transaction, on what the store holds at that moment. All three end in
 * enter, which builds the player's profile and opens the session. The store is reached only
 * through transact, whose mutex is not recursive, so code that runs inside it must not call it
 * again.
 */
#include "servers/accounts/Servlets.h"

#include <fmt/ranges.h>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Text.h"

namespace qv::accounts {
namespace {

constexpr const char* kAccepted = "1";
constexpr const char* kWrongPassword = "2";
// The same code means different things to different servlets: "2" is a wrong password at login but
// an unavailable name at registration.
constexpr const char* kNameUnavailable = "2";
constexpr const char* kNoSuchUser = "3";
constexpr const char* kOutdated = "4";
constexpr const char* kUserIdFree = "0";

constexpr std::size_t kLongestName = 32;
constexpr int kRankingLength = 100;

Build readBuild(const Request& request) {
    const Build build{request.amount("platform", Build::kPC), request.amount("store", Build::kLastStore)};
    // The reader only bounds the number from 0 up to kPC, so the lower limit needs its own check.
    if (build.platform < Build::kMobile) throw Refusal(Status::BadRequest, "platform is out of range");
    return build;
}

std::vector<int> parseVersion(const std::string& text) {
    std::vector<int> numbers;
    for (const std::string& part : split(text, '.')) {
        const std::optional<int> number = parseNumber<int>(part);
        if (!number) throw Refusal(Status::BadRequest, "the version is malformed");
        numbers.push_back(*number);
    }
    return numbers;
}

std::string joined(const std::vector<int>& ids) {
    return fmt::format("{}", fmt::join(ids, "|"));
}

/// What anyone may know of a player.
nlohmann::json rankingRow(const Account& account) {
    // The profile sent at login starts from this row, so a field added here appears both there and
    // in the public ranking. Private figures belong in enter.
    return {{"name", account.name},     {"exp", account.exp},           {"banknote", account.banknote},
            {"gold", account.gold},     {"language", account.language}, {"kills", account.kills},
            {"deaths", account.deaths}, {"wins", account.wins},         {"matches", account.matches}};
}

}  // namespace

Response verdict(const char* stat) {
    // The code goes into the JSON unescaped, so it must not contain quotes or backslashes.
    return {fmt::format(R"({{"stat":"{}"}})", stat)};
}

Servlets::Servlets(Options options)
    : options_(std::move(options)), hasher_(options_.passwordMegabytes), store_(options_.databaseFile) {
    // The result is dropped; the call is there to throw. A malformed setting thus stops the server
    // at its start instead of failing each request that compares versions.
    parseVersion(options_.oldestVersion);
}

Response Servlets::handle(const Request& request) {
    try {
        return route(request);
    } catch (const Refusal& refusal) {
        return Response::refusing(refusal);
    } catch (const FieldError& failure) {
        return Response::refusing({Status::BadRequest, failure.what()});
    } catch (const std::exception& failure) {
        // The details go to the log, while the caller only gets fixed words. This handler must
        // stay last, because a Refusal is a std::exception too and would lose its own status here.
        log::error("{}: {}", request.servlet, failure.what());
        return Response::refusing({Status::ServerError, "the server failed"});
    }
}

Response Servlets::route(const Request& request) {
    static const std::map<std::string, Response (Servlets::*)(const Request&)> kOpen = {
        {"LoginServlet", &Servlets::login},
        {"RegisterServlet", &Servlets::registerUser},
        {"BindingUserServlet", &Servlets::bindUser},
        {"CheckUserServlet", &Servlets::checkUser},
        {"RankingListServlet", &Servlets::rankingList},
    };
    static const std::map<std::string, Response (Servlets::*)(const Request&, Session&)> kPersonal = {
        {"BuyWeaponServlet", &Servlets::buyWeapon},        {"BuyCustomizeServlet", &Servlets::buyCustomize},
        {"ADSuccessfullyServlet", &Servlets::claimReward}, {"CurrencyExchangeServlet", &Servlets::exchangeCurrency},
        {"BattleResultServlet", &Servlets::battleResult},  {"CheckUserStateServlet", &Servlets::checkUserState},
    };

    // Open servlets are called outside any transaction, since they start their own.
    if (const auto open = kOpen.find(request.servlet); open != kOpen.end()) return (this->*open->second)(request);
    const auto personal = kPersonal.find(request.servlet);
    if (personal == kPersonal.end()) throw Refusal(Status::NotFound, "no such servlet");
    // The lock is held from finding the session until the account is written back, so two
    // purchases side by side cannot spend the same balance. An exception skips the commit. A
    // verdict such as a balance too low does not: the account is still stored, so a servlet must
    // finish its checks before it changes anything.
    return transact([&] {
        Session session = authenticate(request);
        Response response = (this->*personal->second)(request, session);
        store_.update(session.account);
        return response;
    });
}

Session Servlets::authenticate(const Request& request) {
    const std::string& userId = request.form.text("userId");
    const std::optional<Session> session = store_.findSession(request.cookie);
    // A valid cookie is not enough; the form must also name the user to whom the session belongs.
    if (!session || session->account.userId != userId)
        throw Refusal(Status::Unauthorized, "not logged in as this user");
    return *session;
}

Response Servlets::login(const Request& request) {
    const std::string& userId = request.credential("userId");
    const std::string& password = request.credential("password");
    const Build build = readBuild(request);
    if (isOutdated(request)) return verdict(kOutdated);

    // This first look only supplies the id and the hash to check against. What is changed and sent
    // back comes from the second look below.
    const std::optional<Account> known = transact([&] { return store_.find(userId); });
    if (!known) return verdict(kNoSuchUser);
    const LoginThrottle::Key caller{known->id, request.callerAddress};
    // Asking the throttle before hashing means that a refused try costs no argon2id run. The count
    // is cleared only after a match, so a right password that comes too early is refused as well.
    if (!throttle_.admit(caller, options_.clock())) throw Refusal(Status::TooManyRequests, "too many wrong passwords");
    if (!hasher_.matches(known->passwordHash, password)) return verdict(kWrongPassword);
    throttle_.forgive(caller);

    return transact([&] {
        // It may have been bound, or have spent its money, while the password was being checked.
        std::optional<Account> account = store_.find(userId);
        // The user id may by now lead to another account: binding gives a guest a new user id, and
        // the old one can then be registered afresh. The password was checked for the earlier
        // account, so the ids must agree.
        if (!account || account->id != known->id) return verdict(kNoSuchUser);
        const bool isFirstOfDay = account->rewardDay < today();
        // The day never moves backwards. If the clock is set back from day 20000 to 19999, the
        // account keeps 20000, and the reward is not given a second time when day 20000 returns.
        account->rewardDay = std::max(account->rewardDay, today());
        store_.update(*account);
        return enter({*account, build}, isFirstOfDay);
    });
}

Response Servlets::registerUser(const Request& request) {
    // An empty regUserId makes this a guest account, the only sort that can be bound later. The
    // reward day starts as today because registration itself reports the day's reward, so a login
    // later that day does not.
    Account account{.userId = request.credential("userId"),
                    .name = std::string(trimmed(request.form.text("name"))),
                    .language = request.form.text("language"),
                    .isGuest = request.form.textOrEmpty("regUserId").empty(),
                    .rewardDay = today()};
    const std::string& password = request.credential("password");
    const Build build = readBuild(request);
    if (!isPrintable(account.language, kLongestName)) throw Refusal(Status::BadRequest, "language is unfit");
    if (isOutdated(request)) return verdict(kOutdated);
    // An unfit name gets the same verdict as one that is taken, whereas an unfit language ends the
    // request with an error.
    if (!isPrintable(account.name, kLongestName)) return verdict(kNameUnavailable);

    account.passwordHash = hasher_.hash(password);
    return transact([&] {
        // Both checks share a transaction with the insertion, so of two registrations for one name
        // the second finds it taken.
        if (store_.find(account.userId)) throw Refusal(Status::Conflict, "the user id is taken");
        if (store_.isNameTaken(account.name)) return verdict(kNameUnavailable);
        store_.insert(account);
        return enter({account, build}, /*isFirstOfDay=*/true);
    });
}

/// Needs no cookie: a player may bind his guest account without having entered it in this run, and whoever knows a
/// guest's id could log in as that guest anyway.
Response Servlets::bindUser(const Request& request) {
    const std::string& guestId = request.credential("userId");
    const std::string& newId = request.credential("regUserId");
    const std::string& password = request.credential("password");
    const Build build = readBuild(request);
    if (isOutdated(request)) return verdict(kOutdated);

    const std::string passwordHash = hasher_.hash(password);
    return transact([&] {
        std::optional<Account> account = store_.find(guestId);
        if (!account || !account->isGuest) throw Refusal(Status::Forbidden, "only a guest account can be bound");
        // This also refuses a new id equal to the guest's present one, as the search then finds
        // the guest account itself.
        if (store_.find(newId)) throw Refusal(Status::Conflict, "the user id is taken");
        account->userId = newId;
        account->passwordHash = passwordHash;
        account->isGuest = false;
        store_.update(*account);
        // The guest's earlier sessions must end before enter opens the new one, or that would be
        // closed with them.
        store_.closeSessions(*account);
        return enter({*account, build}, /*isFirstOfDay=*/false);
    });
}

Response Servlets::checkUser(const Request& request) {
    const std::string& userId = request.credential("userId");
    return transact([&] { return verdict(store_.find(userId) ? kAccepted : kUserIdFree); });
}

Response Servlets::rankingList(const Request&) {
    nlohmann::json rows = nlohmann::json::array();
    // Only the query runs under the store's lock; the JSON is built after it has been released.
    for (const Account& account : transact([&] { return store_.bestByKills(kRankingLength); })) {
        rows.push_back(rankingRow(account));
    }
    return {rows.dump()};
}

// Must run inside the caller's transaction, as it reads the bought items and opens a session. The
// new cookie travels beside the body in the response.
Response Servlets::enter(const Session& session, bool isFirstOfDay) {
    const Account& account = session.account;
    nlohmann::json profile = rankingRow(account);
    profile.update({
        {"stat", kAccepted},
        {"userId", account.userId},
        {"lv", catalogue_.levelOf(account.exp)},
        {"buyWeaponList", joined(ownedItems(session, ItemKind::Weapon))},
        {"buyCustomizeList", joined(ownedItems(session, ItemKind::Customization))},
        {"killInARow", account.killInARow},
        {"maxKill", account.maxKill},
        {"knifeKill", account.knifeKill},
        {"explosiveKill", account.explosiveKill},
        {"headShots", account.headShots},
        {"shots", account.shots},
        {"hits", account.hits},
        {"dayLoginReward", isFirstOfDay ? "1" : "0"},
    });
    return {profile.dump(), store_.openSession(session)};
}

// Lists the items that are free for this build first, then the bought ones. An item that was
// bought and is also free appears once. It reads the store, so the caller must be inside a
// transaction.
std::vector<int> Servlets::ownedItems(const Session& session, ItemKind kind) {
    std::vector<int> items = Catalogue::freeItems(kind, session.build);
    for (const int item : store_.boughtItems(session.account, kind)) {
        if (std::ranges::count(items, item) == 0) items.push_back(item);
    }
    return items;
}

bool Servlets::isOutdated(const Request& request) const {
    return parseVersion(request.form.text("version")) < parseVersion(options_.oldestVersion);
}

std::int64_t Servlets::today() const {
    // Days since 1 January 1970 in UTC, so the day changes at midnight UTC wherever the player is:
    // 86,399 seconds after the epoch is day 0, and one second later day 1.
    return std::chrono::floor<std::chrono::days>(options_.clock()).time_since_epoch().count();
}

}  // namespace qv::accounts
