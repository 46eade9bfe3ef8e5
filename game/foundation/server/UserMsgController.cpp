/*
 * Carries the player's requests to the account server and acts on the answers: logging in,
 * registering, binding a guest to an account, purchases, rewards, battle results and rankings. A
 * send method fills a form and gives it to post, which brings the body, or nothing, to the
 * matching handler; that reads it through replies and changes the player's data only when the
 * verdict allows it. The ways in share isAccountLogin, hasServerPlayer_, loginAttempt_ and the
 * pair regUserId_ and regPassword_. giveUpEntering closes an attempt that got no usable answer.
 */
#include "game/foundation/server/UserMsgController.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "game/battle/BattleMgr.h"
#include "game/battle/CustomizeMgr.h"
#include "game/battle/SceneController.h"
#include "game/battle/WeaponMgr.h"
#include "game/foundation/Main.h"
#include "game/foundation/data/DailyProgress.h"
#include "game/foundation/data/PlayerDataMgr.h"
#include "game/foundation/data/StoredLogin.h"
#include "game/foundation/message/MessagerMgr.h"
#include "game/foundation/server/HttpHelper.h"
#include "game/foundation/server/ServerReplies.h"
#include "game/foundation/ui/LoadingBox.h"
#include "game/foundation/ui/LocalizationText.h"
#include "game/foundation/ui/PopupInput.h"
#include "game/foundation/ui/PopupMsgBox.h"
#include "game/foundation/ui/PopupReward.h"
#include "game/foundation/util/DebugUtil.h"
#include "game/foundation/util/NumberUtil.h"
#include "game/menus/LoadingSceneView.h"
#include "game/menus/LoginView.h"
#include "game/menus/MainUI.h"
#include "game/menus/ShopMgr.h"

