/*
 * Drives a real account server process over TLS and checks its answers, its stored profiles and
 * its behaviour when it is stopped or killed. Each test starts its own AccountServer and acts
 * through one or more Device objects, which turn calls into form posts and carry the session
 * cookie from one request to the next. Outcomes come back on two levels: the HTTP status tells of
 * refused requests, and the text field "stat" of the JSON body tells of game results. A test's
 * evidence is mostly the profile that a later login returns. The two kill tests also read the
 * price catalogue directly, to work out the balance independently of the server.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

#include "servers/accounts/Catalogue.h"
#include "tests/support/AccountServer.h"

namespace qv {
namespace {

using Json = nlohmann::json;
using Form = std::vector<std::pair<std::string, std::string>>;

// The form fields are text, so these codes are strings. kMobile and kSteam are both "1" but go
// into different fields, platform and store, and must not be swapped.
constexpr const char* kVersion = "1.1.1351";
constexpr const char* kMobile = "1";
constexpr const char* kPC = "2";
constexpr const char* kAndroid = "4";
constexpr const char* kSteam = "1";

// The body is a discarded JSON value when the answer is not JSON, and the cookie stays empty
// unless this very answer set a session.
struct Reply {
    int status = 0;
    Json body;
    std::string cookie;

    // Throws if the body has no "stat" or if it is a number, so a test that calls it also checks
    // the field's type. The reference points into this Reply: on a temporary it is good only until
    // the end of the full expression.
    const std::string& stat() const { return body.at("stat").get_ref<const std::string&>(); }
};

/// One device: a TLS client that trusts only the server's own certificate and keeps the session cookie it is given.
class Device {
public:
    // Keeps a reference, so the server must outlive the device. The address is asked for anew on
    // each request, not stored here.
    Device(const AccountServer& server, std::string platform = kMobile, std::string store = kAndroid)
        : server_(server), platform_(std::move(platform)), store_(std::move(store)) {}

    // Percent-encodes the fields, so values may hold any characters. Bodies that must arrive
    // exactly as written go through send() instead.
    Reply post(const std::string& servlet, const Form& fields) {
        httplib::Params params(fields.begin(), fields.end());
        return send(servlet, httplib::detail::params_to_query_str(params));
    }

    // Builds a new client for each request, so no connection is carried over a restart; the cookie
    // is the only state that lasts between calls.
    Reply send(const std::string& servlet, const std::string& body, httplib::Headers headers = {}) {
        httplib::SSLClient client(host(), port());
        client.set_ca_cert_path(server_.certificate().c_str());
        client.enable_server_certificate_verification(true);
        // In seconds; a server that accepts the request but stays silent ends in the exception
        // below instead of hanging the test.
        client.set_read_timeout(10);
        if (!cookie.empty()) headers.emplace("Cookie", "session=" + cookie);
        const httplib::Result result =
            client.Post(("/Quorvane/" + servlet).c_str(), headers, body, "application/x-www-form-urlencoded");
        // Only a failed exchange throws; a 4xx status is returned as a normal Reply. The kill
        // tests rely on this exception to learn that the server has died.
        if (!result) throw std::runtime_error("no answer: " + httplib::to_string(result.error()));
        // The last argument turns off parse exceptions, so a refusal without a JSON body can still
        // be checked by its status.
        Reply reply{result->status, Json::parse(result->body, nullptr, false)};
        const std::string setCookie = result->get_header_value("Set-Cookie");
        if (setCookie.starts_with("session=")) {
            // Skips the 8 characters of "session=" and stops before the first semicolon: in
            // "session=abc; Path=/" the semicolon is at 11, so 3 characters, "abc", are taken.
            // Without a semicolon the count is huge and substr takes the rest.
            reply.cookie = setCookie.substr(8, setCookie.find(';') - 8);
            cookie = reply.cookie;
        }
        return reply;
    }

    // Registers a guest by default; with isAccount the id is also sent as regUserId, which makes a
    // player that can no longer be bound to another id. A session cookie in the answer replaces
    // the one the device held.
    Reply registerAs(const std::string& id, const std::string& name, bool isAccount = false) {
        Form form{{"userId", id},          {"password", kPassword}, {"name", name},    {"language", "English"},
                  {"platform", platform_}, {"store", store_},       {"business", "0"}, {"version", kVersion}};
        if (isAccount) form.emplace_back("regUserId", id);
        return post("RegisterServlet", form);
    }

    Reply login(const std::string& id, const std::string& password = kPassword) {
        return post("LoginServlet", {{"userId", id},
                                     {"password", password},
                                     {"platform", platform_},
                                     {"store", store_},
                                     {"version", kVersion}});
    }

    // Kind 0 credits banknotes and kind 1 gold, though the amount travels in the field "banknote"
    // either way. Success is stat "0" here, unlike the "1" of purchases and registration.
    Reply claim(const std::string& id, int kind, int amount) {
        return post("ADSuccessfullyServlet",
                    {{"userId", id}, {"stat", std::to_string(kind)}, {"banknote", std::to_string(amount)}});
    }

    // The default claimed price is deliberately not the real one: the server has to charge by its
    // own tables whatever this field says.
    Reply buyWeapon(const std::string& id, int weapon, const std::string& claimedPrice = "1") {
        return post("BuyWeaponServlet",
                    {{"userId", id}, {"id", std::to_string(weapon)}, {"type", "2"}, {"value", claimedPrice}});
    }

    // Must be a text that would not turn up in the server's files by chance, since the last test
    // searches them for it.
    static constexpr const char* kPassword = "secret-482917";
    // Public so that tests can copy a session to a second device, clear it or replace it with a
    // made-up one.
    std::string cookie;

private:
    // Splits at the last colon, as port() does, so a colon within the host part would not cut it
    // short.
    std::string host() const { return server_.address().substr(0, server_.address().rfind(':')); }
    int port() const { return std::stoi(server_.address().substr(server_.address().rfind(':') + 1)); }

    const AccountServer& server_;
    std::string platform_;
    std::string store_;
};

// The server sends its lists as one string joined by bars, such as "11|6|9|8", not as a JSON
// array; an array would throw here.
std::string ids(const Json& list) {
    return list.get<std::string>();
}

// Fills in a complete report with zeros for whatever the caller does not choose, because the
// server refuses a report that lacks fields.
Form battle(const std::string& id, int kills, int wins, int matches) {
    Form form{{"userId", id}, {"gameMode", "1"}};
    for (const auto& [field, value] : std::initializer_list<std::pair<const char*, int>>{{"kills", kills},
                                                                                         {"deaths", 0},
                                                                                         {"wins", wins},
                                                                                         {"matches", matches},
                                                                                         {"killInARow", 0},
                                                                                         {"knifeKill", 0},
                                                                                         {"explosiveKill", 0},
                                                                                         {"headShots", 0},
                                                                                         {"shots", 0},
                                                                                         {"hits", 0},
                                                                                         {"reloadCount", 0},
                                                                                         {"throwerCount", 0}}) {
        form.emplace_back(field, std::to_string(value));
    }
    // Stands apart from the loop because its value is a decimal, while the loop formats integers.
    form.emplace_back("averageTime", "0.5");
    return form;
}

TEST(AccountServer, AnAccountOwnsItsStoresStarterKitAndKeepsItsSessionOverARestart) {
    AccountServer server;
    Device phone(server);
    const Reply registered = phone.registerAs("device-1", "Ada");
    ASSERT_EQ(registered.stat(), "1");
    EXPECT_EQ(ids(registered.body["buyWeaponList"]), "11|6|9|8");
    EXPECT_EQ(ids(registered.body["buyCustomizeList"]), "1");
    EXPECT_EQ(registered.body["dayLoginReward"], "1");
    EXPECT_FALSE(registered.cookie.empty());

    server.restart();
    // Comes before any new login, so it can succeed only with the cookie issued before the
    // restart.
    EXPECT_EQ(phone.claim("device-1", 0, 500).stat(), "0");
    const Reply again = phone.login("device-1");
    EXPECT_EQ(again.body["dayLoginReward"], "0") << "the registration took this day's reward";
    EXPECT_EQ(again.body["banknote"], 500);

    // The same player on another build: the desktop's starter weapons are added to the four of the
    // phone.
    Device desktop(server, kPC, kSteam);
    EXPECT_EQ(ids(desktop.login("device-1").body["buyWeaponList"]), "11|6|9|8|48|18|23|21|38|47");
    // For a login, "2" means a wrong password and "3" an unknown id.
    EXPECT_EQ(phone.login("device-1", "wrong").stat(), "2");
    EXPECT_EQ(phone.login("nobody").stat(), "3");
}

TEST(AccountServer, PricesComeFromTheGamesTablesAndAreTakenOnce) {
    AccountServer server;
    Device phone(server);
    phone.registerAs("device-1", "Ada");
    // Has to precede the claim, while the balance is still too small; "3" is the answer for too
    // little money.
    EXPECT_EQ(phone.buyWeapon("device-1", 12).stat(), "3") << "6000 banknotes are due, whatever the form says";
    phone.claim("device-1", 0, 10000);
    // A claimed price of 0 must not make it free: 10000 less the 6000 of the table leaves the 4000
    // checked below.
    const Reply bought = phone.buyWeapon("device-1", 12, "0");
    EXPECT_EQ(bought.stat(), "1");
    EXPECT_EQ(bought.body["id"], 12);
    // The remaining 4000 would not pay for it again, yet the answer is "2" for already owned, not
    // "3" for too little money.
    EXPECT_EQ(phone.buyWeapon("device-1", 12).stat(), "2");
    const Reply profile = phone.login("device-1");
    EXPECT_EQ(profile.body["banknote"], 4000);
    EXPECT_EQ(ids(profile.body["buyWeaponList"]), "11|6|9|8|12");

    // On the desktop a camouflage priced at 40 gold costs 400 banknotes.
    Device desktop(server, kPC, kSteam);
    // A session belongs to a device, so the desktop needs its own before it can buy.
    desktop.login("device-1");
    EXPECT_EQ(desktop.post("BuyCustomizeServlet", {{"userId", "device-1"}, {"id", "7"}, {"type", "1"}, {"value", "40"}})
                  .stat(),
              "1");
    // 4000 less 400.
    EXPECT_EQ(desktop.login("device-1").body["banknote"], 3600);
}

TEST(AccountServer, ExchangesOnlyTheShopsOffers) {
    AccountServer server;
    Device phone(server);
    phone.registerAs("device-1", "Ada");
    const auto exchange = [&](int gold, int banknotes) {
        return phone.post("CurrencyExchangeServlet", {{"userId", "device-1"},
                                                      {"stat", "1"},
                                                      {"gold", std::to_string(gold)},
                                                      {"banknote", std::to_string(banknotes)}});
    };
    // A genuine offer, refused with "3" only because the player has no gold yet.
    EXPECT_EQ(exchange(30, 3000).stat(), "3");
    phone.claim("device-1", 1, 100);
    // With 100 gold in hand the price could be paid, so these two fail for not being offers. That
    // is a 400 status, not a stat.
    EXPECT_EQ(exchange(30, 1000000).status, 400);
    EXPECT_EQ(exchange(-30, 3000).status, 400);
    // Twice the gold of the first offer brings more than twice its 3000 banknotes, so offers
    // cannot be checked by a fixed rate. 100 less 60 leaves the 40 gold below.
    const Reply done = exchange(60, 6600);
    EXPECT_EQ(done.stat(), "1");
    const Reply profile = phone.login("device-1");
    EXPECT_EQ(profile.body["gold"], 40);
    EXPECT_EQ(profile.body["banknote"], 6600);
}

TEST(AccountServer, TheFirstBattleReportLiftsALevelOnePlayerAndCountsNoWin) {
    AccountServer server;
    Device phone(server);
    phone.registerAs("device-1", "Ada");
    ASSERT_EQ(phone.login("device-1").body["lv"], 1);
    // One win in zero matches: the report is accepted and lifts the level, but its win must not
    // reach the profile.
    EXPECT_EQ(phone.post("BattleResultServlet", battle("device-1", 0, 1, 0)).stat(), "1");
    Reply profile = phone.login("device-1");
    EXPECT_EQ(profile.body["lv"], 2);
    EXPECT_EQ(profile.body["wins"], 0);
    EXPECT_EQ(profile.body["matches"], 0);

    const Reply match = phone.post("BattleResultServlet", battle("device-1", 3, 1, 1));
    // The form names no reward, so the amount is the server's own reckoning.
    EXPECT_GT(match.body["banknote"].get<int>(), 0);
    profile = phone.login("device-1");
    EXPECT_EQ(profile.body["kills"], 3);
    EXPECT_EQ(profile.body["wins"], 1);
    EXPECT_EQ(profile.body["maxKill"], 3);
}

TEST(AccountServer, TheRankingIsTheHundredBestByKills) {
    AccountServer server;
    Device phone(server);
    // One player more than the list holds, so the cut at a hundred is really exercised.
    for (int player = 0; player < 101; ++player) {
        const std::string id = "device-" + std::to_string(player);
        ASSERT_EQ(phone.registerAs(id, "Player" + std::to_string(player)).stat(), "1");
        // Players 3, 10, 17 and so on to 94 report 900 kills, the others their own number. This
        // gives ties at the top and an order unlike that of registration. Each registration has
        // just given the phone that player's session, which the report needs.
        phone.post("BattleResultServlet", battle(id, player % 7 == 3 ? 900 : player, 0, 1));
    }
    const Reply ranking = phone.post("RankingListServlet", {{"platform", kMobile}, {"store", kAndroid}, {"type", "1"}});
    ASSERT_EQ(ranking.body.size(), 100u);
    EXPECT_EQ(ranking.body[0]["kills"], 900);
    for (std::size_t row = 1; row < 100; ++row) {
        // Equal neighbours are allowed because of the players tied at 900.
        EXPECT_GE(ranking.body[row - 1]["kills"].get<int>(), ranking.body[row]["kills"].get<int>());
    }
    EXPECT_FALSE(ranking.body[0].contains("userId"));
    EXPECT_FALSE(ranking.body[0].contains("passwordHash"));
}

TEST(AccountServer, OnlyAGuestCanBeBoundAndOnlyToAFreeId) {
    AccountServer server;
    Device phone(server);
    phone.registerAs("device-1", "Ada");
    phone.claim("device-1", 0, 700);
    // A second device, so that the phone keeps the session of device-1 for the bindings below.
    Device other(server);
    other.registerAs("taken-id", "Bob", true);

    const auto bind = [&](const std::string& guest, const std::string& newId) {
        return phone.post("BindingUserServlet", {{"userId", guest},
                                                 {"password", "new-password"},
                                                 {"platform", kMobile},
                                                 {"store", kAndroid},
                                                 {"version", kVersion},
                                                 {"regUserId", newId}});
    };
    // The failed attempts come first: they must leave the guest bindable and its 700 banknotes
    // untouched.
    EXPECT_EQ(bind("device-1", "taken-id").status, 409);
    EXPECT_EQ(bind("taken-id", "free-id").status, 403);
    const Reply bound = bind("device-1", "ada-account");
    EXPECT_EQ(bound.stat(), "1");
    EXPECT_EQ(bound.body["banknote"], 700);
    // The binding has made the player a full account, so a second one is refused even though the
    // new id is free.
    EXPECT_EQ(bind("ada-account", "second-id").status, 403);

    // Binding renames the player instead of copying it: the old id is now unknown, and the
    // password is the one given with the binding.
    EXPECT_EQ(phone.login("device-1").stat(), "3");
    EXPECT_EQ(phone.login("ada-account", "new-password").body["name"], "Ada");
}

TEST(AccountServer, NobodySpendsAnotherPlayersMoney) {
    AccountServer server;
    Device victim(server);
    victim.registerAs("victim", "Ada");
    victim.claim("victim", 0, 10000);
    Device thief(server);
    thief.registerAs("thief", "Bob");

    // The thief has a valid session here, but it is his own; the server must match the session to
    // the userId of the form.
    EXPECT_EQ(thief.buyWeapon("victim", 12).status, 401);
    EXPECT_EQ(thief.claim("victim", 0, 100).status, 401);
    thief.cookie.clear();
    EXPECT_EQ(thief.buyWeapon("victim", 12).status, 401);
    thief.cookie = "forged";
    EXPECT_EQ(thief.post("BattleResultServlet", battle("victim", 5, 1, 1)).status, 401);
    // The cookie is still the forged one, so these are the answers to an unknown session.
    for (const Reply& refusal : {thief.buyWeapon("victim", 12), thief.claim("victim", 0, 1)}) {
        EXPECT_FALSE(refusal.body["stat"] == "-1") << "an offline player's report must not end his battle";
    }
    const Reply profile = victim.login("victim");
    EXPECT_EQ(profile.body["banknote"], 10000);
    EXPECT_EQ(ids(profile.body["buyWeaponList"]), "11|6|9|8");
}

TEST(AccountServer, MalformedAndOversizedRequestsChangeNothing) {
    AccountServer server;
    Device phone(server);
    phone.registerAs("device-1", "Ada");
    phone.claim("device-1", 0, 5000);
    // Taken after the claim, so the whole profile, with its 5000 banknotes, can be compared at the
    // end.
    const Json before = phone.login("device-1").body;

    const std::string huge(5000, 'x');
    // Among these are a negative amount, one just over the 100000 that other tests claim with
    // success, an unknown kind, a number not in plain digits, missing fields, a valid claim made
    // too long by padding, an unknown weapon, bytes that are not UTF-8 and a malformed version.
    const std::vector<std::pair<std::string, std::string>> attempts = {
        {"ADSuccessfullyServlet", "userId=device-1&stat=0&banknote=-5"},
        {"ADSuccessfullyServlet", "userId=device-1&stat=0&banknote=100001"},
        {"ADSuccessfullyServlet", "userId=device-1&stat=9&banknote=5"},
        {"ADSuccessfullyServlet", "userId=device-1&stat=0&banknote=5e3"},
        {"ADSuccessfullyServlet", "userId=device-1&stat=0"},
        {"ADSuccessfullyServlet", "userId=device-1&stat=0&banknote=5&pad=" + huge},
        {"BuyWeaponServlet", "userId=device-1&id=12&type=2&value=-1"},
        {"BuyWeaponServlet", "userId=device-1&id=999&type=2&value=1"},
        {"BuyWeaponServlet", "userId=device-1&id=12"},
        {"BattleResultServlet", "userId=device-1&gameMode=1&kills=3&deaths=0&wins=1&matches=1"},
        {"LoginServlet", "userId=%ff%fe&password=x&platform=1&store=4&version=1.1.1351"},
        {"RegisterServlet", "userId=other&password=secret&name=Eve&language=English&platform=1&store=4&version=x.y"},
        {"NoSuchServlet", "userId=device-1"},
    };
    for (const auto& [servlet, body] : attempts) {
        // Goes through send(), as post() would encode the percent signs of "%ff%fe" again and lose
        // the bad bytes.
        const Reply reply = phone.send(servlet, body);
        EXPECT_GE(reply.status, 400) << servlet << " " << body.substr(0, 80);
    }
    // The body is a valid claim, so the refusal can only be due to the header.
    EXPECT_GE(
        phone.send("ADSuccessfullyServlet", "userId=device-1&stat=0&banknote=5", {{"Transfer-Encoding", "chunked"}})
            .status,
        400);
    EXPECT_GE(phone.post("BattleResultServlet", battle("device-1", 99999, 1, 1)).status, 400);
    EXPECT_EQ(phone.login("device-1").body, before);
    // The refused registration above must not have left a player behind.
    EXPECT_EQ(phone.login("other").stat(), "3");
}

TEST(AccountServer, RepeatedWrongPasswordsAreSlowed) {
    AccountServer server;
    Device phone(server);
    phone.registerAs("device-1", "Ada");
    std::vector<int> statuses;
    for (int attempt = 0; attempt < 7; ++attempt) statuses.push_back(phone.login("device-1", "guess").status);
    // A wrong password is itself answered with status 200. Only the first and last of the seven
    // attempts are checked, so the limit may set in anywhere from the second to the seventh.
    EXPECT_EQ(statuses.front(), 200);
    EXPECT_EQ(statuses.back(), 429);
}

TEST(AccountServer, AKillDuringPurchasesLosesNoConfirmedOneAndKeepsTheBalanceRight) {
    AccountServer server;
    Device phone(server);
    phone.registerAs("device-1", "Ada");
    constexpr int kStart = 1000000;
    // Ten claims of 100000, because a single larger one is refused.
    for (int claim = 0; claim < 10; ++claim) phone.claim("device-1", 0, kStart / 10);
    const accounts::Catalogue catalogue;
    // Must match the platform and store the phone registered with, or the prices summed below
    // would be those of another build.
    const accounts::Build build{accounts::Build::kMobile, 4};

    // Buys one weapon after another until the server dies.
    std::atomic<int> confirmedCount = 0;
    // A plain vector: the buyer alone writes it, and the test reads it only after join().
    std::vector<int> confirmed;
    std::thread buyer([&] {
        Device device(server);
        // Shares the phone's session; logging in here is not needed.
        device.cookie = phone.cookie;
        for (int weapon = 1; weapon < 100; ++weapon) {
            if (!catalogue.priceOf(accounts::ItemKind::Weapon, weapon, build)) continue;
            try {
                if (device.buyWeapon("device-1", weapon).stat() == "1") confirmed.push_back(weapon);
                // Counts answers of every kind, also refusals, so the wait below cannot hang on
                // purchases that fail.
                ++confirmedCount;
            } catch (const std::exception&) {
                return;
            }
        }
    });
    while (confirmedCount < 3) std::this_thread::yield();
    server.stop(SIGKILL);
    // Must come before the restart, or the buyer could go on buying from the new server while the
    // profile is checked.
    buyer.join();
    server.start();

    const Reply profile = phone.login("device-1");
    // Bars at both ends let every id be sought as "|1|", which does not match inside "|11|".
    const std::string owned = "|" + ids(profile.body["buyWeaponList"]) + "|";
    const auto owns = [&](int weapon) { return owned.find("|" + std::to_string(weapon) + "|") != std::string::npos; };
    for (const int weapon : confirmed) EXPECT_TRUE(owns(weapon)) << weapon;
    std::int64_t spent = 0;
    for (int weapon = 1; weapon < 100; ++weapon) {
        const auto price = catalogue.priceOf(accounts::ItemKind::Weapon, weapon, build);
        // Adds up what is owned, not what was confirmed: a purchase saved just before the kill may
        // never have been answered, but must still have been paid for. The four starter weapons
        // cost nothing.
        if (price && owns(weapon) && weapon != 11 && weapon != 6 && weapon != 9 && weapon != 8) spent += price->amount;
    }
    EXPECT_EQ(profile.body["banknote"].get<std::int64_t>(), kStart - spent);
}

/// Each time the server is killed at a seeded moment while a player buys and claims one thing after another, it comes
/// back with every change that it confirmed, with at most the one under way besides, and with a balance that adds up.
TEST(AccountServer, AKillAtAnyMomentKeepsWhatWasConfirmedAndBalancesThatAddUp) {
    AccountServer server;
    Device phone(server);
    phone.registerAs("device-1", "Ada");
    for (int claim = 0; claim < 10; ++claim) phone.claim("device-1", 0, 100'000);
    const accounts::Catalogue catalogue;
    const accounts::Build build{accounts::Build::kMobile, 4};
    std::vector<std::pair<int, int>> forSale;
    for (int weapon = 1; weapon < 100; ++weapon) {
        const auto price = catalogue.priceOf(accounts::ItemKind::Weapon, weapon, build);
        const bool isStarter = weapon == 11 || weapon == 6 || weapon == 9 || weapon == 8;
        // Only banknotes are compared below and the player has no gold, so weapons sold for gold
        // are left out, as are those owned from the start.
        if (price && price->currency == accounts::Currency::Banknote && !isStarter) {
            forSale.emplace_back(weapon, price->amount);
        }
    }
    // The fixed seed repeats the same delays on each run, though what the server is doing at that
    // moment can still differ.
    std::mt19937 random(1229);
    std::uniform_int_distribution<int> delay(0, 120);
    const auto owned = [](const Reply& profile) { return "|" + ids(profile.body["buyWeaponList"]) + "|"; };
    const auto owns = [](const std::string& list, int weapon) {
        return list.find("|" + std::to_string(weapon) + "|") != std::string::npos;
    };

    Reply before = phone.login("device-1");
    // Runs on over all rounds, so no weapon already bought is tried again. The player thread moves
    // it, and the main thread touches it only after join().
    std::size_t next = 0;
    for (int kill = 0; kill < 8 && next < forSale.size(); ++kill) {
        // One request after another, alternately a purchase and a claim of a few banknotes.
        std::atomic<int> answered = 0;
        std::int64_t confirmedChange = 0;
        std::vector<int> bought;
        std::optional<std::pair<int, int>> underWay;
        std::thread player([&] {
            Device device(server);
            device.cookie = phone.cookie;
            for (int step = 0; next < forSale.size(); ++step) {
                const bool buys = step % 2 == 0;
                // Steps 1, 3, 5 and 7 claim 2, 4, 6 and 1 banknotes: small sums that vary from one
                // claim to the next.
                const int claimed = 1 + step % 7;
                // Set before the request, so it survives if the answer never comes. The first
                // number is the weapon, or 0 for a claim; the second is the price or the claimed
                // amount.
                underWay = buys ? forSale[next] : std::pair(0, claimed);
                try {
                    if (buys && device.buyWeapon("device-1", forSale[next].first).stat() == "1") {
                        bought.push_back(forSale[next].first);
                        confirmedChange -= forSale[next].second;
                    }
                    if (!buys && device.claim("device-1", 0, claimed).stat() == "0") confirmedChange += claimed;
                } catch (const std::exception&) {
                    // Leaves underWay set and next unmoved, so the check below can tell which
                    // request went unanswered.
                    return;
                }
                if (buys) ++next;
                underWay.reset();
                ++answered;
            }
        });
        while (answered < 1) std::this_thread::yield();
        // The wait for a first answer has made sure that requests are flowing; the delay then
        // places the kill somewhere among them.
        std::this_thread::sleep_for(std::chrono::milliseconds(delay(random)));
        server.stop(SIGKILL);
        player.join();
        server.start();

        const Reply after = phone.login("device-1");
        const std::string list = owned(after);
        for (const int weapon : bought) EXPECT_TRUE(owns(list, weapon)) << "kill " << kill << ", weapon " << weapon;
        std::int64_t change = confirmedChange;
        // The unanswered purchase was saved after all: its price must be gone too, and next has to
        // pass it, or the following round would try to buy an owned weapon.
        if (underWay && underWay->first != 0 && owns(list, underWay->first)) {
            change -= underWay->second;
            ++next;
        }
        const std::int64_t balance =
            after.body["banknote"].get<std::int64_t>() - before.body["banknote"].get<std::int64_t>();
        // A claim leaves no trace but the balance, so both outcomes are right. After a confirmed
        // purchase for 6000, with a claim of 2 under way, the balance may have changed by -6000 or
        // by -5998, and by nothing else.
        const bool claimWentThrough = underWay && underWay->first == 0 && balance == change + underWay->second;
        EXPECT_TRUE(balance == change || claimWentThrough) << "kill " << kill << ": " << balance << " for " << change;
        // The next round is measured from here, so a mistake in one round is not counted again in
        // later ones.
        before = after;
    }
}

TEST(AccountServer, NoPasswordIsLoggedOrStoredInClear) {
    AccountServer server;
    Device phone(server);
    phone.registerAs("device-1", "Ada", true);
    phone.login("device-1", "a-wrong-password");
    phone.login("device-1");
    // A login with the right password but a bad platform and missing fields, as a rejected request
    // could easily be logged whole.
    phone.send("LoginServlet", std::string("userId=device-1&password=") + Device::kPassword + "&platform=x");
    // The files are searched once the server has ended, so that what it writes on stopping is
    // covered too.
    server.stop();
    EXPECT_FALSE(anyFileHolds(server.folder(), Device::kPassword));
    EXPECT_FALSE(anyFileHolds(server.folder(), "a-wrong-password"));
}

}  // namespace
}  // namespace qv
