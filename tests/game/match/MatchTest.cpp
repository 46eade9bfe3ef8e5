#include <chrono>
#include <functional>
#include <list>
#include <thread>

#include "engine/audio/Audio.h"
#include "engine/audio/Sound.h"
#include "engine/core/Content.h"
#include "engine/core/Random.h"
#include "engine/core/Scenes.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/battle/BattleMgr.h"
#include "game/battle/Football.h"
#include "game/battle/SceneController.h"
#include "game/battle/WeaponMgr.h"
#include "game/foundation/Main.h"
#include "game/foundation/config/SceneMgr.h"
#include "game/foundation/data/PlayerDataMgr.h"
#include "game/foundation/data/PlayerDataVo.h"
#include "game/foundation/ui/LoadingBox.h"
#include "game/foundation/ui/LocalizationText.h"
#include "game/foundation/ui/PopupInput.h"
#include "game/foundation/ui/PopupMsgBox.h"
#include "game/hud/BattleView.h"
#include "game/hud/GameStatBar.h"
#include "game/match/MPMatchGameView.h"
#include "game/match/qx_DMMaster.h"
#include "game/match/qx_DMPlayerStats.h"
#include "game/match/qx_DMTeamManager.h"
#include "game/match/qx_MPClock.h"
#include "game/match/qx_MPConnection.h"
#include "game/match/qx_MPDemoChat.h"
#include "game/match/qx_MPItemList.h"
#include "game/match/qx_MPLocalPlayer.h"
#include "game/match/qx_MPPickupManager.h"
#include "game/match/qx_MPPlayerSpawner.h"
#include "game/match/qx_MPRemotePlayer.h"
#include "game/match/qx_MPRigidbody.h"
#include "game/match/qx_MPTeamManager.h"
#include "game/menus/LoadingSceneView.h"
#include "game/player/qx_DamageHandler.h"
#include "game/player/qx_PlayerDamageHandler.h"
#include "game/player/qx_PlayerItemDropper.h"
#include "kit/events/KitEvents.h"
#include "kit/events/qx_FPPlayerEventHandler.h"
#include "kit/events/qx_Gameplay.h"
#include "kit/events/qx_Layer.h"
#include "kit/events/qx_PlayerEventHandler.h"
#include "kit/inventory/ItemPickup.h"
#include "kit/inventory/ItemType.h"
#include "kit/inventory/qx_PlayerInventory.h"
#include "kit/movement/qx_Controller.h"
#include "kit/spawning/Respawner.h"
#include "kit/spawning/qx_Remover.h"
#include "kit/spawning/qx_SpawnPoint.h"
#include "kit/weapons/Shooter.h"
#include "net/Client.h"
#include "net/wire/StateStream.h"
#include "tests/net/LocalRoomServer.h"
#include "tests/support/EngineTest.h"

namespace qv {
namespace {

using namespace std::chrono_literals;
constexpr net::ViewId kMatchView = 1;

/// Another member of the room, driven by hand: it can say what a genuine client says, or what a hostile one would.
struct Peer : net::Client, Tracked {
    Peer() {
        callReceived.connect(this, [this](const net::Call& call, net::MemberId sender) {
            heard.push_back(call.name);
            if (call.name == "ReceiveGameState") {
                gameStatesFrom.push_back(sender);
                lastGameState = call.arguments.at(0).as<net::Table>().value();
            }
            if (call.name == "ReceivePickup") pickupsGiven.push_back(call.arguments.at(1).as<int>().value());
            if (call.name == "ReceiveLyingItem") lyingItems.push_back(call.arguments);
            if (call.name == "ReceivePlayerState")
                playerStates.push_back(call.arguments.at(0).as<net::Table>().value());
        });
    }

    void say(net::ViewId view, std::string name, net::Arguments arguments = {}) {
        send(net::Target::all(), {view, std::move(name), std::move(arguments)});
    }

    void askToSpawn() {
        send(net::Target::master(), {kMatchView, "RequestInitialSpawnInfo", {net::MemberRef{localId()}, 0, "Unnamed"}});
    }

    std::vector<std::string> heard;
    std::vector<net::MemberId> gameStatesFrom;
    std::vector<net::Table> playerStates;
    net::Table lastGameState;
    std::vector<int> pickupsGiven;
    std::vector<net::Arguments> lyingItems;
};

net::ViewId viewOf(const net::Client& member) {
    return member.localId() * net::kViewsPerOwner + 1;
}

/// A match object as a hangar's game-mode object has it, with the real room server and this process's client.
class OnlineMatch : public EngineTest {
protected:
    OnlineMatch() {
        // No map's record dresses the players in its skins: whatever an earlier case chose, these rigs are spawned.
        SceneController::currScenePo = nullptr;
        writeContent("Prefab/Test/Rig.yaml", R"(
name: Rig
children:
  - {name: Body, components: [qx_PlayerEventHandler, qx_PlayerDamageHandler]}
)");
        writeContent("Prefab/Test/LocalRig.yaml", R"(
name: LocalRig
layer: LocalPlayer
children:
  - {name: Body, layer: LocalPlayer, components: [qx_PlayerEventHandler]}
)");
        buildMatch();
        // The client lives for the whole program; the menu's settings of an earlier visit have no part here.
        net::client().settings = {.nameServer = server.address()};
        qx_Gameplay::IsMultiplayer = true;
    }

    ~OnlineMatch() override {
        net::client().disconnect();
        for (Peer& peer : peers) peer.disconnect();
        qx_MPMaster::Phase = qx_MPMaster::GamePhase::NotStarted;
        qx_MPClock::Set(0, 0);
        qx_Gameplay::IsMultiplayer = false;
        qx_Gameplay::setMaster(true);
        BattleMgr::getInstance().isShowScoreBoard = false;
    }

    /// The hangar's game-mode object of one visit to the online lobby.
    void buildMatch() {
        match = &build(R"(
name: Match
components:
  - NetworkView: {id: 1}
  - qx_DMTeamManager:
      teams: [{name: Red, color: [1, 0, 0, 1]}, {name: Blue, color: [0, 0, 1, 1]}]
  - qx_MPPlayerSpawner:
      AvailablePlayerTypes: [{name: Soldier, LocalPrefab: Prefab/Test/LocalRig, RemotePrefab: Prefab/Test/Rig}]
      localAdditions: {components: [{ComponentName: qx_DMPlayerStats}]}
      remoteAdditions: {components: [{ComponentName: qx_DMPlayerStats}]}
  - qx_DMMaster: {GameLength: 2, PauseLength: 1}
  - qx_DMDamageCallbacks
)");
        master = match->get<qx_DMMaster>();
        master->CurrentLevel = "IndustrialPlant";
    }

    /// Frames of the game, and the peers' turns, until the condition holds.
    void until(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("waited in vain");
            pump();
        }
    }

    void pump() {
        for (Peer& peer : peers) peer.poll();
        step();
        std::this_thread::sleep_for(1ms);
    }

    /// Long enough for anything sent to have arrived on loopback.
    void settle() {
        for (int i = 0; i < 100; ++i) pump();
    }

    /// The room of a match that was left may linger on the server a moment; the next one takes another name.
    void gameCreatesRoom(const std::string& name = "room") {
        net::client().connect(qx_Gameplay::kVersion);
        until([] { return net::client().state() == net::ClientState::InLobby; });
        net::client().createRoom({name});
        until([] { return net::client().inRoom(); });
    }

    void gameJoinsRoom() {
        net::client().connect(qx_Gameplay::kVersion);
        until([] { return net::client().state() == net::ClientState::InLobby; });
        until([] { return !net::client().roomList().empty(); });
        net::client().joinRoom("room");
        until([] { return net::client().inRoom(); });
    }

    Peer& peerInRoom(bool creates = false) {
        Peer& peer = peers.emplace_back();
        peer.settings.nameServer = server.address();
        peer.connect(qx_Gameplay::kVersion);
        until([&] { return peer.state() == net::ClientState::InLobby; });
        if (creates) {
            peer.createRoom({"room"});
        } else {
            until([&] { return !peer.roomList().empty(); });
            peer.joinRoom("room");
        }
        until([&] { return peer.inRoom(); });
        return peer;
    }

    /// The room's master spawns these members in one team at one place, and this client waits for all of them.
    void spawnedBy(Peer& master, const std::vector<net::MemberId>& ids, int team) {
        for (const net::MemberId id : ids) {
            master.say(kMatchView, "ReceiveInitialSpawnInfo",
                       {0, net::MemberRef{id}, Vec3(4, 0, 4), kNoRotation, "Soldier", team});
        }
        until([&] { return std::ranges::all_of(ids, [](net::MemberId id) { return qx_MPNetworkPlayer::Get(id); }); });
    }

    /// The avatar of a peer on this client, once the master has spawned it.
    qx_MPNetworkPlayer& spawned(Peer& peer) {
        peer.askToSpawn();
        until([&] { return qx_MPNetworkPlayer::Get(peer.localId()) != nullptr; });
        return *qx_MPNetworkPlayer::Get(peer.localId());
    }

    /// The avatar of a peer whose spawn the room's master peer announces to all, as the master's game would.
    qx_MPNetworkPlayer& spawnedBy(Peer& master, const Peer& peer) {
        master.say(kMatchView, "ReceiveInitialSpawnInfo",
                   {0, net::MemberRef{peer.localId()}, Vec3(0), kNoRotation, "Soldier", 1});
        until([&] { return qx_MPNetworkPlayer::Get(peer.localId()) != nullptr; });
        return *qx_MPNetworkPlayer::Get(peer.localId());
    }

