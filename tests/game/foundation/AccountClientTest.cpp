/*
 * Plays the game's account client against a running account server, from login and registration
 * through purchases to the fallback to offline play. Requests are answered over a real connection,
 * so the cases step the engine in real time until an expected change shows. Closing and reopening
 * the game is imitated by dropping what the managers hold in memory and reading the device's
 * folder again; whatever is still there after the next login came from the server or from that
 * folder. Client state sits in singletons and statics, which the fixture clears before each case.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <thread>

#include "engine/device/Device.h"
#include "game/foundation/Main.h"
#include "game/foundation/config/BasisXmlMgr.h"
#include "game/foundation/data/DailyProgress.h"
#include "game/foundation/data/PlayerDataMgr.h"
#include "game/foundation/data/StoredLogin.h"
#include "game/foundation/message/MessagerMgr.h"
#include "game/foundation/server/UserMsgController.h"
#include "game/foundation/ui/LoadingBox.h"
#include "game/foundation/ui/PopupInput.h"
#include "game/foundation/ui/PopupReward.h"
#include "tests/support/AccountServer.h"
#include "tests/support/EngineTest.h"

namespace qv {
namespace {

constexpr const char* kGuestPassword = "482917";
// The binding case searches logs and files for this text, so it has to be one that would not turn
// up there by chance.
constexpr const char* kAccountPassword = "pw-account-7731";

/// Hears what the login view would be told.
struct LoginMessages : Tracked {
    LoginMessages() {
        MessagerMgr::getInstance().addMessageLister(this, MsgType::LOGIN_RETURN_MSG, {this, &LoginMessages::hear});
    }
    void hear(MsgSender, const MsgArgs* args) { codes.push_back(args->get<int>()); }
    // Codes are kept in order of arrival, so a test can wait for the second one by the size of the
    // list.
    std::vector<int> codes;
};

/// The game's own client, on an engine that keeps pace with the wall clock, against the account server program.
class AccountClient : public EngineTest {
protected:
    AccountClient() {
        Device::openDataFolder(device.path());
        // The server and the device folder are members, so both are ready before this body uses
        // them.
        trust(server.certificate());
        SceneObject& host = SceneObject::create("Main");
        host.add<Main>();
        host.keepAcrossScenes();
        BasisXmlMgr::getInstance().loadTipLoadingData();
        // A guest is known by its device, so both ids start out equal.
        data().userId = data().deviceId = "device-A";
        // The managers live for the whole program, so each case starts as a fresh run would.
        forgetTheRun();
        data().offlineMode = false;
        data().rankingList.reset();
        client().forgetAccount();
    }

    static PlayerDataMgr& data() { return PlayerDataMgr::getInstance(); }
    static UserMsgController& client() { return UserMsgController::getInstance(); }
    static PlayerDataVo& player() { return PlayerDataMgr::player(); }

    // The address is always that of the fixture's own server, whichever certificate is passed.
    // Passing another server's certificate therefore produces a mismatch. After a restart the
    // cases call this again, which reads the address afresh.
    void trust(const std::filesystem::path& certificate) {
        BuildSettings settings;
        settings.accountsUrl = server.url();
        settings.certificate = certificate;
        settings.guestPassword = kGuestPassword;
        Main::configure(settings);
    }

    /// Frames of 1/60 s that take about as long, so that the server's answers arrive as they would in play.
    bool waitFor(const std::function<bool()>& condition, float seconds = 8) {
        // The default 8 seconds make 480 frames. Each sleeps 12 ms of its 16.7, which leaves the
        // rest for the step's own work.
        for (int frame = 0; frame < seconds * 60 && !condition(); ++frame) {
            step();
            std::this_thread::sleep_for(std::chrono::milliseconds(12));
        }
        // The condition is asked once more, so a change made by the very last frame still counts.
        return condition();
    }

    /// Until no request holds the busy box, and a little longer for those without one.
    void settle() {
        // The condition never holds, so this simply runs about 18 frames, in which a request just
        // sent can raise the busy box or finish without one.
        waitFor([] { return false; }, 0.3f);
        ASSERT_TRUE(waitFor([] { return !LoadingBox::isShow; }));
    }

    /// Lets a guest login register the guest account under that name.
    void enterAsNewGuest(const std::string& name) {
        client().loginAsGuest();
        ASSERT_TRUE(waitFor([] { return static_cast<bool>(PopupInput::popupInputView); })) << "no name was asked for";
        PopupInput::OkOnClick(name);
        // The player data appears only once the login is through, which makes it the signal to
        // wait for here and after each later login.
        ASSERT_TRUE(waitFor([] { return data().playerDataVo != nullptr; }));
        settle();
    }

    /// What a second run of the game would have forgotten; the device's storage is read again.
    void forgetTheRun() {
        Device::openDataFolder(device.path());
        // Without this reset, the next wait for player data would succeed at once on the old data.
        data().playerDataVo.reset();
        data().rewardList = {};
        UserMsgController::isLogin = false;
        // The box is hidden without a click on OK, so a reward still on offer stays unconfirmed.
        PopupReward::Hide();
    }

    AccountServer server;
    ScratchFolder device;
};

TEST_F(AccountClient, AGuestRegistersComesBackAfterBothRestartAndSpendsWhatItEarns) {
    enterAsNewGuest("Ada");
    EXPECT_EQ(player().name, "Ada");
    EXPECT_EQ(player().buyWeaponList, (std::vector<int>{11, 6, 9, 8}));
    EXPECT_EQ(StoredLogin::kind(), LoginKind::Guest);
    // For a guest only the kind of login is stored; there is no user id to go with it.
    EXPECT_FALSE(StoredLogin::userId());
    ASSERT_TRUE(PopupReward::popupRewardView) << "a registration brings the day's reward";
    PopupReward::OkOnClick();
    // The 2000 banknotes are credited after the click, not when the box appears.
    ASSERT_TRUE(waitFor([] { return player().banknote == 2000; }));

    server.restart();
    trust(server.certificate());
    forgetTheRun();
    client().loginAsGuest();
    ASSERT_TRUE(waitFor([] { return data().playerDataVo != nullptr; }));
    settle();
    EXPECT_EQ(player().name, "Ada");
    // The local player data was dropped, so this balance can only have come back from the
    // restarted server.
    EXPECT_EQ(player().banknote, 2000);
    EXPECT_FALSE(PopupInput::popupInputView);

    client().sendADSuccessfully(UserMsgController::kBanknoteReward, 10000);
    ASSERT_TRUE(waitFor([] { return player().banknote == 12000; }));
    client().sendBuyWeapon(32, 2, 1);
    // A refusal changes nothing that could be waited for, so the test lets all requests finish and
    // then looks.
    settle();
    EXPECT_FALSE(player().ownsWeapon(32)) << "32000 banknotes are due, whatever the client offers";
    EXPECT_EQ(player().banknote, 12000);
    client().sendBuyWeapon(12, 2, 1);
    ASSERT_TRUE(waitFor([] { return player().ownsWeapon(12); }));
    settle();
    // Weapon 12 cost 6000 of the 12000 banknotes.
    EXPECT_EQ(player().banknote, 6000);

    client().sendADSuccessfully(UserMsgController::kAdGoldReward, 100);
    ASSERT_TRUE(waitFor([] { return player().gold == 100; }));
    client().sendCurrencyExchange(1, 30, 3000);
    ASSERT_TRUE(waitFor([] { return player().gold == 70; }));
    settle();
    // The exchange gives 30 gold for 3000 banknotes: 100 gold becomes 70, and 6000 banknotes
    // become 9000.
    EXPECT_EQ(player().banknote, 9000);

    ASSERT_EQ(player().lv, 1);
    client().sendBattleResult(1, 0, 0, 1, 0, 0, 0, 0, 0, 40, 10, 3, 1, 0.5f);
    ASSERT_TRUE(waitFor([] { return player().lv == 2; }));
    // The day's win is counted in the device's settings, apart from the player's record on the
    // server.
    EXPECT_EQ(Device::settings().getInt("DayWinCount"), 1);

    client().sendRankingList(PlatformType::Mobile, StoreType::Android, "1");
    ASSERT_TRUE(waitFor([] { return data().rankingList.has_value(); }));
    ASSERT_EQ(data().rankingList->size(), 1u);
    EXPECT_EQ(data().rankingList->front().name, "Ada");

    // The server agrees with the client on all of it.
    forgetTheRun();
    // The figures so far were read from the client's own copy; this login fetches them anew from
    // the server.
    client().loginAsGuest();
    ASSERT_TRUE(waitFor([] { return data().playerDataVo != nullptr; }));
    EXPECT_EQ(player().banknote, 9000);
    EXPECT_EQ(player().gold, 70);
    EXPECT_EQ(player().lv, 2);
    EXPECT_TRUE(player().ownsWeapon(12));
    EXPECT_EQ(player().wins, 0) << "the level-1 report is no match";
}

TEST_F(AccountClient, ADailyRewardLeftUnconfirmedByAClosedGameIsOfferedAgainUntilCredited) {
    enterAsNewGuest("Ada");
    ASSERT_TRUE(PopupReward::popupRewardView);

    // The game is closed with the box still open; the server has already counted the day as rewarded.
    server.restart();
    trust(server.certificate());
    forgetTheRun();
    client().loginAsGuest();
    ASSERT_TRUE(waitFor([] { return data().playerDataVo != nullptr; }));
    settle();
    // The restart and the new login credit nothing by themselves; the balance stays at 0 until the
    // box is confirmed.
    EXPECT_EQ(player().banknote, 0);
    ASSERT_TRUE(PopupReward::popupRewardView) << "the unconfirmed reward is lost";
    PopupReward::OkOnClick();
    ASSERT_TRUE(waitFor([] { return player().banknote == 2000; }));

    forgetTheRun();
    client().loginAsGuest();
    ASSERT_TRUE(waitFor([] { return data().playerDataVo != nullptr; }));
    settle();
    EXPECT_EQ(player().banknote, 2000);
    EXPECT_FALSE(PopupReward::popupRewardView) << "a credited reward is offered once";
}

TEST_F(AccountClient, AnAccountIsBoundFromTheGuestOrRegisteredAndItsPasswordNeverShows) {
    Main::debug = true;
    testing::internal::CaptureStderr();
    enterAsNewGuest("Ada");
    // The listener is created after the guest's login, so its first code belongs to the account
    // requests below.
    LoginMessages loginView;

    // The device's guest exists, so the new account takes it over.
    UserMsgController::isAccountLogin = true;
    client().sendCheckUser("ada-account", kAccountPassword);
    // Binding gives the existing player a new user id and keeps its name and data.
    ASSERT_TRUE(waitFor([] { return player().userId == "ada-account"; }));
    settle();
    EXPECT_EQ(player().name, "Ada");
    EXPECT_EQ(StoredLogin::kind(), LoginKind::Guest) << "a binding stores nothing";

    client().sendCheckUser("ada-account", "whatever");
    ASSERT_TRUE(waitFor([&] { return !loginView.codes.empty(); }));
    EXPECT_EQ(loginView.codes.back(), kUserIdTaken);

    forgetTheRun();
    client().loginWithAccount("ada-account", "not-the-password");
    // The first code was the taken id, so the second is the answer to the wrong password.
    ASSERT_TRUE(waitFor([&] { return loginView.codes.size() == 2; }));
    EXPECT_EQ(loginView.codes.back(), kLoginRefused);
    client().loginWithAccount("ada-account", kAccountPassword);
    ASSERT_TRUE(waitFor([] { return data().playerDataVo != nullptr; }));
    settle();
    EXPECT_EQ(StoredLogin::kind(), LoginKind::Account);
    EXPECT_EQ(StoredLogin::userId(), "ada-account");
    // The password can be read back in full here, though the search at the end finds it as plain
    // text in no file of the device.
    EXPECT_EQ(StoredLogin::password(), kAccountPassword);

    // The next run logs in by itself with what it stored.
    server.restart();
    trust(server.certificate());
    forgetTheRun();
    // This clears what the client remembers but leaves the stored login alone, which the next line
    // reads from the device.
    client().forgetAccount();
    client().loginWithAccount(*StoredLogin::userId(), *StoredLogin::password());
    ASSERT_TRUE(waitFor([] { return data().playerDataVo != nullptr; }));
    EXPECT_EQ(player().name, "Ada");

    // A device whose guest has never played registers the account afresh.
    data().resetPlayerData();
    EXPECT_EQ(data().userId, "device-A") << "after a logout the guest is the device's own";
    EXPECT_FALSE(UserMsgController::userId);
    // The server knows no guest for this device, so the same request that bound the account on
    // device-A now asks for a name and registers a new player.
    data().userId = data().deviceId = "device-B";
    UserMsgController::isAccountLogin = true;
    forgetTheRun();
    client().sendCheckUser("bob-account", kAccountPassword);
    ASSERT_TRUE(waitFor([] { return static_cast<bool>(PopupInput::popupInputView); }));
    PopupInput::OkOnClick("Bob");
    ASSERT_TRUE(waitFor([] { return data().playerDataVo != nullptr; }));
    settle();
    EXPECT_EQ(player().userId, "bob-account");
    EXPECT_EQ(StoredLogin::userId(), "bob-account");
    // Unlike a binding, a registration stores the account, so the next run could log in with it.
    EXPECT_EQ(StoredLogin::kind(), LoginKind::Account);

    // The server is stopped first, so its folder no longer changes while it is searched.
    server.stop();
    const std::string logged = testing::internal::GetCapturedStderr();
    // This shows that the login was really logged; an empty log would pass the next check without
    // proving anything.
    EXPECT_THAT(logged, testing::HasSubstr("登录成功"));
    EXPECT_THAT(logged, testing::Not(testing::HasSubstr(kAccountPassword)));
    EXPECT_FALSE(anyFileHolds(device.path(), kAccountPassword));
    EXPECT_FALSE(anyFileHolds(server.folder(), kAccountPassword));
}

TEST_F(AccountClient, AServerWithAnotherCertificateIsRefusedAndAGuestPlaysOffline) {
    const AccountServer impostor;
    // The client still connects to the fixture's server but now expects the impostor's
    // certificate, so the connection fails before any login is answered.
    trust(impostor.certificate());
    LoginMessages loginView;

    client().loginWithAccount("ada-account", kAccountPassword);
    ASSERT_TRUE(waitFor([&] { return !loginView.codes.empty(); }));
    // A failed connection is reported as unanswered, which the login view can tell apart from a
    // refused password.
    EXPECT_EQ(loginView.codes.front(), kLoginUnanswered);
    EXPECT_FALSE(LoadingBox::isShow);
    EXPECT_FALSE(data().playerDataVo);

    client().forgetAccount();
    client().loginAsGuest();
    ASSERT_TRUE(waitFor([] { return data().offlineMode; }));
    // A guest needs no answer: the client makes up a local player with the starting weapons
    // instead of reporting an error.
    EXPECT_EQ(player().name, "Guest");
    EXPECT_EQ(player().buyWeaponList, (std::vector<int>{11, 6, 9, 8}));
    EXPECT_FALSE(LoadingBox::isShow);
    EXPECT_FALSE(impostor.folder().empty());
}

TEST_F(AccountClient, AGuestWhoseGuestPasswordIsRefusedPlaysOffline) {
    enterAsNewGuest("Ada");
    PopupReward::Hide();
    BuildSettings settings;
    settings.accountsUrl = server.url();
    settings.certificate = server.certificate();
    // The guest was registered with the other password, so the server does answer this time, but
    // with a refusal.
    settings.guestPassword = "000000";
    Main::configure(settings);
    forgetTheRun();
    client().forgetAccount();

    client().loginAsGuest();
    ASSERT_TRUE(waitFor([] { return data().offlineMode; })) << "the guest is left without a player";
    EXPECT_EQ(player().name, "Guest");
    EXPECT_FALSE(LoadingBox::isShow);
}

/// Takes connections on a port of this machine and never says a word.
class SilentServer {
public:
    SilentServer() : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
        // Port 0 lets the system pick a free port, which is read back below for the address.
        sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t length = sizeof address;
        // Nothing ever calls accept: the system completes the connection from the backlog, so the
        // client gets through and then waits for a reply that never comes.
        if (::bind(socket_, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(socket_, 8) != 0) {
            throw std::runtime_error("cannot listen on loopback");
        }
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~SilentServer() { ::close(socket_); }
    std::string url() const { return "https://127.0.0.1:" + std::to_string(port_) + "/Quorvane/"; }

private:
    int socket_;
    int port_ = 0;
};

TEST_F(AccountClient, AGuestWhomNobodyAnswersPlaysOfflineAfterTenSeconds) {
    const SilentServer silent;
    BuildSettings settings;
    settings.accountsUrl = silent.url();
    settings.guestPassword = kGuestPassword;
    Main::configure(settings);
    // A logout leaves a guest of this device behind, whom the server has never seen.
    data().resetPlayerData();
    UserMsgController::isLogin = true;

    client().loginAsGuest();
    // No answer can come, so game time is stepped without real waiting. At 9.5 seconds the login
    // is still pending, and at 10.5 the limit of ten has passed.
    stepSeconds(9.5f);
    EXPECT_TRUE(LoadingBox::isShow);
    EXPECT_FALSE(data().offlineMode);
    stepSeconds(1);
    EXPECT_TRUE(data().offlineMode);
    EXPECT_EQ(player().name, "Guest");
    EXPECT_FALSE(LoadingBox::isShow);

    // Once the game plays offline, nothing that the login might still bring takes its place.
    stepSeconds(15);
    // By now 25.5 seconds have passed since the login began, so a late timeout or failure of the
    // request would have shown itself.
    EXPECT_EQ(player().name, "Guest");
}

}  // namespace
}  // namespace qv