namespace qv {
namespace {

constexpr std::string_view kConnecting = "Connection";
constexpr std::string_view kBuying = "Buying";
// post takes an empty key to mean that no busy box is opened, and so none is closed when the reply
// comes.
constexpr std::string_view kNoBusyBox;

/// Seconds of real time.
constexpr float kLoginWatchdog = 10;
constexpr float kReturnAfterRejection = 8;
/// Registrations that one device may make.
constexpr int kMostRegistrations = 3;
constexpr const char* kRegistrationBusiness = "0";

/// What a login of an outdated game is told, in every language.
constexpr const char* kLoginTooOld = "版本号太低，请去应用商店更新最新版本";

constexpr int kDayRewardBanknotes = 2000;
constexpr int kDayRewardWithAd = 6000;

std::string text(int value) {
    return std::to_string(value);
}

std::string code(PlatformType platform) {
    return text(static_cast<int>(platform));
}

std::string code(StoreType store) {
    return text(static_cast<int>(store));
}

void closeBusyBox() {
    if (LoadingBox::instance) LoadingBox::instance->Close();
}

void openBusyBox(std::string_view key) {
    LoadingBox& box = LoadingBox::getInstance();
    box.Open();
    box.setTxtTips(LocalizationText::GetText(key));
}

void closeLoginView() {
    if (LoginView::instance) LoginView::instance->Close();
}

void showMainView() {
    if (MainUI::instance) MainUI::instance->showViewInfo();
}

void sendLoginResult(LoginResult result) {
    // Sent as an int because a receiver must ask for the exact type that was put in: get<int>() on
    // a kept LoginResult would throw.
    MessagerMgr::getInstance().sendMessage(nullptr, MsgType::LOGIN_RETURN_MSG, static_cast<int>(result));
}

/// The update message of a registration or binding, whose OK opens the store.
void askForUpdate(const std::string& msg) {
    PopupMsgBox::Show(
        "", msg, [] { Main::supportUS(); }, MessageBoxStyleType::OK);
}

/// Whether the player who made a request is still the one of this run.
bool isStill(const std::string& player) {
    const PlayerDataMgr& data = PlayerDataMgr::getInstance();
    // With no player data at all the answer is no. Callers put this test last, so that the drop is
    // logged only for a reply that they would otherwise have used.
    const bool same = data.playerDataVo && data.playerDataVo->userId == player;
    if (!same) log::info("a reply for a player who has gone is dropped");
    return same;
}

/// Takes over a profile that the server has sent, as the player of this run.
void takeProfile(const replies::Profile& profile) {
    PlayerDataMgr::getInstance().setUserInfo(profile.userId, profile.name, profile.lv, profile.exp, profile.banknote,
                                             profile.gold, profile.buyWeaponList, profile.buyCustomizeList);
}

}  // namespace

// The one instance lives until the program ends, which is why reply handlers and the login
// watchdog can hold a bare this.
UserMsgController& UserMsgController::getInstance() {
    static UserMsgController instance;
    return instance;
}

void UserMsgController::loginAsGuest() {
    isAccountLogin = false;
    regUserId_.reset();
    regPassword_.reset();
    sendLogin(PlayerDataMgr::getInstance().userId, Main::settings().guestPassword);
}

// The id and password are kept beside the request, because acceptLogin stores them on the device
// only once the server has accepted them.
void UserMsgController::loginWithAccount(const std::string& accountId, const std::string& accountPassword) {
    isAccountLogin = true;
    userId = accountId;
    password = accountPassword;
    sendLogin(accountId, accountPassword);
}

// hasServerPlayer_ is cleared as well: were it left true, a later guest login that fails would not
// go offline in giveUpEntering.
void UserMsgController::forgetAccount() {
    isAccountLogin = false;
    userId.reset();
    password.reset();
    regUserId_.reset();
    regPassword_.reset();
    hasServerPlayer_ = false;
}

// Requests

void UserMsgController::post(std::string_view servlet, Record form, std::string_view busyKey, Handler handler) {
    const bool busy = !busyKey.empty();
    if (busy) openBusyBox(busyKey);
    // The box closes before the handler runs, so that a request that the handler chains can open it again.
    Handler deliver = [busy, handler = std::move(handler)](const Reply& reply) {
        if (busy) closeBusyBox();
        handler(reply);
    };
    // Without Main there is no object to carry the request, so the handler gets nothing. It is
    // called from a timer and not from here, since sendLogin arms its watchdog after post returns;
    // a failure delivered inside the call would come before there is a new watchdog to cancel.
    if (!Main::instance) {
        after(
            0, Owner::forever(), [deliver] { deliver(std::nullopt); }, Clock::Real);
        return;
    }
    HttpHelper::getHttpHelper(Main::instance->object(), std::move(deliver))
        .requestHttpPost(Main::settings().accountsUrl + std::string(servlet), std::move(form));
}

UserMsgController::Handler UserMsgController::handler(void (UserMsgController::*method)(const Reply&)) {
    return [this, method](const Reply& reply) { (this->*method)(reply); };
}

void UserMsgController::sendLogin(const std::string& loginId, const std::string& loginPassword) {
    DebugUtil::log("请求登录消息 userid:" + loginId);
    // Each login takes a new number and its callbacks keep a copy. If login 3 is still unanswered
    // when login 4 starts, the reply to 3 finds loginAttempt_ at 4 and is dropped.
    const int attempt = ++loginAttempt_;
    post("LoginServlet",
         {{"userId", loginId},
          {"password", loginPassword},
          {"platform", code(Main::platform)},
          {"store", code(Main::store)},
          {"version", Main::version}},
         kConnecting, [this, attempt, loginId](const Reply& reply) {
             // A reply to a login that has been given up or replaced would change the player under the game's feet.
             if (attempt != loginAttempt_) {
                 log::info("a late reply to a login is dropped");
                 return;
             }
             onLogin(reply, loginId);
         });
    // On real time this fires after 10 seconds even if the game's time stands still. The attempt
    // number keeps a watchdog left from an earlier login from ending this one.
    loginWatchdog_ = after(
        kLoginWatchdog, Owner::forever(),
        [this, attempt] {
            if (attempt == loginAttempt_) onLoginWatchdog();
        },
        Clock::Real);
}

// Asks for a name and sends the registration from the box's callback. When the server refuses,
// onRegist calls this again with a tip, so the two take turns. The id and password are copied into
// the callback, since the strings passed in may be gone when the box is answered.
void UserMsgController::doRegist(const std::string& newId, const std::string& newPassword, const std::string& tips) {
    const std::string suggestion = PlayerDataMgr::getInstance().sdkInit ? PlayerDataMgr::getInstance().userName : "";
    PopupInput::Show(LocalizationText::GetText("Tips"), LocalizationText::GetText("InputPlayerName"), tips, suggestion,
                     [this, newId, newPassword](const std::string& name) { sendRegist(newId, newPassword, name); });
}

void UserMsgController::sendRegist(const std::string& newId, const std::string& newPassword, const std::string& name) {
    if (Device::settings().getInt(kRegistrationsKey).value_or(0) > kMostRegistrations) {
        DebugUtil::log("注册受限");
        // Nothing is said, but nobody is left without a player: a guest plays offline, an account goes back to the
        // login view.
        giveUpEntering(kRegistrationCapped);
        return;
    }
    DebugUtil::log("请求注册消息 userid:" + newId + " name:" + name);
    Record form{{"userId", newId},
                {"password", newPassword},
                {"name", name},
                {"language", std::string(nameOf(Device::systemLanguage()))},
                {"platform", code(Main::platform)},
                {"store", code(Main::store)},
                {"business", kRegistrationBusiness},
                {"version", Main::version}};
    if (regUserId_) form.add("regUserId", *regUserId_);
    // A registration uses up the day's reward on the server: if its answer never comes, because the game is closed or
    // the line fails, the reward waits for the new account's first login.
    Device::settings().set(kDayRewardDueKey, newId);
    post("RegisterServlet", std::move(form), kConnecting, handler(&UserMsgController::onRegist));
}

// Begins the registration of an account: first whether the new id is free, then whether the guest
// has a player on the server, then a binding or a new registration. The pair is kept in members
// because the handlers of those later replies read it.
void UserMsgController::sendCheckUser(const std::string& newId, const std::string& newPassword) {
    DebugUtil::log("请求检查用户消息");
    regUserId_ = newId;
    regPassword_ = newPassword;
    post("CheckUserServlet", {{"userId", newId}}, kConnecting, handler(&UserMsgController::onCheckUser));
}

// The servlet is that of sendCheckUser, but the question is about the guest's own id. Here an
// existing user is one that can be bound; there it means that the new id is taken.
void UserMsgController::sendCheckBindingUser() {
    DebugUtil::log("请求检查绑定用户消息");
    post("CheckUserServlet", {{"userId", PlayerDataMgr::getInstance().userId}}, kConnecting,
         handler(&UserMsgController::onCheckBindingUser));
}

// The password stands between the two ids, and all three are strings, so a call with them swapped
// would still compile. The first id is the guest's, the last the account's.
void UserMsgController::sendBindingUser(const std::string& guestId, const std::string& newPassword,
                                        const std::string& newId) {
    DebugUtil::log("请求绑定用户消息 userid:" + guestId + " regUserId:" + newId);
    post("BindingUserServlet",
         {{"userId", guestId},
          {"password", newPassword},
          {"platform", code(Main::platform)},
          {"store", code(Main::store)},
          {"version", Main::version},
          {"regUserId", newId}},
         kConnecting, handler(&UserMsgController::onBindingUser));
}

// The buyer is copied as the request leaves, because another player may be logged in when the
// reply comes. The weapon's id goes along so that the reply can be matched to what was asked.
void UserMsgController::sendBuyWeapon(int weaponId, int buyType, int price) {
    DebugUtil::log("请求购买武器消息 weaponId:" + text(weaponId));
    post("BuyWeaponServlet",
         {{"userId", PlayerDataMgr::player().userId},
          {"id", text(weaponId)},
          {"type", text(buyType)},
          {"value", text(price)}},
         kBuying, [this, buyer = PlayerDataMgr::player().userId, weaponId](const Reply& reply) {
             onBuyWeapon(reply, buyer, weaponId);
         });
}

void UserMsgController::sendBuyCustomize(int itemId, int buyType, int price) {
    DebugUtil::log("请求购买物品消息 itemId:" + text(itemId));
    post("BuyCustomizeServlet",
         {{"userId", PlayerDataMgr::player().userId},
          {"id", text(itemId)},
          {"type", text(buyType)},
          {"value", text(price)}},
         kBuying, [this, buyer = PlayerDataMgr::player().userId, itemId](const Reply& reply) {
             onBuyCustomize(reply, buyer, itemId);
         });
}

void UserMsgController::sendADSuccessfully(int stat, int banknote, std::function<void(bool credited)> done) {
    // A claim of 0 or less sends nothing and does not call done. Otherwise done, which may be
    // empty, hears true only when the amount was added to the claimant's balance.
    if (banknote <= 0) return;
    DebugUtil::log("请求广告播放完毕消息");
    post("ADSuccessfullyServlet",
         {{"userId", PlayerDataMgr::player().userId}, {"stat", text(stat)}, {"banknote", text(banknote)}}, kNoBusyBox,
         [this, done = std::move(done), claimant = PlayerDataMgr::player().userId, stat, banknote](const Reply& reply) {
             const bool credited = onADSuccessfully(reply, claimant, stat, banknote);
             if (done) done(credited);
         });
}

// The two amounts go to the server as the offer and to the callback as limits, against which
// onCurrencyExchange holds the reply.
void UserMsgController::sendCurrencyExchange(int stat, int gold, int banknote) {
    DebugUtil::log("请求货币兑换消息");
    post("CurrencyExchangeServlet",
         {{"userId", PlayerDataMgr::player().userId},
          {"stat", text(stat)},
          {"gold", text(gold)},
          {"banknote", text(banknote)}},
         kBuying, [this, buyer = PlayerDataMgr::player().userId, gold, banknote](const Reply& reply) {
             onCurrencyExchange(reply, buyer, gold, banknote);
         });
}

void UserMsgController::sendBattleResult(int gameMode, int kills, int deaths, int wins, int matches, int killInARow,
                                         int knifeKill, int explosiveKill, int headShots, int shots, int hits,
                                         int reloadCount, int throwerCount, float averageTime) {
    DebugUtil::log(fmt::format("请求战斗结算:gameMode:{} wins:{} kills:{}", gameMode, wins, kills));
    // Noted as the result is sent: the reply may come when the player has left this battle or is
    // in the next one, which it must not end.
    const Owner battle = SceneController::instance;
    post("BattleResultServlet",
         {{"userId", PlayerDataMgr::player().userId},
          {"gameMode", text(gameMode)},
          {"kills", text(kills)},
          {"deaths", text(deaths)},
          {"wins", text(wins)},
          {"matches", text(matches)},
          {"killInARow", text(killInARow)},
          {"knifeKill", text(knifeKill)},
          {"explosiveKill", text(explosiveKill)},
          {"headShots", text(headShots)},
          {"shots", text(shots)},
          {"hits", text(hits)},
          {"reloadCount", text(reloadCount)},
          {"throwerCount", text(throwerCount)},
          {"averageTime", NumberUtil::toText(averageTime)}},
         kNoBusyBox, [this, battle, player = PlayerDataMgr::player().userId](const Reply& reply) {
             onBattleResult(reply, battle, player);
         });
    // The day's progress counts the battle at once, whatever the server will answer, and as won
    // only when wins is exactly 1.
    DailyProgress::addBattle(wins == 1, kills);
}

void UserMsgController::sendRankingList(PlatformType platform, StoreType store, const std::string& type) {
    DebugUtil::log(fmt::format("请求排行榜玩家列表消息 platform:{}", nameOf(platform)));
    post("RankingListServlet", {{"platform", code(platform)}, {"store", code(store)}, {"type", type}}, kNoBusyBox,
         handler(&UserMsgController::onRankingList));
}

void UserMsgController::sendCheckUserState(int shots, int reloadCount, int throwerCount, float averageTime) {
    DebugUtil::log("请求检查用户状态");
    const Owner battle = SceneController::instance;
    post("CheckUserStateServlet",
         {{"userId", PlayerDataMgr::getInstance().userId},
          {"shots", text(shots)},
          {"reloadCount", text(reloadCount)},
          {"throwerCount", text(throwerCount)},
          {"averageTime", NumberUtil::toText(averageTime)}},
         kNoBusyBox, [this, battle](const Reply& reply) { onCheckUserState(reply, battle); });
}

// Replies to the ways in

void UserMsgController::onLoginWatchdog() {
    // isLogin is set by any readable answer to a login, even a refusal. A watchdog that fires
    // while a new guest is still typing a name therefore does nothing.
    if (isLogin) return;
    giveUpEntering(kLoginUnanswered);
}

/// A guest whom the server has not let in goes offline; an account is sent back to the login view.
void UserMsgController::giveUpEntering(LoginResult result) {
    // Makes the reply and the watchdog still under way stale: when attempt 3 is given up the
    // number becomes 4, and both fail their comparison.
    ++loginAttempt_;
    loginWatchdog_.cancel();
    closeBusyBox();
    if (isAccountLogin) {
        sendLoginResult(result);
    } else if (!hasServerPlayer_) {
        PlayerDataMgr::getInstance().setOfflineModeInfo();
    }
}

/// The box comes last, so that it lies over the login view or the offline menu that giving up has opened.
void UserMsgController::refuseOutdated(const std::string& msg) {
    giveUpEntering(kLoginOutdated);
    askForUpdate(msg);
}

/// A profile of another account than the one logging in is no answer to the login.
void UserMsgController::onLogin(const Reply& reply, const std::string& loginId) {
    const std::optional<replies::Login> login = replies::read<replies::Login>("onLogin", reply);
    if (login && login->isAccepted() && login->userId != loginId) log::warning("onLogin: the profile is another's");
    // No reply and another account's profile are treated alike. Only an accepted reply is held to
    // the id, since a refused one is built without reading userId and leaves it empty.
    if (!login || (login->isAccepted() && login->userId != loginId)) {
        giveUpEntering(kLoginUnanswered);
        return;
    }
    isLogin = true;
    if (login->isAccepted()) {
        DebugUtil::log("登录成功 userid:" + login->userId);
        acceptLogin(*login);
    } else if (login->isUnknownUser()) {
        DebugUtil::log("登录失败，userId不存在");
        // An unknown account id is only reported. An unknown guest id leads to a registration
        // under that same id, which is how a guest first gets a player on the server.
        if (isAccountLogin) {
            sendLoginResult(kLoginRefused);
        } else {
            doRegist(PlayerDataMgr::getInstance().userId, Main::settings().guestPassword, "");
        }
    } else if (login->isWrongPassword()) {
        DebugUtil::log("登录失败，密码错误");
        // A guest cannot type another password: one who has no player yet plays offline.
        if (isAccountLogin) {
            sendLoginResult(kLoginRefused);
        } else {
            giveUpEntering(kLoginRefused);
        }
    } else if (login->isVersionTooOld()) {
        DebugUtil::log("登录失败，版本号太低");
        refuseOutdated(kLoginTooOld);
    } else {
        // No server of ours says this; the player is not left without a way in.
        log::warning("onLogin: the verdict {} is unknown", login->stat);
        giveUpEntering(kLoginUnanswered);
    }
}

void UserMsgController::acceptLogin(const replies::Login& login) {
    PlayerDataMgr& data = PlayerDataMgr::getInstance();
    takeProfile(login);
    hasServerPlayer_ = true;
    // Spreads the 11 statistics into 11 arguments. All are int, so an order that differs from the
    // parameters of setMPBattleData would still compile.
    std::apply([&](auto... figures) { data.setMPBattleData(figures...); }, login.statistics);
    data.loadPlayerData();
    showMainView();
    closeLoginView();
    // From here to the end of the method the settings are written as one batch, so that the
    // account, the kind of login and a reward that is due are stored together.
    const SettingsStore::Batch stored(Device::settings());
    if (userId && password) StoredLogin::setAccount(*userId, *password);
    StoredLogin::setKind(isAccountLogin ? LoginKind::Account : LoginKind::Guest);
    if (login.dayLoginReward) {
        showDayLoginReward(login.userId);
        DailyProgress::startNewDay();
        // The main screen marked the task button by yesterday's counts as it was filled.
        MessagerMgr::getInstance().sendMessage(this, MsgType::CHECK_TASK_STATE);
    } else if (Device::settings().getText(kDayRewardDueKey) == login.userId) {
        // A reward is still due from an earlier login or registration of this account. The server
        // has not begun a new day, so the daily counts stay. With no id stored the comparison is
        // false.
        showDayLoginReward(login.userId);
    }
}

/// The server counts the day as rewarded when it grants the reward, but credits it only when the box is confirmed:
/// a reward that a closed game never confirmed is offered again at the account's next login.
void UserMsgController::showDayLoginReward(const std::string& accountId) {
    Device::settings().set(kDayRewardDueKey, accountId);
    const auto claim = [this, accountId](int banknotes) {
        sendADSuccessfully(kBanknoteReward, banknotes, [accountId](bool credited) {
            // The note goes only after a credit, and only while it still names this account: if
            // B's reward has been noted since A claimed, A's late reply leaves B's note in place.
            if (credited && Device::settings().getText(kDayRewardDueKey) == accountId) {
                Device::settings().erase(kDayRewardDueKey);
            }
        });
    };
    PopupReward::Show(
        LocalizationText::GetText("DayLoginReward"), 0, kDayRewardBanknotes, 0, [claim] { claim(kDayRewardBanknotes); },
        {},
        [claim] {
            ShopMgr::getInstance().playRewardedAd(false, false, false, AdType::OrrinAds);
            claim(kDayRewardWithAd);
        });
}

void UserMsgController::onRegist(const Reply& reply) {
    const std::optional<replies::Profile> profile = replies::read<replies::Profile>("onRegist", reply);
    // No readable answer does not mean that no account was made. The note under kDayRewardDueKey
    // is therefore left as sendRegist wrote it, unlike after a refusal.
    if (!profile) {
        giveUpEntering(kLoginUnanswered);
        return;
    }
    if (profile->isAccepted()) {
        DebugUtil::log("注册成功 userid:" + profile->userId);
        takeProfile(*profile);
        hasServerPlayer_ = true;
        PlayerDataMgr::getInstance().loadPlayerData();
        showMainView();
        const SettingsStore::Batch stored(Device::settings());
        showDayLoginReward(profile->userId);
        // Stored only after acceptance, so a refused registration does not replace the login that
        // the device remembers. Without the pair, as for a guest, only the kind is stored.
        if (regUserId_ && regPassword_) StoredLogin::setAccount(*regUserId_, *regPassword_);
        StoredLogin::setKind(isAccountLogin ? LoginKind::Account : LoginKind::Guest);
        Device::settings().set(kRegistrationsKey, Device::settings().getInt(kRegistrationsKey).value_or(0) + 1);
    } else if (profile->isVersionTooOld()) {
        DebugUtil::log("注册失败，版本号太低");
        forgetRefusedRegistration();
        refuseOutdated(LocalizationText::GetText("RegistTips"));
    } else {
        DebugUtil::log("注册失败");
        // The next sendRegist writes the note anew, so taking it back before the name is asked
        // again loses nothing.
        forgetRefusedRegistration();
        const std::string tips = LocalizationText::GetText("NameAlreadyExists");
        if (isAccountLogin && regUserId_ && regPassword_) {
            doRegist(*regUserId_, *regPassword_, tips);
        } else {
            doRegist(PlayerDataMgr::getInstance().userId, Main::settings().guestPassword, tips);
        }
    }
}

/// A refused registration made no account, so no reward is waiting for it.
void UserMsgController::forgetRefusedRegistration() {
    const std::optional<std::string> due = Device::settings().getText(kDayRewardDueKey);
    const std::string& guestId = PlayerDataMgr::getInstance().userId;
    // Erased only when it names one of the two ids that a registration is sent under, so another
    // account's reward stays due. An empty regUserId_ equals no string, which leaves just the
    // guest's id to compare.
    if (due && (*due == guestId || *due == regUserId_)) Device::settings().erase(kDayRewardDueKey);
}

void UserMsgController::onCheckUser(const Reply& reply) {
    const std::optional<replies::Verdict> verdict = replies::read<replies::Verdict>("onCheckUser", reply);
    if (!verdict) {
        giveUpEntering(kLoginUnanswered);
        return;
    }
    // Accepted means here that the id exists, which is bad news for a registration: kUserIdTaken
    // is sent and the chain ends.
    if (verdict->isAccepted()) {
        DebugUtil::log("响应检查用户存在 stat:" + verdict->stat);
        sendLoginResult(kUserIdTaken);
        return;
    }
    DebugUtil::log("响应检查用户不存在 stat:" + verdict->stat);
    closeLoginView();
    // loginAsGuest or forgetAccount may have cleared the pair while the question was under way;
    // without it there is nothing to bind or register.
    if (regUserId_ && regPassword_) {
        sendCheckBindingUser();
    } else {
        DebugUtil::log("onCheckUser() 注册账号或密码为空");
    }
}

void UserMsgController::onCheckBindingUser(const Reply& reply) {
    const std::optional<replies::Verdict> verdict = replies::read<replies::Verdict>("onCheckBindingUser", reply);
    if (!verdict || !regUserId_ || !regPassword_) {
        giveUpEntering(kLoginUnanswered);
        return;
    }
    closeLoginView();
    // A guest who exists on the server is bound to the new account. Otherwise the account is
    // registered afresh, beginning with the question for a name.
    if (verdict->isAccepted()) {
        DebugUtil::log("响应检查绑定用户存在 stat:" + verdict->stat);
        sendBindingUser(PlayerDataMgr::getInstance().userId, *regPassword_, *regUserId_);
    } else {
        DebugUtil::log("响应检查绑定用户不存在 stat:" + verdict->stat);
        doRegist(*regUserId_, *regPassword_, "");
    }
}

void UserMsgController::onBindingUser(const Reply& reply) {
    const std::optional<replies::Profile> profile = replies::read<replies::Profile>("onBindingUser", reply);
    if (!profile) {
        giveUpEntering(kLoginUnanswered);
        return;
    }
    if (profile->isAccepted()) {
        DebugUtil::log("绑定用户成功 userid:" + profile->userId);
        takeProfile(*profile);
        hasServerPlayer_ = true;
        PlayerDataMgr::getInstance().loadPlayerData();
        showMainView();
    } else if (profile->isVersionTooOld()) {
        DebugUtil::log("绑定用户失败，版本号太低");
        refuseOutdated(LocalizationText::GetText("RegistTips"));
    } else {
        DebugUtil::log("绑定用户失败");
        // Unlike a refused registration this is not tried again: a binding asks the player for no
        // name that could be changed.
        giveUpEntering(kLoginUnanswered);
    }
}

// Replies about money and play

void UserMsgController::onBuyWeapon(const Reply& reply, const std::string& buyer, int weaponId) {
    const std::optional<replies::Purchase> purchase = replies::read<replies::Purchase>("onBuyWeapon", reply);
    // The reply must be whole, accepted, about the weapon asked for and for the player still here.
    // If weapon 7 was asked for and the reply says 12, nothing changes.
    if (!purchase || !purchase->isAccepted() || purchase->id != weaponId || !isStill(buyer)) return;
    DebugUtil::log("响应购买武器");
    if (const WeaponPo* weapon = WeaponMgr::getInstance().getWeaponById(purchase->id)) WeaponMgr::buyWeapon(*weapon);
}

void UserMsgController::onBuyCustomize(const Reply& reply, const std::string& buyer, int itemId) {
    const std::optional<replies::Purchase> purchase = replies::read<replies::Purchase>("onBuyItem", reply);
    if (!purchase || !purchase->isAccepted() || purchase->id != itemId || !isStill(buyer)) return;
    DebugUtil::log("响应购买物品");
    if (const CustomizePo* item = CustomizeMgr::getInstance().getCustomizeById(purchase->id)) {
        CustomizeMgr::buyCustomize(item);
    }
}

/// The server credits at most what was claimed, and in the currency claimed.
bool UserMsgController::onADSuccessfully(const Reply& reply, const std::string& claimant, int stat, int most) {
    const std::optional<replies::Credit> credit = replies::read<replies::Credit>("onADSuccessfully", reply);
    // The claim is the ceiling: for 2000 banknotes a reply of 1500 credits 1500, while 0 or 2001
    // is refused whole. stat must match too, as it decides between gold and banknotes.
    if (!credit || credit->amount <= 0 || credit->amount > most || credit->stat != text(stat) || !isStill(claimant)) {
        return false;
    }
    if (credit->isGold()) {
        DebugUtil::log("响应广告播放完毕");
        PlayerDataMgr::getInstance().setGold(credit->amount, true);
    } else {
        PlayerDataMgr::getInstance().setBanknote(credit->amount, true);
    }
    return true;
}

/// The server takes at most the gold offered, and gives at most the banknotes asked for.
void UserMsgController::onCurrencyExchange(const Reply& reply, const std::string& buyer, int gold, int banknote) {
    const std::optional<replies::Exchange> exchange = replies::read<replies::Exchange>("onCurrencyExchange", reply);
    // For an offer of 10 gold against 500 banknotes, a reply of 10 and 400 is carried out, while
    // 11 and 500 leaves both balances untouched. Negative amounts do not get this far, since
    // Exchange refuses them as it is read.
    if (!exchange || !exchange->isAccepted() || exchange->gold > gold || exchange->banknote > banknote ||
        !isStill(buyer)) {
        return;
    }
    DebugUtil::log("响应货币兑换");
    PlayerDataMgr& data = PlayerDataMgr::getInstance();
    // The reply gives the gold spent as a positive number, so 10 becomes a change of -10.
    if (exchange->gold > 0) data.setGold(-exchange->gold, false);
    if (exchange->banknote > 0) data.setBanknote(exchange->banknote, false);
}

/// A rejected result ends the battle that sent it, on real time, since the game may stand still.
void UserMsgController::onBattleResult(const Reply& reply, const Owner& battle, const std::string& player) {
    const std::optional<replies::BattleResult> result = replies::read<replies::BattleResult>("onBattleResult", reply);
    if (!result) return;
    if (result->isRejected()) {
        // Nothing but the return closes the box, and a battle that is over has nothing to return from.
        if (!battle.alive()) return;
        BattleMgr::ShowTipInfo();
        // The timer belongs to the battle that was rejected, so it is not meant to outlast it. The
        // time scale goes back to 1 before the return, or the main menu would inherit a game that
        // stands still.
        after(
            kReturnAfterRejection, battle,
            [] {
                Time::setScale(1);
                if (SceneController::instance) SceneController::instance->backMainMenu();
            },
            Clock::Real);
    } else if (result->isAccepted() && isStill(player)) {
        PlayerDataMgr& data = PlayerDataMgr::getInstance();
        // The earnings need only the same player; unlike the rejection above, they do not need the
        // battle to be still running.
        data.setBanknote(result->banknote, true);
        data.addExp(result->exp);
    }
}

void UserMsgController::onRankingList(const Reply& reply) {
    std::optional<std::vector<RankingVo>> ranking = replies::readRanking("onRankingList", reply);
    if (!ranking) return;
    DebugUtil::log("响应排行榜玩家列表消息");
    // Stored before the message goes out, because delivery happens inside sendMessage and a
    // receiver may read the list at once. A reply that fails leaves the old list in place and
    // sends nothing.
    PlayerDataMgr::getInstance().rankingList = std::move(ranking);
    MessagerMgr::getInstance().sendMessage(this, MsgType::SHOW_RANKING_LIST);
}

void UserMsgController::onCheckUserState(const Reply& reply, const Owner& battle) {
    const std::optional<replies::Verdict> verdict = replies::read<replies::Verdict>("onCheckUserState", reply);
    // The loading view opens only on an accepted verdict and while the battle that asked is still
    // there; a refusal or an empty reply changes nothing.
    if (verdict && verdict->isAccepted() && battle.alive()) LoadingSceneView::getInstance().Open();
}

}  // namespace qv
