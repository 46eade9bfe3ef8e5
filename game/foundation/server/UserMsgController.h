#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Timer.h"
#include "engine/data/Record.h"
#include "game/foundation/BuildSettings.h"

namespace qv {

namespace replies {
struct Login;
}

/// Why the login view is called back; the argument of `MsgType::LOGIN_RETURN_MSG`. An outdated game is sent back
/// with a clear line, under the box that asks for the update; so is a registration that the device may no longer make,
/// of which the player is told nothing.
enum LoginResult {
    kLoginUnanswered = -1,
    kLoginOutdated = 1,
    kRegistrationCapped = kLoginOutdated,
    kLoginRefused = 2,
    kUserIdTaken = 3
};

/// The game's client of the account server. Each `send` has its `on`, which reads the whole reply before it applies
/// any of it. The busy box that a request opens is closed whatever the outcome, and a way in that fails leaves a guest
/// offline and an account at the login view.
class UserMsgController {
public:
    /// The values of `stat` in `sendADSuccessfully`.
    enum RewardKind { kBanknoteReward = 0, kAdGoldReward = 1, kTaskGoldReward = 2 };

    static UserMsgController& getInstance();

    /// Some login of this run has been answered.
    static inline bool isLogin = false;
    /// The login or registration is for an account that the player typed, not for the device's guest account.
    static inline bool isAccountLogin = false;
    /// The account of that login.
    static inline std::optional<std::string> userId;
    static inline std::optional<std::string> password;

    void loginAsGuest();
    void loginWithAccount(const std::string& accountId, const std::string& accountPassword);
    /// Forgets the account that was typed or was being registered.
    void forgetAccount();

    void sendLogin(const std::string& loginId, const std::string& loginPassword);
    /// Asks for the player's name, then registers.
    void doRegist(const std::string& newId, const std::string& newPassword, const std::string& tips);
    void sendRegist(const std::string& newId, const std::string& newPassword, const std::string& name);
    void sendCheckUser(const std::string& newId, const std::string& newPassword);
    void sendCheckBindingUser();
    void sendBindingUser(const std::string& guestId, const std::string& newPassword, const std::string& newId);

    void sendBuyWeapon(int weaponId, int buyType, int price);
    void sendBuyCustomize(int itemId, int buyType, int price);
    /// Claims `banknote` of the currency that `stat` names. `done` hears whether the server credited it.
    void sendADSuccessfully(int stat, int banknote, std::function<void(bool credited)> done = {});
    void sendCurrencyExchange(int stat, int gold, int banknote);

    void sendBattleResult(int gameMode, int kills, int deaths, int wins, int matches, int killInARow, int knifeKill,
                          int explosiveKill, int headShots, int shots, int hits, int reloadCount, int throwerCount,
                          float averageTime);
    void sendRankingList(PlatformType platform, StoreType store, const std::string& type);
    void sendCheckUserState(int shots, int reloadCount, int throwerCount, float averageTime);

private:
    /// Hands the reply handlers replies that no server of ours would give.
    friend struct ReplyFeed;

    using Reply = std::optional<std::string>;
    using Handler = std::function<void(const Reply&)>;

    static constexpr const char* kRegistrationsKey = "RegistCount";
    /// The account whose daily reward has been offered but not yet credited by the server.
    static constexpr const char* kDayRewardDueKey = "DayLoginRewardDue";

    /// `busyKey` is the text key of the busy box, or empty for a request without one.
    void post(std::string_view servlet, Record form, std::string_view busyKey, Handler handler);
    Handler handler(void (UserMsgController::*method)(const Reply&));
    void onLoginWatchdog();
    void acceptLogin(const replies::Login& login);
    void giveUpEntering(LoginResult result);
    void refuseOutdated(const std::string& msg);
    void showDayLoginReward(const std::string& accountId);
    void forgetRefusedRegistration();

    void onLogin(const Reply& reply, const std::string& loginId);
    void onRegist(const Reply& reply);
    void onCheckUser(const Reply& reply);
    void onCheckBindingUser(const Reply& reply);
    void onBindingUser(const Reply& reply);
    /// The money replies take effect only for the player who asked, and for what was asked.
    void onBuyWeapon(const Reply& reply, const std::string& buyer, int weaponId);
    void onBuyCustomize(const Reply& reply, const std::string& buyer, int itemId);
    bool onADSuccessfully(const Reply& reply, const std::string& claimant, int stat, int most);
    void onCurrencyExchange(const Reply& reply, const std::string& buyer, int gold, int banknote);
    void onBattleResult(const Reply& reply, const Owner& battle, const std::string& player);
    void onRankingList(const Reply& reply);
    void onCheckUserState(const Reply& reply, const Owner& battle);

    std::optional<std::string> regUserId_;
    std::optional<std::string> regPassword_;
    Timer loginWatchdog_;
    /// Counts the logins, so that a reply to one that has been given up or replaced is known.
    int loginAttempt_ = 0;
    /// The player record came from the server, and no logout has replaced it since.
    bool hasServerPlayer_ = false;
};

}  // namespace qv