    test::LocalRoomServer server;
    std::list<Peer> peers;
    SceneObject* match = nullptr;
    qx_DMMaster* master = nullptr;
};

TEST_F(OnlineMatch, ACallThatNamesAPlayerCountsOnlyFromThatPlayer) {
    gameCreatesRoom();
    Peer& owner = peerInRoom();
    Peer& hostile = peerInRoom();
    qx_MPNetworkPlayer& avatar = spawned(owner);
    spawned(hostile);
    ASSERT_TRUE(dynamic_cast<qx_MPRemotePlayer*>(&avatar));
    const int otherTeam = avatar.TeamNumber == 1 ? 2 : 1;
    const net::Arguments shot{0, Vec3(1, 2, 3), kNoRotation};

    struct Case {
        const char* name;
        bool onAvatar;
        net::Arguments arguments;
        std::function<bool()> changed;
    };
    const std::vector<Case> cases{
        {"ReceiveSwitchTeam", false, {owner.localId(), otherTeam}, [&] { return avatar.TeamNumber == otherTeam; }},
        {"FireWeapon", true, shot, [&] { return avatar.Shots == 1; }},
        {"Start_Crouch", true, {}, [&] { return avatar.Player().Crouch.active(); }},
    };
    for (const Case& call : cases) {
        SCOPED_TRACE(call.name);
        const net::ViewId view = call.onAvatar ? viewOf(owner) : kMatchView;
        hostile.say(view, call.name, call.arguments);
        settle();
        EXPECT_FALSE(call.changed()) << "a forged call took effect";
        owner.say(view, call.name, call.arguments);
        until(call.changed);
    }

    // The owner's own calls with unsound values are dropped as well.
    const int team = avatar.TeamNumber;
    owner.say(kMatchView, "ReceiveSwitchTeam", {owner.localId(), 7});
    owner.say(kMatchView, "ReceiveSwitchTeam", {owner.localId(), 1.5f});
    owner.say(viewOf(owner), "FireWeapon", {0, Vec3(std::nanf(""), 0, 0), kNoRotation});
    owner.say(viewOf(owner), "FireWeapon", {0, Vec3(0), glm::quat(2, 0, 0, 0)});
    // Nobody but the master spawns players.
    hostile.say(kMatchView, "ReceiveInitialSpawnInfo",
                {0, net::MemberRef{hostile.localId() + 1}, Vec3(0), kNoRotation, "Soldier", 1});
    settle();
    EXPECT_EQ(avatar.TeamNumber, team);
    EXPECT_EQ(avatar.Shots, 1);
    EXPECT_EQ(qx_MPNetworkPlayer::Players().size(), 2u);
}

TEST_F(OnlineMatch, OnlyTheMastersWordCountsAndItIsTestedFirst) {
    Peer& room = peerInRoom(true);
    gameJoinsRoom();
    Peer& hostile = peerInRoom();
    SceneObject& debris = SceneObject::create("Shell");
    debris.setLayer(qx_Layer::Debris);
    const Handle<SceneObject> shell(&debris);

    const net::Table state{{"Phase", 2}, {"TimeLeft", 5.f}, {"Duration", 20.f}};
    struct Case {
        const char* name;
        net::Arguments arguments;
        std::function<bool()> changed;
    };
    const std::vector<Case> cases{
        {"ReceiveGameState", {state}, [] { return qx_MPMaster::Phase == qx_MPMaster::GamePhase::BetweenGames; }},
        {"ReceiveFreeze", {}, [] { return BattleMgr::getInstance().isShowScoreBoard; }},
        {"ReceiveSceneCleanup", {}, [&] { return !shell; }},
    };
    for (const Case& call : cases) {
        SCOPED_TRACE(call.name);
        hostile.say(kMatchView, call.name, call.arguments);
        settle();
        EXPECT_FALSE(call.changed()) << "a call from another member than the master took effect";
        room.say(kMatchView, call.name, call.arguments);
        until(call.changed);
    }
    EXPECT_FLOAT_EQ(qx_MPClock::Duration(), 20);

    // A scene that is not a match level is never loaded, and the match goes on.
    writeContent("Scenes/Backstage.yaml", "objects: []\n");
    ASSERT_TRUE(Scenes::exists("Backstage"));
    expectedErrors = 2;
    for (const char* scene : {"Backstage", "../../secrets"}) {
        room.send(net::Target::one(net::client().localId()), {kMatchView, "ReceiveLoadLevel", {scene}});
    }
    settle();
    EXPECT_TRUE(net::client().inRoom());
    EXPECT_EQ(master->CurrentLevel, "IndustrialPlant");
}

TEST_F(OnlineMatch, TheMastersLevelLoadIsCoveredByTheMapsPictureWithoutABarAndMakesTheMapTheBattles) {
    Peer& room = peerInRoom(true);
    gameJoinsRoom();
    SceneMgr::getInstance().loadScenesData();
    const ScenePo* record = SceneMgr::getInstance().getScenePoByScene("IndustrialPlant");
    ASSERT_NE(record, nullptr);
    room.send(net::Target::one(net::client().localId()), {kMatchView, "ReceiveLoadLevel", {record->scene}});
    until([] { return LoadingSceneView::instance && LoadingSceneView::instance->isOpen(); });
    const LoadingSceneView& loading = *LoadingSceneView::instance;
    EXPECT_EQ(loading.scenePo(), record);
    // The battle learns its map from here: its bots, its skins and its music.
    EXPECT_EQ(SceneController::currScenePo, record);
    EXPECT_FALSE(loading.object().child("loadingBg/SliderProgress").activeSelf()) << "the service runs this load";
    EXPECT_EQ(loading.nowProcess(), 0);
    EXPECT_EQ(master->CurrentLevel, "IndustrialPlant");
    SceneController::currScenePo = nullptr;
}

TEST_F(OnlineMatch, WhenThePauseRunsOutOnlyTheMasterResetsTheGame) {
    Peer& room = peerInRoom(true);
    gameJoinsRoom();
    Peer& other = peerInRoom();
    qx_MPPlayerStats& stats = *spawnedBy(room, other).Stats();
    stats.Set("Frags", 3);
    qx_MPMaster::Phase = qx_MPMaster::GamePhase::BetweenGames;
    qx_MPClock::Set(-1, 10);
    settle();
    EXPECT_EQ(stats.getInt("Frags"), 3) << "a client that is not the master wiped the scores before the master did";
    EXPECT_EQ(qx_MPMaster::Phase, qx_MPMaster::GamePhase::BetweenGames);
}

TEST_F(OnlineMatch, ANewRoundStartsEveryoneAliveWithFullHealthNoShotsAndNoScore) {
    gameCreatesRoom();
    Peer& peer = peerInRoom();
    qx_MPNetworkPlayer& avatar = spawned(peer);
    qx_MPPlayerStats& stats = *avatar.Stats();
    avatar.DamageHandler()->setCurrentHealth(3);
    avatar.Player().Dead.forceStart();
    stats.Set("Shots", 5);
    stats.Set("Frags", 2);
    stats.Set("Score", 4);
    peer.lastGameState = {};

    qx_MPMaster::Phase = qx_MPMaster::GamePhase::BetweenGames;
    qx_MPClock::Set(-1, 10);
    until([] { return qx_MPMaster::Phase == qx_MPMaster::GamePhase::Playing; });
    EXPECT_EQ(avatar.DamageHandler()->CurrentHealth(), avatar.DamageHandler()->MaxHealth());
    EXPECT_FALSE(avatar.Player().Dead.active()) << "the master's copy would take no hit all round";
    EXPECT_EQ(stats.getInt("Shots"), 0);
    EXPECT_EQ(stats.getInt("Frags"), 0);
    EXPECT_EQ(stats.getInt("Score"), 0);
    until([&] { return peer.lastGameState.contains(peer.localId()); });
    const net::Table told = peer.lastGameState.get<net::Table>(peer.localId()).value();
    EXPECT_EQ(told.get<float>("Health"), avatar.DamageHandler()->MaxHealth().value()) << "what the others are told";
}

TEST_F(OnlineMatch, AReceivedTableChangesOnlyTheStatsThatItNames) {
    gameCreatesRoom();
    Peer& peer = peerInRoom();
    qx_MPNetworkPlayer& avatar = spawned(peer);
    qx_MPPlayerStats& stats = *avatar.Stats();
    ASSERT_EQ(stats.Names(), (std::vector<std::string>{"Type", "Team", "Health", "Shots", "Position", "Rotation",
                                                       "Items", "Weapon", "Deaths", "Frags", "Score"}));

    // A shot counter only grows, so that a late table cannot seed a spread twice; 0 or less starts it again.
    struct Shots {
        int had, told, has;
    };
    for (const Shots c : {Shots{7, 3, 7}, Shots{7, 9, 9}, Shots{7, 0, 0}, Shots{7, -2, 0}}) {
        avatar.Shots = c.had;
        stats.SetFromHashtable({{"Shots", c.told}});
        EXPECT_EQ(avatar.Shots, c.has) << c.told << " told on " << c.had;
    }

    const net::Table before = stats.All();
    expectedErrors = 1;
    stats.SetFromHashtable({{"Deaths", 2}, {"Score", -1}, {"Ping", 40}, {"Items", 5}, {"Type", "Ghost"}});
    net::Table expected = before;
    expected.set("Deaths", 2);
    expected.set("Score", -1);
    EXPECT_EQ(stats.All(), expected) << "a name that is no stat, items that are no table or an unknown player type "
                                        "change nothing";
    EXPECT_EQ(stats.Get("Type"), net::Value("Soldier"));
}

TEST_F(OnlineMatch, AnObjectComesBackWhereTheMasterBroughtItBack) {
    Peer& room = peerInRoom(true);
    gameJoinsRoom();
    Peer& hostile = peerInRoom();
    SceneObject& crate = SceneObject::create("Crate");
    crate.add<net::NetworkView>([](net::NetworkView& view) { view.id = 40; });
    crate.add<Respawner>([](Respawner& respawner) { respawner.spawnMode = Respawner::SpawnMode::SpawnPoint; });
    const Vec3 there(5, 0, 7);
    hostile.say(kMatchView, "ReceiveObjectRespawn", {40, there, kNoRotation});
    settle();
    EXPECT_EQ(crate.position(), kZero) << "a member that is not the master moved an object";
    room.say(kMatchView, "ReceiveObjectRespawn", {40, there, kNoRotation});
    until([&] { return crate.position() != kZero; });
    EXPECT_EQ(crate.position(), there) << "the object came back elsewhere than on the master";
}

/// Only the master breaks a level object; one who comes later is told that it lies broken.
TEST_F(OnlineMatch, AnObjectBrokenOnTheMasterIsToldOfToTheOthersAndToWhoeverComesLater) {
    gameCreatesRoom();
    Peer& other = peerInRoom();
    SceneObject& crate = instantiate("Prefab/Level/Breakable");
    step();
    const net::NetworkView* view = crate.get<net::NetworkView>();
    ASSERT_TRUE(view) << "nothing tells the other clients that it broke";
    const int id = view->id;
    qx_DamageHandler& handler = crate.require<qx_DamageHandler>();
    handler.Damage(qx_DamageInfo(handler.MaxHealth(), nullptr, DamageType::Bullet));
    until([&] { return std::ranges::count(other.heard, "ReceiveObjectKill") == 1; });
    EXPECT_FALSE(crate.active());
    Peer& joiner = peerInRoom();
    joiner.askToSpawn();
    until([&] { return !joiner.gameStatesFrom.empty(); });
    EXPECT_EQ(joiner.lastGameState.get<float>(-id), 0.f) << "a joiner would find it whole";
}

/// On a client that is not the master a shot breaks nothing by itself: the master's word breaks its copy.
TEST_F(OnlineMatch, AnObjectBreaksWhereTheMasterSaysItBroke) {
    Peer& room = peerInRoom(true);
    gameJoinsRoom();
    // As the connection has it once this client is in another's room.
    qx_Gameplay::setMaster(false);
    SceneObject& crate = instantiate("Prefab/Level/Breakable");
    step();
    const net::NetworkView* view = crate.get<net::NetworkView>();
    ASSERT_TRUE(view) << "nothing tells this client that it broke";
    qx_DamageHandler& handler = crate.require<qx_DamageHandler>();
    handler.Damage(qx_DamageInfo(handler.MaxHealth(), nullptr, DamageType::Bullet));
    step();
    EXPECT_TRUE(crate.active()) << "it broke without the master";
    room.say(kMatchView, "ReceiveObjectKill", {view->id});
    until([&] { return !crate.active(); });
    EXPECT_EQ(handler.CurrentHealth(), Tenths{}) << "as the next master, this client would tell a joiner it is whole";
}

TEST_F(OnlineMatch, EvenTheMastersValuesAreDroppedWhenOutOfRangeAndTheMatchGoesOn) {
    Peer& room = peerInRoom(true);
    gameJoinsRoom();
    const int id = room.localId();
    room.say(kMatchView, "ReceiveInitialSpawnInfo", {0, net::MemberRef{id}, Vec3(0), kNoRotation, "Soldier", 1});
    until([&] { return qx_MPNetworkPlayer::Get(id) != nullptr; });
    qx_MPNetworkPlayer& avatar = *qx_MPNetworkPlayer::Get(id);
    const Damageable& crate =
        *build("{name: Crate, components: [{NetworkView: {id: 7}}, qx_DamageHandler]}").get<Damageable>();
    const auto stats = [&](net::Table told) { return net::Table{{id, std::move(told)}}; };
    room.say(kMatchView, "ReceiveObjectHealth", {7, 4.f});
    room.say(kMatchView, "ReceivePlayerState", {stats({{"Health", 6.f}})});
    until([&] { return crate.CurrentHealth().value() == 4.f && avatar.DamageHandler()->CurrentHealth() == 6; });
    const qx_MPMaster::GamePhase phase = qx_MPMaster::Phase;
    const float duration = qx_MPClock::Duration();

    struct Case {
        const char* name;
        net::Arguments arguments;
    };
    const std::vector<Case> cases{
        {"ReceiveObjectHealth", {7, -3.f}},
        {"ReceiveObjectHealth", {7, 1e6f}},
        {"ReceiveDamageSource", {7, -1.f, viewOf(room)}},
        {"ReceivePlayerState", {stats({{"Health", -2.f}})}},
        {"ReceivePlayerState", {stats({{"Health", 11.f}})}},
        {"ReceivePlayerState", {stats({{"Frags", -4}, {"Deaths", -1}})}},
        {"ReceiveGameState", {net::Table{{"Phase", 9}}}},
        {"ReceiveGameState", {net::Table{{"TimeLeft", 5.f}, {"Duration", -3.f}}}},
    };
    for (const Case& call : cases) {
        SCOPED_TRACE(call.name);
        room.say(kMatchView, call.name, call.arguments);
        settle();
        EXPECT_EQ(crate.CurrentHealth().value(), 4.f);
        EXPECT_EQ(avatar.DamageHandler()->CurrentHealth().value(), 6.f);
        EXPECT_EQ(avatar.Stats()->getInt("Frags"), 0);
        EXPECT_EQ(avatar.Stats()->getInt("Deaths"), 0);
        EXPECT_EQ(qx_MPMaster::Phase, phase);
        EXPECT_EQ(qx_MPClock::Duration(), duration);
    }
    // What is sound still counts.
    room.say(kMatchView, "ReceivePlayerState", {stats({{"Frags", 3}})});
    until([&] { return avatar.Stats()->getInt("Frags") == 3; });
}

TEST_F(OnlineMatch, TheNextMasterTakesOverOnceAndTheRoundsGoOnUnderIt) {
    Peer& first = peerInRoom(true);
    gameJoinsRoom();
    Peer& other = peerInRoom();
    Peer& third = peerInRoom();
    first.disconnect();
    until([] { return net::client().isMaster(); });
    until([&] { return other.gameStatesFrom.size() == 1; });
    EXPECT_EQ(other.gameStatesFrom.front(), net::client().localId());

    // The second departure sends nothing more.
    third.disconnect();
    until([] { return net::client().playerCount() == 2; });
    settle();
    EXPECT_EQ(other.gameStatesFrom.size(), 1u);

    // The new master runs the rounds: the play, the pause, and the next play, which starts afresh.
    spawned(other);
    settle();
    other.heard.clear();
    master->StartGame();
    EXPECT_EQ(qx_MPMaster::Phase, qx_MPMaster::GamePhase::Playing);
    EXPECT_FLOAT_EQ(qx_MPClock::Duration(), 2);
    until([] { return qx_MPMaster::Phase == qx_MPMaster::GamePhase::BetweenGames; });
    EXPECT_TRUE(BattleMgr::getInstance().isShowScoreBoard);
    EXPECT_FLOAT_EQ(qx_MPClock::Duration(), 1);
    until([] { return qx_MPMaster::Phase == qx_MPMaster::GamePhase::Playing; });
    until([&] { return std::ranges::count(other.heard, "ReceiveGameState") == 3; });
    EXPECT_FALSE(BattleMgr::getInstance().isShowScoreBoard);
    EXPECT_THAT(other.heard, testing::ElementsAre("ReceivePlayerRespawn", "ReceiveUnFreeze", "ReceiveGameState",
                                                  "ReceiveFreeze", "ReceiveGameState", "ReceiveSceneCleanup",
                                                  "ReceivePlayerRespawn", "ReceiveUnFreeze", "ReceiveGameState"));
}

TEST_F(OnlineMatch, TheMasterScoresAKillAndTellsTheOthersTheChangedStats) {
    gameCreatesRoom();
    Peer& first = peerInRoom();
    Peer& second = peerInRoom();
    qx_MPNetworkPlayer& a = spawned(first);
    qx_MPNetworkPlayer& b = spawned(second);
    SceneObject* bot = &SceneObject::create("Bot");
    const auto stat = [](qx_MPNetworkPlayer& player, const char* name) { return player.Stats()->getInt(name); };
    const auto record = [&](qx_MPNetworkPlayer& player) {
        return std::vector{stat(player, "Frags"), stat(player, "Deaths"), stat(player, "Score")};
    };

    struct Case {
        const char* what;
        int teamOfB;
        SceneObject* source;
        bool alreadyDead;
        std::vector<int> a;
        std::vector<int> b;
        /// What the partial state tells of a and of b; empty when it does not name them.
        net::Table toldOfA;
        net::Table toldOfB;
    };
    const net::Table none;
    const std::vector<Case> cases{
        {"an enemy",
         2,
         &b.object(),
         false,
         {0, 1, -1},
         {1, 0, 1},
         {{"Deaths", 1}, {"Score", -1}},
         {{"Frags", 1}, {"Score", 1}}},
        {"a hit on the dead",
         2,
         &b.object(),
         true,
         {0, 1, -1},
         {1, 0, 1},
         {{"Deaths", 1}, {"Score", -1}},
         {{"Frags", 1}, {"Score", 1}}},
        {"a team-mate",
         1,
         &b.object(),
         false,
         {0, 1, -1},
         {1, 0, 0},
         {{"Deaths", 1}, {"Score", -1}},
         {{"Frags", 1}, {"Score", 0}}},
        {"himself", 1, &a.object(), false, {0, 2, -2}, {1, 0, 0}, {{"Deaths", 2}, {"Score", -2}}, none},
        {"a bot", 1, bot, false, {0, 2, -2}, {1, 0, 0}, none, none},
    };
    for (const Case& hit : cases) {
        SCOPED_TRACE(hit.what);
        a.TeamNumber = 1;
        b.TeamNumber = hit.teamOfB;
        first.playerStates.clear();
        first.heard.clear();
        // The handler has taken the hit off the health when it tells of it.
        const float damage = hit.alreadyDead ? 3 : 10;
        a.DamageHandler()->setCurrentHealth(hit.alreadyDead ? -damage : 0.f);
        GlobalEvents::TransmitDamage.emit(a.object(), hit.source, damage);
        EXPECT_EQ(record(a), hit.a);
        EXPECT_EQ(record(b), hit.b);
        // a never scores: b's side counts b's kills, on the master too, whose copies were changed in place.
        EXPECT_EQ(qx_DMTeamManager::scoreOf(b.TeamNumber), stat(b, "Frags"));
        settle();
        if (hit.toldOfA.empty()) {
            EXPECT_TRUE(first.playerStates.empty());
            continue;
        }
        ASSERT_EQ(first.playerStates.size(), 1u);
        const net::Table& told = first.playerStates.front();
        EXPECT_EQ(told.get<net::Table>(first.localId()), hit.toldOfA);
        EXPECT_EQ(told.get<net::Table>(second.localId()),
                  hit.toldOfB.empty() ? std::nullopt : std::optional(hit.toldOfB));
    }
}

/// In free for all the status bar and the round's end give the local player's rank by score, a tie going by the
/// registry's order; the last of two wins nothing.
TEST_F(OnlineMatch, InFreeForAllTheBarAndTheRoundsEndGiveTheLocalPlayersRankByScore) {
    PlayerDataMgr::getInstance().playerDataVo = std::make_unique<PlayerDataVo>();
    BattleMgr& battle = BattleMgr::getInstance();
    battle.selectGameMode = GameModeType::FreeForAll;
    battle.isBotRoom = false;
    Peer& room = peerInRoom(true);
    gameJoinsRoom();
    Peer& other = peerInRoom();
    const net::MemberId self = net::client().localId();
    spawnedBy(room, {self, other.localId()}, 0);
    const auto score = [](net::MemberId id) -> int& {
        return dynamic_cast<qx_DMPlayerStats&>(*qx_MPNetworkPlayer::Get(id)->Stats()).Score;
    };
    BattleView& view = BattleView::getInstance();
    view.Open();
    GameStatBar& bar = *view.gameStatBar;

    const struct {
        int own, others;
        int rank;
    } cases[] = {{5, 2, 1}, {1, 4, 2}, {3, 3, 1}};
    for (const auto& c : cases) {
        qx_MPMaster::Phase = qx_MPMaster::GamePhase::Playing;
        score(self) = c.own;
        score(other.localId()) = c.others;
        for (int frame = 0; frame < 21; ++frame) pump();
        EXPECT_EQ(bar.txtBlueScore->text, LocalizationText::Format("RankNumber", c.rank) + "    ");
        EXPECT_EQ(bar.txtRedScore->text, "");
        // The round is over, as the master's state says with its freeze, and the clock stays off the bar.
        qx_MPMaster::Phase = qx_MPMaster::GamePhase::BetweenGames;
        bar.txtTime->text.clear();
        room.say(kMatchView, "ReceiveFreeze");
        until([&] { return !bar.txtTime->text.empty(); });
        EXPECT_EQ(bar.txtTime->text, LocalizationText::Format("RankNumber", c.rank));
    }
    EXPECT_EQ(PlayerDataMgr::getInstance().playerDataVo->matches, 3);
    EXPECT_EQ(PlayerDataMgr::getInstance().playerDataVo->wins, 2) << "the second of two has not won";
    battle.selectGameMode = GameModeType::TeamDeathMatch;
}

/// The point that ends a team match comes with the master's freeze, between two of the bar's looks at the room: every
/// client's result is the master's, not that of the score the bar showed a moment before.
TEST_F(OnlineMatch, ATeamMatchEndsWithTheResultOfItsFinalPointOnEveryClient) {
    PlayerDataMgr::getInstance().playerDataVo = std::make_unique<PlayerDataVo>();
    BattleMgr& battle = BattleMgr::getInstance();
    battle.selectGameMode = GameModeType::TeamMatch;
    battle.isBotRoom = false;
    Peer& room = peerInRoom(true);
    gameJoinsRoom();
    spawnedBy(room, {net::client().localId()}, 1);
    SceneObject& scene = SceneObject::create("Battle");
    scene.setActive(false);
    SceneController::instance = &scene.add<SceneController>();
    BattleView& view = BattleView::getInstance();
    view.Open();
    GameStatBar& bar = *view.gameStatBar;
    const struct {
        int ownTeam;
        const char* result;
        int wins;
    } cases[] = {{1, "Victory", 1}, {2, "Failure", 0}};
    for (const auto& c : cases) {
        const int winsBefore = PlayerDataMgr::getInstance().playerDataVo->wins;
        SceneController::instance->teamNumber = c.ownTeam;
        qx_MPMaster::Phase = qx_MPMaster::GamePhase::Playing;
        room.setRoomProperties({{BattleMgr::TEAM_1_SCORE, 99}, {BattleMgr::TEAM_2_SCORE, 99}});
        until([&] { return bar.txtRedScore->text == "99" && bar.txtBlueScore->text == "99"; });
        qx_MPMaster::Phase = qx_MPMaster::GamePhase::BetweenGames;
        bar.txtTime->text.clear();
        room.setRoomProperties({{BattleMgr::TEAM_1_SCORE, 100}});
        room.say(kMatchView, "ReceiveFreeze");
        until([&] { return !bar.txtTime->text.empty(); });
        EXPECT_EQ(bar.txtTime->text, LocalizationText::GetText(c.result)) << "team " << c.ownTeam;
        // The side that won the round is credited with the win.
        EXPECT_EQ(PlayerDataMgr::getInstance().playerDataVo->wins - winsBefore, c.wins) << "team " << c.ownTeam;
    }
    SceneController::instance = nullptr;
    battle.selectGameMode = GameModeType::TeamDeathMatch;
}

/// A room's master leaves at the third round start, after a team match's round that ended at its score: the one who
/// takes the room over starts that round from nought, not at a score that would end it at once and report it again.
TEST_F(OnlineMatch, AMasterWhoLeavesAtARoundsStartLeavesTheTeamMatchScoresAtNought) {
    // The menu that he goes back to shows his bag.
    PlayerDataMgr& data = PlayerDataMgr::getInstance();
    data.playerDataVo = std::make_unique<PlayerDataVo>();
    data.curBagId = 1;
    data.playerDataVo->bagWeaponListDic[1] = {{1, {11}}};
    BattleMgr& battle = BattleMgr::getInstance();
    battle.selectGameMode = GameModeType::TeamMatch;
    battle.isBotRoom = false;
    gameCreatesRoom();
    Peer& successor = peerInRoom();
    net::client().setRoomProperties({{BattleMgr::TEAM_1_SCORE, 100}, {BattleMgr::TEAM_2_SCORE, 40}});
    SceneObject& scene = SceneObject::create("Battle");
    scene.setActive(false);
    SceneController::instance = &scene.add<SceneController>();
    battle.multiBattleCount = 2;
    master->StartGame();
    until([&] { return successor.isMaster(); });
    settle();
    EXPECT_EQ(successor.room()->properties.get<std::int32_t>(BattleMgr::TEAM_1_SCORE), 0);
    EXPECT_EQ(successor.room()->properties.get<std::int32_t>(BattleMgr::TEAM_2_SCORE), 0);
    SceneController::instance = nullptr;
    battle.selectGameMode = GameModeType::TeamDeathMatch;
}

TEST_F(OnlineMatch, ATeamSwitchThatEvensTheTeamsCostsADeathAndOneThatDoesNotIsRefused) {
    gameCreatesRoom();
    std::vector<qx_MPNetworkPlayer*> players;
    for (int i = 0; i < 4; ++i) players.push_back(&spawned(peerInRoom()));
    for (qx_MPNetworkPlayer* player : players) player->TeamNumber = player == players.back() ? 2 : 1;
    Peer& onlooker = peers.back();
    qx_MPNetworkPlayer& switcher = *players[0];

    master->TransmitSwitchTeam(&switcher.object());
    EXPECT_EQ(switcher.TeamNumber, 2);
    EXPECT_EQ(switcher.Stats()->getInt("Team"), 2);
    EXPECT_LE(switcher.DamageHandler()->CurrentHealth(), Tenths{});
    until([&] { return std::ranges::count(onlooker.heard, "ReceiveSwitchTeam") == 1; });

    // Two against two: nobody gains by switching.
    master->TransmitSwitchTeam(&players[1]->object());
    stepSeconds(0.2f);
    EXPECT_EQ(players[1]->TeamNumber, 1);
    EXPECT_GT(players[1]->DamageHandler()->CurrentHealth(), Tenths{});
    EXPECT_TRUE(PopupMsgBox::popupMsgBoxView) << "the refusal is not shown";
    settle();
    EXPECT_EQ(std::ranges::count(onlooker.heard, "ReceiveSwitchTeam"), 1);
}

/// A bot room's player fights on the bots' first side, which the board lists under the second team and the status bar
/// counts in blue: the master puts him in that team, however a draw between two empty teams would fall, and his
/// welcome names it. Whoever joins later goes to the smaller team as ever.
TEST_F(OnlineMatch, ABotRoomsPlayerIsPutInTheTeamThatTheBoardListsHimUnderAndAJoinerInTheSmallerOne) {
    PlayerDataMgr::getInstance().playerDataVo = std::make_unique<PlayerDataVo>();
    BattleMgr& battle = BattleMgr::getInstance();
    battle.selectGameMode = GameModeType::TeamDeathMatch;
    battle.isBotRoom = true;
    std::vector<std::string> lines;
    GlobalEvents::ChatMessage.connect(Owner::scene(), [&](const std::string& line, bool) { lines.push_back(line); });
    BattleView::getInstance().Open();
    gameCreatesRoom();
    const net::MemberId self = net::client().localId();
    // The first draw of a team between the two empty ones falls on team 1.
    rng() = Random(3);
    // The level is in: the room's only player has the master spawn him.
    Scenes::loaded().emit(master->CurrentLevel);
    until([&] { return qx_MPNetworkPlayer::Get(self) != nullptr; });
    stepSeconds(0.2f);
    EXPECT_EQ(qx_MPNetworkPlayer::Get(self)->TeamNumber, 2);
    EXPECT_THAT(lines, testing::Contains("Your team is: BLUE"));

    Peer& joiner = peerInRoom();
    EXPECT_EQ(spawned(joiner).TeamNumber, 1);
    battle.isBotRoom = false;
}

/// The master of a match leaves it when its third round starts. A match left in the hangar, before its battle scene
/// came, takes the rounds that it heard with it: the next one begins counting from none.
TEST_F(OnlineMatch, TheNextMatchCountsItsOwnRoundsHoweverTheLastWasLeft) {
    BattleMgr& state = BattleMgr::getInstance();
    gameCreatesRoom();
    master->StartGame();
    master->StartGame();
    until([&] { return state.multiBattleCount == 2; });
    BattleMgr::Disconnect();
    match->destroyNow();

    buildMatch();
    gameCreatesRoom("next room");
    SceneObject& scene = SceneObject::create("Battle");
    scene.setActive(false);
    SceneController::instance = &scene.add<SceneController>();
    master->StartGame();
    until([&] { return state.multiBattleCount != 0 || !SceneController::instance; });
    settle();
    EXPECT_EQ(state.multiBattleCount, 1);
    EXPECT_TRUE(SceneController::instance) << "the match's first round sent its master back to the menu";
    SceneController::instance = nullptr;
}

/// What a player's client streams: platform, position, pitch and yaw, velocity, move input and weapon.
net::Bytes playerState(Vec3 position, float yaw, Vec3 velocity = kZero, Vec2 input = {0, 0}) {
    net::StateStream stream;
    int platform = 0;
    int weapon = 0;
    Vec2 rotation{0, yaw};
    stream.field(platform);
    stream.field(position, 0.01f);
    stream.field(rotation, 0.1f);
    stream.field(velocity, 0.01f);
    stream.field(input, 0.01f);
    stream.field(weapon);
    return stream.take();
}

TEST_F(OnlineMatch, AnAvatarStandsWhereTheMasterPutItThenFollowsItsOwner) {
    gameCreatesRoom();
    Peer& owner = peerInRoom();
    qx_MPNetworkPlayer& avatar = spawned(owner);
    const Vec3 spawn = avatar.LastMasterPosition;
    const auto distanceTo = [&](Vec3 point) { return glm::distance(avatar.object().position(), point); };

    owner.publish({{viewOf(owner), playerState({20, 0, 3}, 90, kZero, {0, 1})}});
    until([&] { return avatar.Player().InputMoveVector.get() == Vec2(0, 1); });
    // It settles afresh each time it is enabled, with the stream already heard.
    avatar.setEnabled(false);
    avatar.setEnabled(true);
    stepSeconds(0.3f);
    EXPECT_LT(distanceTo(spawn), 0.01f) << "it left the master's pose while settling";
    const float masterYaw = toEuler(avatar.LastMasterRotation).y;
    EXPECT_LT(std::abs(std::remainder(avatar.object().eulerAngles().y - masterYaw, 360.f)), 1)
        << "it turned to the stream while settling";
    until([&] { return distanceTo({20, 0, 3}) < 0.05f && std::abs(avatar.object().eulerAngles().y - 90) < 1; });

    // A short step is walked, not jumped.
    owner.publish({{viewOf(owner), playerState({21, 0, 3}, 90)}});
    until([&] { return distanceTo({20, 0, 3}) > 0.01f; });
    EXPECT_GT(distanceTo({21, 0, 3}), 0.1f);
    until([&] { return distanceTo({21, 0, 3}) < 0.05f; });

    // A peer that writes another's view is not heard.
    Peer& hostile = peerInRoom();
    hostile.publish({{viewOf(owner), playerState({-40, 0, 0}, 0)}});
    settle();
    EXPECT_LT(distanceTo({21, 0, 3}), 0.05f);
}

TEST_F(OnlineMatch, AnAvatarIsKeptAboveTheGroundItCanStandOnButNotAboveWhatOthersPushOrPickUp) {
    gameCreatesRoom();
    Peer& owner = peerInRoom();
    qx_MPNetworkPlayer& avatar = spawned(owner);
    struct Case {
        const char* layer;
        float height;
    };
    const std::vector<Case> cases{{"Default", 0}, {"IgnoreBullets", 0}, {"MovableObject", -0.6f}, {"Pickup", -0.6f}};
    float x = 20;
    for (const Case& ground : cases) {
        SCOPED_TRACE(ground.layer);
        x += 10;
        build(fmt::format("{{layer: {}, position: [{}, -0.5, 3], components: [BoxCollider: {{size: [4, 1, 4]}}]}}",
                          ground.layer, x));
        // The owner's game has him a little lower than what stands there.
        owner.publish({{viewOf(owner), playerState({x, -0.6f, 3}, 0)}});
        until([&] { return std::abs(avatar.object().position().x - x) < 0.01f; });
        step(10);
        EXPECT_NEAR(avatar.object().position().y, ground.height, 0.01f);
    }
}

TEST_F(OnlineMatch, AStateLeavesAPlayerWhereHisOwnerSaysHeIsAndOnlyARespawnMovesHim) {
    Peer& room = peerInRoom(true);
    gameJoinsRoom();
    Peer& other = peerInRoom();
    const net::MemberId self = net::client().localId();
    spawnedBy(room, {self, other.localId()}, 1);
    qx_MPNetworkPlayer& own = *qx_MPNetworkPlayer::Get(self);
    qx_MPNetworkPlayer& avatar = *qx_MPNetworkPlayer::Get(other.localId());
    ASSERT_TRUE(own.isLocal());
    // How far from a point he stands, whatever height he has fallen to.
    const auto across = [&](Vec3 point) {
        const Vec3 at = own.object().root().position();
        return glm::distance(Vec2(at.x, at.z), Vec2(point.x, point.z));
    };
    // He has walked on since the master last heard of him.
    own.object().root().setPosition({9, 0, 2});
    own.Player().Rotation.set({5, 30});

    const Quat turned = fromEuler({0, 120, 0});
    const net::Table stale{{"Position", Vec3(4, 0, 4)}, {"Rotation", turned}, {"Score", 7}};
    const net::Table heard{{"Position", Vec3(-6, 0, 1)}, {"Rotation", turned}, {"Score", 3}};
    for (const char* call : {"ReceiveGameState", "ReceivePlayerState"}) {
        SCOPED_TRACE(call);
        room.say(kMatchView, call,
                 {net::Table{{static_cast<int>(self), stale}, {static_cast<int>(other.localId()), heard}}});
        until([&] { return avatar.Stats()->getInt("Score") == 3 && own.Stats()->getInt("Score") == 7; });
        EXPECT_LT(across(Vec3(9, 0, 2)), 0.001f);
        EXPECT_LT(glm::distance(own.Player().Rotation.get(), Vec2(5, 30)), 0.001f);
        EXPECT_EQ(avatar.LastMasterPosition, Vec3(-6, 0, 1));
        avatar.Stats()->Set("Score", 0);
        own.Stats()->Set("Score", 0);
    }

    // Once its owner has said where it is, an avatar stays with what he said: he is not streamed again until he moves.
    other.publish({{viewOf(other), playerState({12, 0, -3}, 45)}});
    const auto avatarAt = [&](Vec3 point) { return glm::distance(avatar.object().position(), point) < 0.05f; };
    until([&] { return avatarAt({12, 0, -3}); });
    room.say(kMatchView, "ReceiveGameState", {net::Table{{static_cast<int>(other.localId()), heard}}});
    until([&] { return avatar.Stats()->getInt("Score") == 3; });
    step(30);
    EXPECT_TRUE(avatarAt({12, 0, -3}));

    room.say(viewOf(net::client()), "ReceivePlayerRespawn", {Vec3(-2, 0, 8), turned});
    until([&] { return across(Vec3(-2, 0, 8)) < 0.001f; });
}

TEST_F(OnlineMatch, AStateLeavesThisClientsPlayerWithWhatHeCarriesAndHolds) {
    build("{name: Items, components: [qx_MPItemList]}");
    Peer& room = peerInRoom(true);
    gameJoinsRoom();
    const int self = net::client().localId();
    room.say(kMatchView, "ReceiveInitialSpawnInfo", {0, net::MemberRef{self}, Vec3(0), kNoRotation, "Soldier", 1});
    until([&] { return qx_MPNetworkPlayer::Get(self) != nullptr; });
    qx_MPNetworkPlayer& own = *qx_MPNetworkPlayer::Get(self);
    auto& inventory = own.object().root().require<qx_PlayerInventory>();
    // Past the thaw that takes up his first weapon a second after he appears.
    stepSeconds(1.2f);
    const ItemType& rifle = *ItemType::find("M4");
    const ItemType& pistol = *ItemType::find("Pistol");

    // His loadout, less a burst from the rifle, with the pistol in hand.
    inventory.TryGiveItem(rifle);
    inventory.TryGiveUnits(*rifle.Unit, 90);
    inventory.TryGiveItem(pistol);
    inventory.find(rifle)->count = 17;
    own.Player().SetWeapon.TryStart(6);
    until([&] {
        return inventory.currentItemType() == &pistol && own.Player().CurrentWeaponWielded.get() &&
               !own.Player().SetWeapon.active();
    });
    const net::Value carried = own.Stats()->Get("Items");

    // What the master last heard of him: the loadout as it was given, the grenade that he has since thrown, and the
    // rifle in hand.
    const net::Table stale{
        {"Items", net::Table{{"M4", 30}, {rifle.Unit->name, 180}, {"Grenade", 1}}}, {"Weapon", 11}, {"Score", 7}};
    for (const char* call : {"ReceiveGameState", "ReceivePlayerState"}) {
        SCOPED_TRACE(call);
        room.say(kMatchView, call, {net::Table{{self, stale}}});
        until([&] { return own.Stats()->getInt("Score") == 7; });
        EXPECT_FALSE(own.Player().SetWeapon.active());
        step(30);
        EXPECT_EQ(own.Stats()->Get("Items"), carried);
        EXPECT_EQ(inventory.currentItemType(), &pistol);
        own.Stats()->Set("Score", 0);
    }
}

TEST_F(OnlineMatch, TheMasterPushesABodyOnlyForAPlayerBesideItPushingAwayAndNotTwiceInAMoment) {
    gameCreatesRoom();
    Peer& pusher = peerInRoom();
    Peer& stranger = peerInRoom();
    qx_MPNetworkPlayer& avatar = spawned(pusher);
    SceneObject& body = avatar.Player().object();
    body.add<CapsuleCollider>([](CapsuleCollider& capsule) {
        capsule.center = {0, 0.9f, 0};
        capsule.radius = 0.3f;
        capsule.height = 1.8f;
    });
    body.add<qx_Controller>();
    constexpr net::ViewId kCrateView = 9;
    build("{position: [0, -0.5, 0], components: [BoxCollider: {size: [40, 1, 40], static: true}]}");
    SceneObject& crate = build(R"(
name: Crate
components: [NetworkView: {id: 9}, RigidBody: {mass: 3}, BoxCollider: {center: [0, 0.5, 0]}, qx_MPPushableRigidbody]
)");
    crate.get<qx_MPPushableRigidbody>()->PhysicsPushMode = qx_MPPushableRigidbody::PushForceMode::Kinetic;
    int asked = 0;
    int heard = 0;
    const Tracked listening;
    net::client().callReceived.connect(&listening, [&](const net::Call& call, net::MemberId) {
        heard += call.name == "RequestPushRigidBody" ? 1 : 0;
    });
    const auto ask = [&](Peer& peer, Vec3 direction, Vec3 point) {
        peer.send(net::Target::master(), {kCrateView, "RequestPushRigidBody", {direction, point}});
        ++asked;
    };
    // How far the crate goes for what is asked, from where it stood beside the avatar, once the master has had
    // every request: one that came late would push the crate of the next case.
    const auto pushed = [&](const std::function<void()>& asking) {
        crate.setPose({1.5f, 0, 0}, kNoRotation);
        crate.get<RigidBody>()->setVelocity(kZero);
        stepSeconds(0.1f);
        asking();
        until([&] { return heard == asked; });
        settle();
        return glm::distance(crate.position(), Vec3(1.5f, 0, 0));
    };
    const Vec3 away(1, 0, 0);
    const Vec3 side(1, 0.5f, 0);
    const float once = pushed([&] { ask(pusher, away, side); });
    EXPECT_GT(once, 0.05f);
    const float twice = pushed([&] {
        ask(pusher, away, side);
        ask(pusher, away, side);
    });
    EXPECT_NEAR(twice, once, once * 0.2f) << "a second push in the same moment counted";
    EXPECT_LT(pushed([&] { ask(pusher, -away, side); }), 0.001f) << "a push towards the pusher counted";
    EXPECT_LT(pushed([&] { ask(stranger, away, side); }), 0.001f) << "a member without a player pushed";
    EXPECT_LT(pushed([&] { ask(pusher, away, side + Vec3(6, 0, 0)); }), 0.001f) << "a push from afar counted";
}

/// The other clients' copies of the ball only follow the master's, so it is there that every player kicks it.
TEST_F(OnlineMatch, OnTheMasterEveryPlayerWhoWalksUpToTheBallKicksIt) {
    gameCreatesRoom();
    qx_MPNetworkPlayer& kicker = spawned(peerInRoom());
    build("{position: [0, -0.5, 0], components: [BoxCollider: {size: [40, 1, 40], static: true}]}");
    const SceneObject& ball = build(
        "{name: Ball, position: [0, 0.11, 0.6], components: [SphereCollider: {radius: 0.11}, RigidBody: {mass: 8}, "
        "Football]}");
    kicker.SetPosition(kZero, kNoRotation);
    stepSeconds(1);
    EXPECT_GT(ball.position().z, 1.5f) << "the avatar walked up to the ball, and it lies still";
}

TEST_F(OnlineMatch, WhenAPlayerLeavesTheMasterLetsABodyGiveWayUnderThoseOnIt) {
    gameCreatesRoom();
    Peer& rider = peerInRoom();
    Peer& leaver = peerInRoom();
    qx_MPNetworkPlayer& riding = spawned(rider);
    spawned(leaver);
    SceneObject& deck =
        build("{position: [0, 2, 0], components: [NetworkView: {id: 9}, BoxCollider, RigidBody, qx_MPMovingPlatform]}");
    step();
    qx_PlayerEventHandler& hub = riding.Player();
    hub.Platform.bind(&hub, [&] { return &deck; });
    leaver.disconnect();
    until([] { return net::client().playerCount() == 2; });
    step();
    EXPECT_NEAR(deck.position().y, 1.9f, 1e-4f);
    EXPECT_NEAR(deck.eulerAngles().y, 0, 1e-4f);
    stepSeconds(1.1f);
    EXPECT_NEAR(deck.eulerAngles().y, 0.1f, 1e-3f);
}

struct LyingWeapon : ItemPickup {
    void onTaken(SceneObject&) override {}
};

TEST_F(OnlineMatch, OfTwoWhoTakeOneWeaponOneGetsItAndAJoinerSeesItGone) {
    SceneObject& weapon = SceneObject::create("Weapon");
    weapon.setPosition({1, 0, 0});
    weapon.add<LyingWeapon>();
    build(R"(
name: Controller
components: [NetworkView: {id: 20}, qx_MPItemList, qx_MPPickupManager]
)");
    const int id = qx_MPPickupManager::idAt({1, 0, 0});
    EXPECT_EQ(id, 10000);
    gameCreatesRoom();
    Peer& first = peerInRoom();
    Peer& second = peerInRoom();
    spawned(first);
    spawned(second);
    for (Peer* taker : {&first, &second}) taker->say(20, "ReceiveWeaponPickup", {id, "", taker->localId()});
    // Nor may anyone take it in another's name.
    second.say(20, "ReceiveWeaponPickup", {id, "", first.localId()});
    until([&] { return !first.pickupsGiven.empty(); });
    settle();
    EXPECT_EQ(first.pickupsGiven.size(), 1u);

    Peer& late = peerInRoom();
    spawned(late);
    until([&] { return !late.lastGameState.empty(); });
    EXPECT_EQ(late.lastGameState.get<bool>(id), false);
}

/// The pick-ups lying where the level has none, each with its id.
std::map<int, ItemPickup*> droppedPickups() {
    std::map<int, ItemPickup*> found;
    for (ItemPickup* pickup : World::findComponents<ItemPickup>()) {
        if (pickup->ID >= 100'000) found[pickup->ID] = pickup;
    }
    return found;
}

TEST_F(OnlineMatch, OneWhoJoinsLaterIsToldOfTheWeaponsLyingDroppedWhereTheyRestAndForHowLong) {
    SceneObject& levels = SceneObject::create("LevelsWeapon");
    levels.setPosition({1, 0, 0});
    levels.add<LyingWeapon>();
    build("components: [NetworkView: {id: 20}, qx_MPItemList, qx_MPPickupManager]");
    gameCreatesRoom();
    // A weapon that the master has seen dropped, thrown ahead of its dropper onto the ground.
    build("{position: [0, -0.5, 0], components: [BoxCollider: {size: [40, 1, 40], static: true}]}");
    auto& dropper = build(
                        "{position: [5, 0, 5], components: [qx_PlayerItemDropper: "
                        "{pickupTemplate: Prefab/Model/Player/DroppedWeapon}]}")
                        .require<qx_PlayerItemDropper>();
    ASSERT_TRUE(dropper.TryDropItem(*ItemType::find("M4"), 18));
    stepSeconds(1);
    ASSERT_EQ(droppedPickups().size(), 1u);
    const ItemPickup& dropped = *droppedPickups().begin()->second;

    Peer& late = peerInRoom();
    spawned(late);
    until([&] { return !late.lyingItems.empty(); });
    const float lifeLeft = dropped.object().require<qx_Remover>().secondsLeft();
    settle();
    ASSERT_EQ(late.lyingItems.size(), 1u) << "the level's own pick-up is not a dropped one";
    const net::Arguments& told = late.lyingItems.front();
    EXPECT_EQ(told.at(0).as<int>(), dropped.ID);
    EXPECT_EQ(told.at(1).as<std::string>(), "M4");
    EXPECT_LT(glm::distance(*told.at(2).as<Vec3>(), dropped.object().position()), 1e-3f);
    EXPECT_EQ(told.at(4).as<int>(), 18);
    // Less the few frames that the word took.
    EXPECT_NEAR(*told.at(5).as<float>(), lifeLeft, 0.2f);
}

/// The level's own pick-ups are numbered by where they lie, into the hundreds of thousands on the maps there are; a
/// weapon dropped is numbered clear of every one, however many were dropped before it.
TEST_F(OnlineMatch, ADroppedWeaponIsNumberedClearOfTheLevelsOwnPickups) {
    SceneObject& levels = SceneObject::create("LevelsWeapon");
    levels.setPosition({26, 0, 0});
    levels.add<LyingWeapon>();
    build("components: [NetworkView: {id: 20}, qx_MPItemList, qx_MPPickupManager]");
    gameCreatesRoom();
    const int levelsId = qx_MPPickupManager::idAt({26, 0, 0});
    ASSERT_EQ(levels.require<LyingWeapon>().ID, levelsId);
    // As though the drops of a long evening had come just short of it.
    ItemDropper::noteDropId(levelsId - 1);
    std::vector<int> numbers;
    GlobalEvents::TransmitDropItem.connect(&levels, [&numbers](const ItemDrop& drop) { numbers.push_back(drop.id); });
    auto& dropper = build(
                        "{position: [5, 0, 5], components: [qx_PlayerItemDropper: "
                        "{pickupTemplate: Prefab/Model/Player/DroppedWeapon}]}")
                        .require<qx_PlayerItemDropper>();
    ASSERT_TRUE(dropper.TryDropItem(*ItemType::find("M4"), 18));
    ASSERT_EQ(numbers.size(), 1u);
    EXPECT_NE(numbers.front(), levelsId) << "the dropped weapon and the level's lie under one number";
}

TEST_F(OnlineMatch, AJoinerLaysTheWeaponsThatTheMasterSaysAreLyingOnceEachAndOnlyForTheirTime) {
    build("components: [NetworkView: {id: 20}, qx_MPItemList, qx_MPPickupManager]");
    Peer& room = peerInRoom(true);
    gameJoinsRoom();
    Peer& other = peerInRoom();
    const auto lying = [&](Peer& teller, net::Arguments arguments) {
        teller.say(20, "ReceiveLyingItem", std::move(arguments));
        settle();
    };

    // Nobody but the master, and nothing that could not lie in a level.
    lying(other, {100'001, "M4", Vec3(3, 0, 2), 90.f, 18, 20.f});
    const float nan = std::nanf("");
    for (const net::Arguments& unsound :
         std::vector<net::Arguments>{{100'002, "Nothing", Vec3(3, 0, 2), 90.f, 18, 2.5f},
                                     {100'003, "M4", Vec3(nan, 0, 2), 90.f, 18, 2.5f},
                                     {100'004, "M4", Vec3(3, 0, 2), nan, 18, 2.5f},
                                     {100'005, "M4", Vec3(3, 0, 2), 90.f, -1, 2.5f},
                                     {100'006, "M4", Vec3(3, 0, 2), 90.f, 18, 1e9f}}) {
        lying(room, unsound);
    }
    EXPECT_TRUE(droppedPickups().empty());

    lying(room, {100'001, "M4", Vec3(3, 0, 2), 90.f, 18, 20.f});
    lying(room, {100'001, "M4", Vec3(3, 0, 2), 90.f, 18, 20.f});
    ASSERT_EQ(droppedPickups().size(), 1u);
    const ItemPickup& pickup = *droppedPickups().at(100'001);
    EXPECT_EQ(pickup.Type, ItemType::find("M4"));
    EXPECT_EQ(pickup.Amount, 18);
    EXPECT_LT(glm::distance(pickup.object().position(), Vec3(3, 0, 2)), 1e-3f);
    EXPECT_NEAR(pickup.object().eulerAngles().y, 90, 0.1f);
    // Taken at the master's word, as a weapon dropped before one's eyes is.
    room.say(20, "ReceivePickup", {100'001, room.localId()});
    settle();
    EXPECT_TRUE(droppedPickups().empty()) << "taken by another, it still lies here";

    // A few seconds are left to it; the word takes less than two to arrive.
    lying(room, {100'008, "M4", Vec3(6, 0, 2), 0.f, 30, 3.f});
    EXPECT_EQ(droppedPickups().size(), 1u);
    stepSeconds(3.1f);
    EXPECT_TRUE(droppedPickups().empty()) << "it outlives its time";

    // However often he is told, no more lie than a room could drop.
    for (int id = 200'000; id < 200'100; ++id)
        room.say(20, "ReceiveLyingItem", {id, "M4", Vec3(6, 0, 2), 0.f, 30, 3.f});
    settle();
    EXPECT_EQ(droppedPickups().size(), 64u);
    stepSeconds(3.1f);
    ASSERT_TRUE(droppedPickups().empty());

    // Master later, he numbers his own drops past those he was told of, not like one of them.
    lying(room, {20'000'000, "M4", Vec3(6, 0, 2), 0.f, 30, 3.f});
    qx_Gameplay::setMaster(true);
    auto& dropper = build(
                        "{position: [5, 0, 5], components: [qx_PlayerItemDropper: "
                        "{pickupTemplate: Prefab/Model/Player/DroppedWeapon}]}")
                        .require<qx_PlayerItemDropper>();
    ASSERT_TRUE(dropper.TryDropItem(*ItemType::find("M4"), 18));
    const std::map<int, ItemPickup*> dropped = droppedPickups();
    ASSERT_EQ(dropped.size(), 2u);
    EXPECT_GT(dropped.rbegin()->first, 20'000'000);
}

/// A joiner hears of the weapons lying, and of those dropped meanwhile, only once his level has loaded: each lies there
/// no longer than it does for the others.
TEST_F(OnlineMatch, WhatAJoinerIsToldWhileHisLevelLoadsLiesOnlyForWhatIsLeftOfItsTime) {
    build("components: [NetworkView: {id: 20}, qx_MPItemList, qx_MPPickupManager]");
    Peer& room = peerInRoom(true);
    gameJoinsRoom();
    Peer& other = peerInRoom();
    qx_MPNetworkPlayer& dropping = spawnedBy(room, other);
    auto& dropper = build("{components: [qx_PlayerItemDropper: {pickupTemplate: Prefab/Model/Player/DroppedWeapon}]}")
                        .require<qx_PlayerItemDropper>();
    dropper.object().setParent(&dropping.object());
    const int droppedId = 300'001;
    // Not even the master drops a weapon where no level reaches.
    room.say(viewOf(other), "ReceiveDropItem", {"M4", Vec3(500'000, 0, 2), 0.f, dropping.ID(), 300'000, 18});
    settle();
    EXPECT_TRUE(droppedPickups().empty());

    net::client().setHeld(true);
    room.say(20, "ReceiveLyingItem", {100'001, "M4", Vec3(3, 0, 2), 0.f, 18, 3.f});
    room.say(20, "ReceiveLyingItem", {100'002, "M4", Vec3(4, 0, 2), 0.f, 18, 1.5f});
    room.say(viewOf(other), "ReceiveDropItem", {"M4", Vec3(5, 0, 2), 0.f, dropping.ID(), droppedId, 18});
    // The level takes 2.2 s to load.
    for (int frame = 0; frame < 60; ++frame) pump();
    stepSeconds(1.2f);
    net::client().setHeld(false);
    pump();
    const std::map<int, ItemPickup*> lying = droppedPickups();
    EXPECT_TRUE(lying.contains(100'001));
    EXPECT_FALSE(lying.contains(100'002)) << "its time ran out while the level loaded";
    ASSERT_TRUE(lying.contains(droppedId));
    // At most its longest life, two seconds more than this, less the wait.
    EXPECT_LE(lying.at(droppedId)->object().require<qx_Remover>().secondsLeft(),
              qx_PlayerItemDropper::lifeTimeFor(true, false, 0));
    stepSeconds(0.9f);
    EXPECT_FALSE(droppedPickups().contains(100'001)) << "it outlives the master's copy";

    // What is told after the load waits for nothing.
    room.say(20, "ReceiveLyingItem", {100'003, "M4", Vec3(3, 0, 2), 0.f, 18, 3.f});
    until([] { return droppedPickups().contains(100'003); });
    EXPECT_GT(droppedPickups().at(100'003)->object().require<qx_Remover>().secondsLeft(), 2.f);
}

/// The round's clock of one who joins a round under way runs with the master's, however long his level took to load.
TEST_F(OnlineMatch, AJoinersClockCountsTheTimeThatHisLevelTookToLoad) {
    Peer& room = peerInRoom(true);
    gameJoinsRoom();
    net::client().setHeld(true);
    room.say(kMatchView, "ReceiveGameState", {net::Table{{"Phase", 1}, {"TimeLeft", 100.f}, {"Duration", 300.f}}});
    for (int frame = 0; frame < 30; ++frame) pump();
    stepSeconds(2.5f);
    net::client().setHeld(false);
    pump();
    EXPECT_FLOAT_EQ(qx_MPClock::Duration(), 300);
    EXPECT_NEAR(qx_MPClock::TimeLeft(), 97, 0.1f);
}

TEST_F(OnlineMatch, TheMastersReplayOfAShotDoesTheDamageWithoutWaitingForTheAvatar) {
    writeContent("Prefab/Model/Figure/Stand.yaml", "{children: [{name: WeaponMount, position: [0.2, 1.3, 0.3]}]}");
    writeContent("Prefab/Test/Avatar.yaml", "{template: Prefab/Model/Player/Remote/Avatar, with: {figure: Stand}}");
    match->get<qx_MPPlayerSpawner>()->AvailablePlayerTypes.front().RemotePrefab = &Template::load("Prefab/Test/Avatar");
    match->get<qx_MPPlayerSpawner>()->ValidatePlayerTypes();
    auto& target = build("{position: [0.2, 1.3, 8], components: [SphereCollider: {radius: 0.6}, qx_DamageHandler]}")
                       .require<qx_DamageHandler>();
    gameCreatesRoom();
    Peer& shooter = peerInRoom();
    qx_MPNetworkPlayer& avatar = spawned(shooter);
    stepSeconds(0.6f);
    constexpr int kM4 = 11;
    shooter.say(viewOf(shooter), "Start_SetWeapon", {kM4});
    until([&] { return avatar.Player().CurrentWeaponWielded.get() && !avatar.Player().SetWeapon.active(); });

    int replayed = 0;
    auto& gun = avatar.object().child("Weapons/M4").require<Shooter>();
    gun.released.bind(&gun, [&] { ++replayed; });
    // Three shots that arrive together, faster than the avatar's own rate of fire, all land.
    for (int shot = 0; shot < 3; ++shot)
        shooter.say(viewOf(shooter), "FireWeapon", {kM4, Vec3(0.2f, 1.3f, 0.5f), kNoRotation});
    until([&] { return avatar.Shots == 3; });
    step(4);
    EXPECT_EQ(replayed, 3);
    EXPECT_LT(target.CurrentHealth(), Tenths(10));

    // A flood is not replayed for ever: only the latest shots wait, and the backlog soon ends.
    for (int shot = 0; shot < 200; ++shot)
        shooter.say(viewOf(shooter), "FireWeapon", {kM4, Vec3(0.2f, 1.3f, 0.5f), kNoRotation});
    until([&] { return avatar.Shots == 203; });
    step(40);
    const int afterBacklog = replayed;
    step(60);
    EXPECT_EQ(replayed, afterBacklog) << "the avatar was still replaying a flood of shots";
}

TEST_F(OnlineMatch, ChatLinesAreCutFilteredAndReachThoseWhoComeLater) {
    qx_MPDemoChat& chat =
        build("{name: Chat, components: [NetworkView: {id: 30}, qx_MPDemoChat]}").require<qx_MPDemoChat>();
    gameCreatesRoom();
    Peer& talker = peerInRoom();
    const std::string name = "[Player " + std::to_string(talker.localId()) + "] ";
    talker.say(30, "AddChatMessage", {"say f00k"});
    talker.say(30, "AddChatMessage", {std::string(60, 'a')});
    until([&] { return !chat.messages().empty(); });
    settle();
    std::vector<std::string> lines;
    std::ranges::copy_if(chat.messages(), std::back_inserter(lines),
                         [&](const std::string& line) { return line.starts_with(name); });
    // 50 characters after the name, in one line: the battle view wraps it by words where it shows it.
    EXPECT_THAT(lines, testing::ElementsAre(name + std::string(50, 'a')));

    qx_MPDemoChat::AddMessage("hello", true);
    Peer& late = peerInRoom();
    until([&] { return std::ranges::count(late.heard, "AddChatMessage") == 1; });
}

TEST_F(OnlineMatch, TheMasterRespawnsAPlayerAtASpawnPointAndTellsEveryone) {
    gameCreatesRoom();
    Peer& other = peerInRoom();
    qx_MPNetworkPlayer& avatar = spawned(other);
    build("{name: Spawn, position: [6, 0, -5], components: [qx_SpawnPoint]}");
    settle();
    other.heard.clear();
    qx_MPPlayerSpawner::TransmitRespawn(avatar.object());
    until([&] { return std::ranges::count(other.heard, "ReceivePlayerRespawn") == 1; });
    settle();
    EXPECT_LT(glm::distance(avatar.object().root().position(), Vec3(6, 0, -5)), 0.01f);
}

TEST_F(OnlineMatch, TheMasterListsTheOthersAndWhetherEachHasAViewHere) {
    qx_MPDemoChat& chat =
        build("{name: Chat, components: [NetworkView: {id: 30}, qx_MPDemoChat]}").require<qx_MPDemoChat>();
    gameCreatesRoom();
    const Peer& other = peerInRoom();
    settle();
    const auto dumped = [&] {
        chat.Clear();
        master->DebugDumpPlayers();
        return chat.messages().empty() ? std::string() : chat.messages().back();
    };
    const int id = other.localId();
    const bool hasView = std::ranges::any_of(World::findComponents<net::NetworkView>(Inactive::Include),
                                             [&](const net::NetworkView* view) { return view->ownerId() == id; });
    ASSERT_FALSE(hasView);
    EXPECT_EQ(dumped(), fmt::format("Players (excluding self): {} (has no view)", id));
    build(fmt::format("{{components: [NetworkView: {{id: {}}}]}}", id * 1000 + 1));
    EXPECT_EQ(dumped(), fmt::format("Players (excluding self): {} (has view)", id));
}

/// A connection on its own, as the lobby drives it, without a master that would load a level.
class MatchStart : public OnlineMatch {
protected:
    MatchStart() {
        match->setActive(false);
        BattleMgr::getInstance().selectGameMode = GameModeType::TeamDeathMatch;
        BattleMgr::getInstance().isBotRoom = false;
        qx_MPConnection::joinGameType = JoinGameType::CreateRoom;
        MPMatchGameView::isStartMatch = true;
    }

    ~MatchStart() override {
        qx_MPConnection::StayConnected = false;
        qx_MPConnection::JoinedLobbySuccess = false;
        MPMatchGameView::isStartMatch = false;
    }

    qx_MPConnection& connect() {
        qx_MPConnection& connection = SceneObject::create("Mode").add<qx_MPConnection>([](qx_MPConnection& added) {
            added.LogOnTimeOut = 0.5f;
            added.MaxConnectionAttempts = 2;
        });
        qx_MPConnection::StayConnected = true;
        return connection;
    }

    void offerRoom(std::string name, net::Table properties, int maxPlayers, std::string password = {}) {
        Peer& peer = peers.emplace_back();
        peer.settings.nameServer = server.address();
        peer.connect(qx_Gameplay::kVersion);
        until([&] { return peer.state() == net::ClientState::InLobby; });
        peer.createRoom({std::move(name), std::move(properties), {"Map", "Mode", "Platform"}, std::move(password)});
        until([&] { return peer.inRoom(); });
        peer.setMaxPlayers(maxPlayers);
        // The lobby must list the room as it now is before anyone chooses among the rooms.
        if (!watcher) {
            watcher = &peers.emplace_back();
            watcher->settings.nameServer = server.address();
            watcher->connect(qx_Gameplay::kVersion);
        }
        until([&, name = peer.room()->name] {
            return std::ranges::any_of(watcher->roomList(), [&](const net::RoomListing& room) {
                return room.name == name && room.maxPlayers == maxPlayers;
            });
        });
    }

    Peer* watcher = nullptr;
};

TEST_F(MatchStart, AQuickMatchTakesOnlyAnOpenPublicRoomOfItsMode) {
    offerRoom("locked", {{"Mode", 1}}, 4, "secret");
    offerRoom("otherMode", {{"Mode", 2}}, 4);
    offerRoom("noMode", {}, 4);
    offerRoom("unlimited", {{"Mode", 1}}, 0);
    offerRoom("full", {{"Mode", 1}}, 1);
    connect();
    until([] { return net::client().inRoom(); });
    EXPECT_TRUE(net::client().room()->name.starts_with("Room5"));
    EXPECT_TRUE(net::client().isMaster());
    EXPECT_EQ(net::client().room()->maxPlayers, 16);
    EXPECT_TRUE(BattleMgr::getInstance().isBotRoom) << "a quick team deathmatch alone is played with bots";

    // Once the room is lost, the next entry finds an open one. The lost room is full until it is gone, since its
    // listing may outlive the leave for a moment.
    offerRoom("open", {{"Mode", 1}}, 4);
    const std::string lost = net::client().room()->name;
    net::client().setMaxPlayers(1);
    until([&] {
        return std::ranges::any_of(watcher->roomList(), [&](const net::RoomListing& room) {
            return room.name == lost && room.maxPlayers == 1;
        });
    });
    net::client().disconnect();
    until([] { return net::client().inRoom(); });
    EXPECT_EQ(net::client().room()->name, "open");
}

TEST_F(MatchStart, AModeAboveThePlayersLevelIsRefusedAndThePlayerStaysInTheLobby) {
    offerRoom("open", {{"Mode", static_cast<int>(GameModeType::PistolMatch)}}, 4);
    BattleMgr::getInstance().selectGameMode = GameModeType::PistolMatch;
    PlayerDataMgr::getInstance().playerDataVo = std::make_unique<PlayerDataVo>();
    PlayerDataMgr::getInstance().playerDataVo->lv = 9;
    connect();
    until([] { return qx_MPConnection::JoinedLobbySuccess; });
    EXPECT_FALSE(MPMatchGameView::isStartMatch);
    ASSERT_TRUE(PopupMsgBox::popupMsgBoxView);
    EXPECT_EQ(PopupMsgBox::popupMsgBoxView->object().require<ui::Text>("BG/Msg").text,
              BattleMgr::getGameModeStr(GameModeType::PistolMatch) + "\n" + LocalizationText::Format("UseLvUnlock", 10))
        << "the mode's name and the level stand apart";
    stepSeconds(2);
    settle();
    EXPECT_EQ(net::client().state(), net::ClientState::InLobby) << "it left the lobby or entered a room";

    PlayerDataMgr::getInstance().playerDataVo->lv = 10;
    MPMatchGameView::isStartMatch = true;
    qx_MPConnection::Instance->startJoinMatch();
    until([] { return net::client().inRoom(); });
    EXPECT_EQ(net::client().room()->name, "open");
}

TEST_F(MatchStart, AKnifeFightRefusesTheChainsawAndTakesTheKnife) {
    WeaponMgr::getInstance().loadWeaponsXml();
    PlayerDataMgr& data = PlayerDataMgr::getInstance();
    data.playerDataVo = std::make_unique<PlayerDataVo>();
    data.playerDataVo->lv = 12;
    data.curBagId = 1;
    offerRoom("blades", {{"Mode", static_cast<int>(GameModeType::Knives)}}, 4);
    BattleMgr::getInstance().selectGameMode = GameModeType::Knives;
    constexpr int kChainsaw = 47, kKnife = 9;

    data.playerDataVo->bagWeaponListDic[1] = {{1, {11}}, {3, {kChainsaw}}};
    connect();
    until([] { return PopupMsgBox::popupMsgBoxView.get() != nullptr; });
    settle();
    EXPECT_EQ(net::client().state(), net::ClientState::Disconnected) << "the chainsaw has no place in a knife fight";
    PopupMsgBox::Hide();
    qx_MPConnection::Instance->object().destroyNow();

    data.playerDataVo->bagWeaponListDic[1] = {{1, {11}}, {3, {kKnife}}};
    MPMatchGameView::isStartMatch = true;
    connect();
    until([] { return net::client().inRoom(); });
    EXPECT_EQ(net::client().room()->name, "blades");
}

/// Choosing another mode than the one whose connection is in the lobby hands the link to that mode's connection. The
/// lobby lists its rooms again only when one changes, so the new connection must not wait for that list: it enters a
/// room at once, not once an attempt's time has run out.
TEST_F(MatchStart, TheConnectionOfANewlyChosenModeEntersARoomWithoutWaitingOutAnAttempt) {
    MPMatchGameView::isStartMatch = false;
    qx_MPConnection& first = connect();
    until([] { return qx_MPConnection::JoinedLobbySuccess; });
    settle();

    first.object().setActive(false);
    BattleMgr::getInstance().selectGameMode = GameModeType::FreeForAll;
    MPMatchGameView::isStartMatch = true;
    qx_MPConnection::JoinedLobbySuccess = false;
    qx_MPConnection& second = connect();
    second.LogOnTimeOut = 7;
    // As the starter does, online play is switched on only once the new connection has started.
    qx_MPConnection::StayConnected = false;
    step();
    qx_MPConnection::StayConnected = true;
    const double started = Time::now();
    until([] { return net::client().inRoom(); });
    EXPECT_LT(Time::now() - started, 3) << "the match start waited for a list of rooms that no change brought";
    EXPECT_TRUE(net::client().isMaster());
}

/// The first link of the game is made from a client that never had one; the chat names the cloud it goes to, as the
/// starter switches online play on just after the connection has started.
TEST_F(MatchStart, TheFirstLinkSaysWhichCloudItGoesTo) {
    if (net::client().state() != net::ClientState::PeerCreated) GTEST_SKIP() << "this process linked already";
    MPMatchGameView::isStartMatch = false;
    net::client().settings.preferredRegion = net::Region::us;
    std::vector<std::string> lines;
    GlobalEvents::ChatMessage.connect(Owner::scene(), [&](const std::string& line, bool) { lines.push_back(line); });
    connect();
    qx_MPConnection::StayConnected = false;
    step();
    qx_MPConnection::StayConnected = true;
    until([] { return qx_MPConnection::JoinedLobbySuccess; });
    EXPECT_THAT(lines, testing::Contains("Connecting to the US cloud ..."));
    EXPECT_THAT(lines, testing::Not(testing::Contains("PeerCreated")));
}

/// A room's creator who lost his link in the battle comes back by creating it again, which the others still in it make
/// a refusal. That is one more failed attempt, not the end of the match start that would leave him in the battle with
/// nobody: once the attempts run out he is disconnected and sent back.
TEST_F(MatchStart, InABattleARefusedReentryIsRetriedUntilTheAttemptsRunOut) {
    offerRoom("Arena", {{"Mode", 1}}, 4);
    qx_MPConnection::joinGameType = JoinGameType::CreateNewRoom;
    BattleMgr::getInstance().createMatchVo.roomName = "Arena";
    SceneObject& battle = SceneObject::create("Battle");
    battle.setActive(false);
    SceneController::instance = &battle.add<SceneController>();
    int disconnections = 0;
    GlobalEvents::Disconnected.connect(Owner::scene(), [&] { ++disconnections; });
    connect();
    until([&] { return disconnections > 0; });
    EXPECT_EQ(net::client().state(), net::ClientState::Disconnected);
    EXPECT_FALSE(qx_MPConnection::StayConnected);
    SceneController::instance = nullptr;
}

TEST_F(MatchStart, WithTheServerGoneItGivesUpAndCleansUp) {
    std::optional<test::LocalRoomServer> doomed(std::in_place);
    net::client().settings.nameServer = doomed->address();
    int disconnections = 0;
    GlobalEvents::Disconnected.connect(Owner::scene(), [&] { ++disconnections; });
    connect();
    until([] { return net::client().inRoom(); });
    doomed.reset();
    until([&] { return disconnections == 1; });
    EXPECT_FALSE(qx_MPConnection::StayConnected);
    EXPECT_FALSE(MPMatchGameView::isStartMatch);
    EXPECT_EQ(net::client().state(), net::ClientState::Disconnected);
    settle();
    EXPECT_EQ(net::client().state(), net::ClientState::Disconnected) << "it tried again after giving up";
}

class RegionSwitch : public EngineTest {};

TEST_F(RegionSwitch, OnlyChinaIsLeftAndOnlyForARegionThatTheNetworkCanReach) {
    const net::Settings saved = net::client().settings;
    const bool online = Device::reachability() != Reachability::None;
    const net::Region reached =
        Device::reachability() == Reachability::CarrierData ? net::Region::asia : net::Region::rue;
    struct Case {
        net::Region preferred;
        bool offline;
        net::Region expected;
        net::Hosting hosting;
    };
    const Case cases[] = {
        {net::Region::cn, true, net::Region::cn, net::Hosting::BestRegion},
        {net::Region::eu, false, net::Region::eu, net::Hosting::FixedRegion},
        {net::Region::asia, true, net::Region::asia, net::Hosting::FixedRegion},
        {net::Region::cn, false, online ? reached : net::Region::cn, net::Hosting::BestRegion},
    };
    for (const Case& c : cases) {
        net::client().settings.preferredRegion = c.preferred;
        net::client().settings.hosting = net::Hosting::FixedRegion;
        Device::setOffline(c.offline);
        qx_MPConnection().checkSwitchServer();
        EXPECT_EQ(net::client().settings.preferredRegion, c.expected) << net::regionCode(c.preferred) << c.offline;
        EXPECT_EQ(net::client().settings.hosting, c.hosting) << net::regionCode(c.preferred) << c.offline;
    }
    Device::setOffline(false);
    net::client().settings = saved;
}

class Hangar : public EngineTest {};

TEST_F(Hangar, TheStarterKeepsOnlyTheChosenModeActive) {
    SceneMgr::getInstance().loadScenesData();
    BattleMgr& battle = BattleMgr::getInstance();
    battle.selectGameMode = GameModeType::FreeForAll;
    battle.createMatchVo.selectMap = 2;
    Scenes::load("MP_Hangar_Menu");
    ASSERT_TRUE(stepUntil([] { return MPMatchGameView::getInstance() && World::find("GameModes"); }));
    step(2);
    const auto activeModes = [] {
        std::vector<std::string> names;
        for (const SceneObject* mode : World::find("GameModes")->children()) {
            if (mode->activeSelf()) names.push_back(mode->name());
        }
        return names;
    };
    EXPECT_THAT(activeModes(), testing::ElementsAre("DeathMatch"));
    EXPECT_EQ(MPMatchGameView::getInstance()->currMPConnection.get(), qx_MPConnection::Instance.get());
    EXPECT_EQ(qx_MPMaster::Instance()->CurrentLevel, "City");
    EXPECT_EQ(qx_MPTeamManager::TeamCount(), 1);

    // A team match is played on the team deathmatch's object, with its two teams.
    battle.selectGameMode = GameModeType::TeamMatch;
    MPMatchGameView::getInstance()->StartMatch();
    step();
    EXPECT_THAT(activeModes(), testing::ElementsAre("TeamDeathmatch"));
    EXPECT_EQ(qx_MPTeamManager::TeamCount(), 3);
    EXPECT_EQ(qx_MPTeamManager::GetTeamName(2), "Blue");

    // A mode of no online object changes nothing.
    expectedErrors = 1;
    battle.selectGameMode = GameModeType::ZombieMode;
    MPMatchGameView::getInstance()->StartMatch();
    EXPECT_THAT(activeModes(), testing::ElementsAre("TeamDeathmatch"));
}

/// A map names the figures of its two sides, and the board titles the teams by them: each team wears its own, on every
/// map, as the loading screen dresses the players for it.
TEST_F(Hangar, EachTeamWearsTheFigureThatTitlesIt) {
    SceneMgr& scenes = SceneMgr::getInstance();
    scenes.loadScenesData();
    SceneController::currScenePo = scenes.getScenePoByScene("IndustrialPlant");
    ASSERT_EQ(SceneController::currScenePo->playerPrefab, "Terrorists|Swat");
    BattleMgr::getInstance().selectGameMode = GameModeType::TeamDeathMatch;
    Scenes::load("MP_Hangar_Menu");
    ASSERT_TRUE(stepUntil([] { return qx_MPTeamManager::Instance() && qx_MPTeamManager::TeamCount() == 3; }));
    step();
    const qx_MPTeamManager& teams = *qx_MPTeamManager::Instance();
    for (const ScenePo* map : scenes.getSceneList()) {
        SceneController::currScenePo = map;
        qx_MPPlayerSpawner::Instance()->ValidatePlayerTypes();
        const std::string::size_type bar = map->playerPrefab.find('|');
        ASSERT_NE(bar, std::string::npos) << map->scene;
        const std::pair<int, std::string> figures[] = {{1, map->playerPrefab.substr(0, bar)},
                                                       {2, map->playerPrefab.substr(bar + 1)}};
        for (const auto& [number, figure] : figures) {
            const qx_MPPlayerType* type = teams.GetTeamPlayerType(number);
            ASSERT_NE(type, nullptr) << number;
            const Template* wanted = Template::find(fmt::format("Prefab/Model/Player/Remote/MP{}(Remote)", figure));
            EXPECT_TRUE(wanted) << map->scene << ": no avatar wears " << figure;
            EXPECT_EQ(type->RemotePrefab, wanted) << map->scene << ": " << qx_MPTeamManager::GetTeamName(number)
                                                  << " wears " << type->name << ", not " << figure;
        }
    }
    SceneController::currScenePo = nullptr;
}

TEST_F(Hangar, AMatchStartShowsTheBusyBoxWhoseCancelGivesUp) {
    SceneMgr::getInstance().loadScenesData();
    BattleMgr::getInstance().selectGameMode = GameModeType::FreeForAll;
    Scenes::load("MP_Hangar_Menu");
    ASSERT_TRUE(stepUntil([] { return MPMatchGameView::getInstance() && World::find("GameModes"); }));
    MPMatchGameView::getInstance()->startJoinMatch();
    EXPECT_TRUE(MPMatchGameView::isStartMatch);
    ASSERT_TRUE(LoadingBox::isShow) << "the player is not told that a match is sought";
    EXPECT_TRUE(LoadingBox::getInstance().object().activeSelf());
    ASSERT_TRUE(LoadingBox::getInstance().cancleOnClick);
    LoadingBox::getInstance().cancleOnClick();
    EXPECT_FALSE(MPMatchGameView::isStartMatch);
    EXPECT_FALSE(qx_MPConnection::StayConnected);
    EXPECT_FALSE(LoadingBox::isShow);
}

/// A desktop player confirms the lobby's boxes, as a room's password, with Return: that Return is the box's, and the
/// match must not begin with the chat's input open and the keys going into it.
TEST_F(Hangar, ReturnOpensTheChatUnlessItConfirmsABox) {
    SceneMgr::getInstance().loadScenesData();
    BattleMgr::getInstance().selectGameMode = GameModeType::TeamDeathMatch;
    Scenes::load("MP_Hangar_Menu");
    ASSERT_TRUE(stepUntil([] { return qx_MPDemoChat::Chat() && qx_MPDemoChat::Chat()->enabled(); }));
    const qx_MPDemoChat& chat = *qx_MPDemoChat::Chat();
    const auto pressReturn = [this] {
        Input::post(KeyEvent{Key::Return, true});
        step(2);
        Input::post(KeyEvent{Key::Return, false});
        step(2);
    };

    std::vector<std::string> passwords;
    PopupInput::Show(
        "", "Password?", "", "", [&](const std::string& typed) { passwords.push_back(typed); }, {}, true);
    step(2);
    Input::post(TextEvent{"secret"});
    step(2);
    pressReturn();
    EXPECT_EQ(passwords, std::vector<std::string>{"secret"});
    EXPECT_FALSE(chat.textInputVisible()) << "the box's Return opened the chat";

    pressReturn();
    EXPECT_TRUE(chat.textInputVisible()) << "Return of its own no longer opens the chat";

    qx_MPDemoChat::Chat()->setVisible(false);
    EXPECT_FALSE(chat.textInputVisible()) << "a hidden chat hides its input";
    pressReturn();
    EXPECT_FALSE(chat.textInputVisible()) << "and takes no keys";
}

/// The hangar's chat as its player hears it.
class HangarChat : public EngineTest {
protected:
    HangarChat() : EngineTest({.audio = AudioOutput::Loopback}) {}

    /// The loudest sample heard in the half second after the line is sent.
    float loudestAfterSending(qx_MPDemoChat& chat, const std::string& line) {
        return loudestAfter(chat, [&] {
            chat.setInputLine(line);
            chat.Send();
        });
    }

    /// The loudest sample heard in the half second after what the player does.
    float loudestAfter(qx_MPDemoChat& chat, const std::function<void()>& act) {
        // Samples are read on other threads, which a busy machine may keep for longer than any count of frames.
        for (const std::string& clip : chat.ChatErrorSound.clips) {
            const Sound* sound = Sound::find(clip);
            if (!sound) continue;
            Audio::prepare(sound);
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
            while (!Audio::isPrepared(sound) && std::chrono::steady_clock::now() < deadline) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        }
        Audio::listen(0.1f);
        act();
        float loudest = 0;
        for (int frame = 0; frame < 30; ++frame) {
            step();
            for (const Vec2 sample : Audio::listen(1 / 60.f)) {
                loudest = std::max({loudest, std::abs(sample.x), std::abs(sample.y)});
            }
        }
        return loudest;
    }

    /// The hangar's lobby for a team deathmatch, and its chat once it is there.
    qx_MPDemoChat* enterHangar() {
        SceneMgr::getInstance().loadScenesData();
        BattleMgr::getInstance().selectGameMode = GameModeType::TeamDeathMatch;
        Scenes::load("MP_Hangar_Menu");
        stepUntil([] { return qx_MPDemoChat::Chat() != nullptr; });
        return qx_MPDemoChat::Chat();
    }
};

TEST_F(HangarChat, ALineThatMayNotBeSentIsAnsweredWithTheErrorSound) {
    qx_MPDemoChat* const found = enterHangar();
    ASSERT_NE(found, nullptr);
    qx_MPDemoChat& chat = *found;

    EXPECT_LT(loudestAfterSending(chat, "hello"), 0.01f) << "a line that goes out is not complained of";
    EXPECT_GT(loudestAfterSending(chat, "say f00k"), 0.05f) << "a refused line vanishes without a sound";
    EXPECT_EQ(std::ranges::count(chat.messages(), "hello"), 1);
    EXPECT_TRUE(std::ranges::none_of(chat.messages(),
                                     [](const std::string& line) { return line.find("f00k") != std::string::npos; }));
}

/// A phone types on the HUD's keys and a desktop into the HUD's field: either way a message stops one character short
/// of the longest that the chat takes, and the key that would pass it sounds the error.
TEST_F(HangarChat, ATypedLineStopsShortOfTheLongestMessageWithTheErrorSound) {
    qx_MPDemoChat* const found = enterHangar();
    ASSERT_NE(found, nullptr);
    qx_MPDemoChat& chat = *found;
    const std::string longest(chat.MaxMessageLength - 1, 'a');
    for (const PlatformType platform : {PlatformType::Mobile, PlatformType::PC}) {
        Main::platform = platform;
        if (BattleView::instance) BattleView::instance->object().destroyNow();
        BattleView& view = BattleView::getInstance();
        view.Open();
        chat.ShowTextInput(true);
        step();
        auto& field = (platform == PlatformType::Mobile ? view.chatKeyboard : view.chatInput)
                          ->require<ui::InputField>("InputMsg");
        const auto type = [&](int count) {
            for (int key = 0; key < count; ++key) {
                if (platform == PlatformType::Mobile) {
                    view.onChatKey(U'a');
                } else {
                    Input::post(TextEvent{"a"});
                    step();
                }
            }
        };
        // The first letter of a phone's message is a capital.
        if (platform == PlatformType::Mobile) view.onChatKey(BattleView::kShiftKey);
        EXPECT_LT(loudestAfter(chat, [&] { type(chat.MaxMessageLength - 1); }), 0.01f) << "a line within the limit";
        EXPECT_EQ(field.text(), longest);
        EXPECT_GT(loudestAfter(chat, [&] { type(1); }), 0.05f) << "no sound for a key past the limit";
        EXPECT_EQ(field.text(), longest);
        EXPECT_EQ(chat.inputLine(), longest);
        chat.HideTextInput();
        step();
    }
    Main::platform = PlatformType::Mobile;
}

class LocalPlayer : public EngineTest {};

TEST_F(LocalPlayer, BetweenRoundsItStandsFrozenAndUnarmedAndComesBackArmedASecondAfterTheThaw) {
    // A rig without a first-person hub has nothing to freeze.
    build("{layer: LocalPlayer, components: [qx_PlayerEventHandler, qx_MPLocalPlayer]}");
    step();
    qx_MPLocalPlayer::Freeze();
    qx_MPLocalPlayer::UnFreeze();
    stepSeconds(1.5f);

    SceneObject& rig =
        build("{layer: LocalPlayer, components: [qx_FPPlayerEventHandler, qx_FPInput, qx_MPLocalPlayer]}");
    step();
    auto& hub = *rig.get<qx_FPPlayerEventHandler>();
    int stops = 0;
    hub.Stop.bind(rig.get<qx_MPLocalPlayer>(), [&] { ++stops; });
    stepSeconds(1.5f);

    qx_MPLocalPlayer::Freeze();
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(hub.InputAllowGameplay.get());
    EXPECT_FALSE(hub.inState("Freeze"));
    stepSeconds(0.15f);
    EXPECT_TRUE(hub.inState("Freeze"));

    // The weapon comes back a second after the last thaw.
    qx_MPLocalPlayer::UnFreeze();
    EXPECT_TRUE(hub.InputAllowGameplay.get());
    EXPECT_FALSE(hub.inState("Freeze"));
    EXPECT_FALSE(hub.SetWeapon.active());
    stepSeconds(0.5f);
    qx_MPLocalPlayer::UnFreeze();
    stepSeconds(0.9f);
    EXPECT_FALSE(hub.SetWeapon.active());
    stepSeconds(0.2f);
    EXPECT_TRUE(hub.SetWeapon.active());
}

class SharedBody : public EngineTest {};

/// A level's body, platform or switch that has no view of its own neither hears nor is heard: on the other clients it
/// would never move, and nobody but the master could push it or use it.
TEST_F(SharedBody, EveryLevelObjectThatSpeaksToItsCopiesHasAViewToSpeakThrough) {
    int shared = 0;
    for (const std::string& path : content::list("Prefab/Level", ".yaml")) {
        SceneObject& object = instantiate(path);
        for (const net::NetworkBehaviour* behaviour :
             object.getAllInChildren<net::NetworkBehaviour>(Inactive::Include)) {
            ++shared;
            EXPECT_TRUE(behaviour->view()) << path << ": " << behaviour->object().name() << " has no view";
        }
        object.destroyNow();
    }
    EXPECT_GE(shared, 5) << "the lift's platform and switch, and the three kinds of loose body";
}

TEST_F(SharedBody, APlatformStreamsItsTurnOnlyWhenItTurns) {
    struct Case {
        const char* what;
        const char* mode;
        const char* speed;
        int turnAtTop;
        bool turns;
    };
    const std::vector<Case> cases{{"along waypoints that keep their heading", "FollowWaypoints", "[0, 0, 0]", 0, false},
                                  {"along waypoints that turn", "FollowWaypoints", "[0, 0, 0]", 30, true},
                                  {"turning by itself", "CustomRotate", "[0, 10, 0]", 0, true},
                                  {"set to turn by itself but at no speed", "CustomRotate", "[0, 0, 0]", 30, false}};
    std::size_t alone = 0;
    for (const Case& platform : cases) {
        SCOPED_TRACE(platform.what);
        SceneObject& lift = build(fmt::format(
            R"({{components: [BoxCollider, RigidBody,
                MovingPlatform: {{waypointGroup: Path, rotationMode: {}, rotationSpeed: {}}}, qx_MPMovingPlatform],
                children: [{{name: Path, children: [{{name: Bottom}}, {{name: Top, position: [0, 4, 0],
                                                    rotation: [0, {}, 0]}}]}}]}})",
            platform.mode, platform.speed, platform.turnAtTop));
        step();
        net::StateStream stream;
        lift.get<qx_MPMovingPlatform>()->SerializeState(stream);
        const std::size_t size = stream.take().size();
        if (alone == 0) alone = size;
        if (platform.turns) {
            EXPECT_GT(size, alone);
        } else {
            EXPECT_EQ(size, alone);
        }
    }
}

TEST_F(SharedBody, PlayersWhoComeTogetherFromAboveStopCollidingUntilTheyAreApart) {
    build("components: [qx_MPPlayerCollisionManager]");
    struct Case {
        const char* what;
        float above;
        bool lowerStands;
        bool apart;
    };
    const std::vector<Case> cases{{"falling onto a standing player's head", 1.6f, true, true},
                                  {"beside a standing player's shoulder", 1.4f, true, false},
                                  {"both in the air", 0.5f, false, true}};
    for (const Case& meeting : cases) {
        SCOPED_TRACE(meeting.what);
        const auto player = [&](float height) -> SceneObject& {
            return build(
                fmt::format("{{position: [0, {}, 0.3], components: [qx_PlayerEventHandler, CapsuleCollider: "
                            "{{center: [0, 0.9, 0], radius: 0.3, height: 1.8}}, qx_MPRemotePlayer: "
                            "{{enabled: false}}]}}",
                            height));
        };
        SceneObject& upper = player(meeting.above);
        SceneObject& lower = player(0);
        auto& stands = *lower.get<qx_PlayerEventHandler>();
        stands.Grounded.bind(&stands, [&] { return meeting.lowerStands; });
        const Collider& upperBody = *upper.get<Collider>();
        const Collider& lowerBody = *lower.get<Collider>();
        stepSeconds(1.1f);
        EXPECT_EQ(upperBody.ignores(lowerBody), meeting.apart);

        // A restore at most three seconds after they are more than three metres apart.
        upper.setPosition({5, 0, 0});
        stepSeconds(3.1f);
        EXPECT_FALSE(upperBody.ignores(lowerBody));
        upper.destroyNow();
        lower.destroyNow();
    }
}

TEST_F(SharedBody, ACopyHoldsItsOwnPoseUntilTheMasterSpeaksThenFollows) {
    qx_Gameplay::IsMultiplayer = true;
    qx_Gameplay::setMaster(false);
    SceneObject& crate = build(R"(
name: Crate
position: [3, 1, 0]
components: [NetworkView: {id: 7}, RigidBody, BoxCollider, qx_MPRigidbody]
)");
    stepSeconds(1);
    EXPECT_LT(glm::distance(crate.position(), Vec3(3, 1, 0)), 0.01f);
    EXPECT_TRUE(crate.get<RigidBody>()->kinematic());

    net::StateStream master;
    Vec3 position(5, 1, 0);
    Quat rotation = kNoRotation;
    master.field(position, 0.001f);
    master.field(rotation);
    const net::Bytes state = master.take();
    net::StateStream received(state);
    crate.get<qx_MPRigidbody>()->SerializeState(received);
    stepSeconds(1);
    EXPECT_LT(glm::distance(crate.position(), Vec3(5, 1, 0)), 0.01f);
    qx_Gameplay::IsMultiplayer = false;
    qx_Gameplay::setMaster(true);
}

}  // namespace
}  // namespace qv
