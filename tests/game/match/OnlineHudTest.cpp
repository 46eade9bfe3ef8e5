#include <chrono>
#include <list>
#include <thread>

#include "engine/core/Scenes.h"
#include "engine/core/Template.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Text.h"
#include "game/battle/BattleMgr.h"
#include "game/battle/SceneController.h"
#include "game/foundation/data/PlayerDataMgr.h"
#include "game/foundation/data/PlayerDataVo.h"
#include "game/foundation/ui/LocalizationText.h"
#include "game/foundation/ui/UIMgr.h"
#include "game/hud/BattleView.h"
#include "game/hud/GameStatBar.h"
#include "game/match/qx_DMDemoScoreBoard.h"
#include "game/match/qx_DMMaster.h"
#include "game/match/qx_DMPlayerStats.h"
#include "game/match/qx_DMTeamManager.h"
#include "game/match/qx_MPClock.h"
#include "game/match/qx_MPNetworkPlayer.h"
#include "kit/events/qx_Gameplay.h"
#include "net/Client.h"
#include "tests/net/LocalRoomServer.h"
#include "tests/support/EngineTest.h"

namespace qv {
namespace {

using namespace std::chrono_literals;
constexpr net::ViewId kMatchView = 1;

/// A room of this client, which is its master, and of peers that ask to play.
class OnlineHudTest : public EngineTest {
protected:
    OnlineHudTest() {
        writeContent("Prefab/Test/HudRig.yaml",
                     "{name: Rig, children: [{name: Body, components: [qx_PlayerEventHandler]}]}");
        writeContent("Prefab/Test/HudLocalRig.yaml", R"(
name: LocalRig
layer: LocalPlayer
children: [{name: Body, layer: LocalPlayer, components: [qx_PlayerEventHandler]}]
)");
        SceneObject& match = build(R"(
name: Match
components:
  - NetworkView: {id: 1}
  - qx_DMTeamManager:
      teams: [{name: Red, color: [1, 0, 0, 1]}, {name: Blue, color: [0, 0, 1, 1]}]
  - qx_MPPlayerSpawner:
      AvailablePlayerTypes: [{name: Soldier, LocalPrefab: Prefab/Test/HudLocalRig, RemotePrefab: Prefab/Test/HudRig}]
      remoteAdditions: {components: [{ComponentName: qx_DMPlayerStats}]}
  - qx_DMMaster: {GameLength: 300, PauseLength: 20}
)");
        match.require<qx_DMMaster>().CurrentLevel = "IndustrialPlant";
        // The client lives for the whole program; the menu's settings of an earlier visit have no part here.
        net::client().settings = {.nameServer = server.address()};
        // A room of people, whatever kind of room the menu last started.
        BattleMgr::getInstance().isBotRoom = false;
        qx_Gameplay::IsMultiplayer = true;
        connectAndCreateRoom();
    }

    ~OnlineHudTest() override {
        net::client().disconnect();
        for (net::Client& peer : peers) peer.disconnect();
        qx_MPMaster::Phase = qx_MPMaster::GamePhase::NotStarted;
        qx_MPClock::Set(0, 0);
        qx_Gameplay::IsMultiplayer = false;
        // As leaving the battle would, for whatever runs next.
        BattleMgr::getInstance().isShowScoreBoard = false;
        qx_DMDemoScoreBoard::ShowScore(false);
    }

    void until(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("waited in vain");
            for (net::Client& peer : peers) peer.poll();
            step();
            std::this_thread::sleep_for(1ms);
        }
    }

    void connectAndCreateRoom() {
        net::client().connect(qx_Gameplay::kVersion);
        until([] { return net::client().state() == net::ClientState::InLobby; });
        net::client().createRoom({"Arena"});
        until([] { return net::client().inRoom(); });
    }

    /// A peer's avatar on this client, with its team and its frags and score.
    qx_MPNetworkPlayer& player(const std::string& name, int team, int frags, int score) {
        net::Client& peer = peers.emplace_back();
        peer.settings.nameServer = server.address();
        peer.playerName = name;
        peer.connect(qx_Gameplay::kVersion);
        until([&] { return peer.state() == net::ClientState::InLobby && !peer.roomList().empty(); });
        peer.joinRoom("Arena");
        until([&] { return peer.inRoom(); });
        peer.send(net::Target::master(),
                  {kMatchView, "RequestInitialSpawnInfo", {net::MemberRef{peer.localId()}, 0, "Unnamed"}});
        until([&] { return qx_MPNetworkPlayer::Get(peer.localId()) != nullptr; });
        qx_MPNetworkPlayer& avatar = *qx_MPNetworkPlayer::Get(peer.localId());
        avatar.TeamNumber = team;
        auto& stats = dynamic_cast<qx_DMPlayerStats&>(*avatar.Stats());
        stats.Frags = frags;
        stats.Score = score;
        return avatar;
    }

    /// A team match's scoreboard in a battle, with Ann on the first team, in the phase and at the clock given.
    void boardInABattle(qx_MPMaster::GamePhase phase, float clock) {
        player("Ann", 1, 0, 2);
        BattleMgr::getInstance().selectGameMode = GameModeType::TeamDeathMatch;
        qx_MPMaster::Phase = phase;
        qx_MPClock::Set(clock);
        SceneObject& battle = SceneObject::create("Battle");
        battle.setActive(false);
        SceneController::instance = &battle.add<SceneController>();
        build("components: [qx_DMDemoScoreBoard]");
    }

    static std::vector<std::string> drawnTexts() {
        std::vector<std::string> texts;
        for (const ui::Gui::Drawing& drawing : ui::Gui::drawings()) {
            if (!drawing.text.empty()) texts.push_back(drawing.text);
        }
        return texts;
    }

    test::LocalRoomServer server;
    std::list<net::Client> peers;
};

TEST_F(OnlineHudTest, TheBarShowsEachTeamsFragsOnItsOwnSideWhateverTheLocalPlayersTeam) {
    player("Ann", 1, 3, 0);
    player("Bob", 1, 4, 0);
    player("Cid", 2, 5, 0);
    BattleMgr::getInstance().selectGameMode = GameModeType::TeamDeathMatch;
    qx_MPMaster::Phase = qx_MPMaster::GamePhase::Playing;
    BattleView& view = BattleView::getInstance();
    view.Open();
    EXPECT_TRUE(view.btnSwitchTeam->activeSelf()) << "a room with two teams may switch";
    for (int frame = 0; frame < 21; ++frame) {
        view.gameStatBar->updateInfo();
        step();
    }
    EXPECT_EQ(view.gameStatBar->txtRedScore->text, "7");
    EXPECT_EQ(view.gameStatBar->txtBlueScore->text, "5");
    EXPECT_EQ(qx_DMTeamManager::scoreOf(1), 7);
    EXPECT_EQ(qx_DMTeamManager::scoreOf(2), 5);
}

/// Team match keeps its two scores in the room: team 2's is shown in blue and team 1's in red, and the goal above.
TEST_F(OnlineHudTest, TheBarOfATeamMatchShowsTheRoomsScoresAndTheScoreToReach) {
    BattleMgr::getInstance().selectGameMode = GameModeType::TeamMatch;
    qx_MPMaster::Phase = qx_MPMaster::GamePhase::Playing;
    net::client().setRoomProperties({{BattleMgr::TEAM_1_SCORE, 30}, {BattleMgr::TEAM_2_SCORE, 12}});
    BattleView& view = BattleView::getInstance();
    view.Open();
    GameStatBar& bar = *view.gameStatBar;
    until([&] { return bar.txtRedScore->text == "30"; });
    EXPECT_EQ(bar.txtBlueScore->text, "12");
    EXPECT_EQ(bar.txtGameInfo->text, LocalizationText::Format("FirstTo", 100));
    EXPECT_TRUE(bar.txtGameInfo->object().parent()->activeSelf());
    BattleMgr::getInstance().selectGameMode = GameModeType::TeamDeathMatch;
}

TEST_F(OnlineHudTest, ARoomThatBeganWithBotsMaySwitchTeamsOnceAPlayerHasComeAndTheBotsHaveGone) {
    BattleMgr::getInstance().isBotRoom = true;
    BattleView& view = BattleView::getInstance();
    view.Open();
    EXPECT_FALSE(view.btnSwitchTeam->activeSelf()) << "bots do not switch";
    player("Ann", 1, 0, 0);
    BattleMgr::getInstance().isBotRoom = false;
    view.optionMenu();
    EXPECT_TRUE(view.btnSwitchTeam->activeSelf());
}

TEST_F(OnlineHudTest, OnlyTheLocalPlayersOwnChatLinesAreTinted) {
    BattleView& view = BattleView::getInstance();
    view.Open();
    MessagerMgr& bus = MessagerMgr::getInstance();
    bus.sendMessage(nullptr, MsgType::REF_CHAT_MESSAGES, std::to_string(net::client().localId()), std::string("mine"));
    bus.sendMessage(nullptr, MsgType::REF_CHAT_MESSAGES, std::to_string(net::client().localId() + 1),
                    std::string("theirs"));
    bus.sendMessage(nullptr, MsgType::REF_CHAT_MESSAGES, std::string(), std::string("notice"));
    EXPECT_EQ(view.txtMsg->text, "<color=#a8dcff>mine</color>\ntheirs\nnotice\n");
}

TEST_F(OnlineHudTest, TheScoreboardListsEachTeamsPlayersBestFirstUnderTheRoomsCaption) {
    player("Ann", 1, 0, 2);
    player("Bob", 1, 0, 9);
    player("Cid", 2, 0, 4);
    BattleMgr::getInstance().selectGameMode = GameModeType::TeamDeathMatch;
    qx_MPMaster::Phase = qx_MPMaster::GamePhase::Playing;
    // The board draws only in a battle scene.
    SceneObject& battle = SceneObject::create("Battle");
    battle.setActive(false);
    SceneController::instance = &battle.add<SceneController>();
    build("components: [qx_DMDemoScoreBoard]");
    BattleMgr::getInstance().isShowScoreBoard = true;
    step(2);
    const std::vector<std::string> texts = drawnTexts();
    const auto position = [&](std::string_view text) {
        const auto found = std::ranges::find_if(texts, [&](const std::string& t) { return t.find(text) != t.npos; });
        return found == texts.end() ? -1 : static_cast<int>(found - texts.begin());
    };
    EXPECT_GE(position("Arena"), 0) << "the caption names the room";
    ASSERT_GE(position("Bob"), 0);
    ASSERT_GE(position("Ann"), 0);
    ASSERT_GE(position("Cid"), 0);
    // Blue, the last team, is drawn first, then Red with Bob above Ann.
    EXPECT_LT(position("Cid"), position("Bob"));
    EXPECT_LT(position("Bob"), position("Ann"));
    // His rank, then his level, stand in their cells just before his name.
    ASSERT_GE(position("Bob"), 2);
    EXPECT_EQ(texts[position("Bob") - 2], "1");
}

TEST_F(OnlineHudTest, TheBoardComesUpWithTheRoundsEndAndGoesWithTheNextRoundsStart) {
    boardInABattle(qx_MPMaster::GamePhase::Playing, 100);
    const auto boardIsUp = [&] {
        step(2);
        return std::ranges::any_of(drawnTexts(), [](const std::string& text) { return text.find("Ann") != text.npos; });
    };
    ASSERT_FALSE(boardIsUp());
    qx_MPMaster& master = *qx_MPMaster::Instance();
    master.StopGame();
    EXPECT_EQ(qx_MPMaster::Phase, qx_MPMaster::GamePhase::BetweenGames);
    EXPECT_TRUE(boardIsUp()) << "the pause between rounds has no board";
    master.StartGame();
    EXPECT_EQ(qx_MPMaster::Phase, qx_MPMaster::GamePhase::Playing);
    EXPECT_FALSE(boardIsUp());
}

/// The board of a round's end waits behind the option panel that the player has open, and so does the board that
/// opening the panel between rounds put away; either comes up when the panel closes while the pause lasts.
TEST_F(OnlineHudTest, BetweenRoundsTheBoardGivesWayToTheOptionPanelAndComesBackWhenItCloses) {
    boardInABattle(qx_MPMaster::GamePhase::Playing, 100);
    BattleView& view = BattleView::getInstance();
    view.Open();
    const auto boardIsUp = [&] {
        step(2);
        return std::ranges::any_of(drawnTexts(), [](const std::string& text) { return text.find("Ann") != text.npos; });
    };
    qx_MPMaster& master = *qx_MPMaster::Instance();

    view.optionMenu();
    master.StopGame();
    EXPECT_FALSE(boardIsUp()) << "the round's board lies across the open panel";
    EXPECT_TRUE(view.optionView->activeSelf());
    view.optionMenu();
    EXPECT_TRUE(boardIsUp());

    view.optionMenu();
    EXPECT_FALSE(boardIsUp());
    view.optionMenu();
    EXPECT_TRUE(boardIsUp()) << "the panel opened between rounds keeps the board away for good";

    view.optionMenu();
    master.StartGame();
    view.optionMenu();
    EXPECT_FALSE(boardIsUp()) << "a new round has no board";
}

/// One who comes in the pause between rounds is told by the scene controller's start that the board is wanted, as the
/// others have it up: his board comes up too, with the time to the next round.
TEST_F(OnlineHudTest, OneWhoComesBetweenRoundsFindsTheBoardUp) {
    boardInABattle(qx_MPMaster::GamePhase::BetweenGames, 15);
    BattleMgr::getInstance().isShowScoreBoard = true;
    step(2);
    EXPECT_TRUE(qx_DMDemoScoreBoard::ShowScore());
    const std::vector<std::string> texts = drawnTexts();
    EXPECT_TRUE(std::ranges::any_of(texts, [](const std::string& text) { return text.find("Ann") != text.npos; }));
    EXPECT_TRUE(std::ranges::any_of(texts, [](const std::string& text) { return text.find(": 1") != text.npos; }))
        << "no time to the next round";
}

/// At a round's end in a room that a quick match filled with bots, the result comes from the two sides' scores as
/// they stand, and the status bar's clock shows it; the board's flag goes up with it.
TEST_F(OnlineHudTest, ARoundWithBotsEndsInAVictoryADrawOrADefeatOfTheLocalSide) {
    // The round goes into the player's statistics.
    PlayerDataMgr::getInstance().playerDataVo = std::make_unique<PlayerDataVo>();
    BattleMgr& battle = BattleMgr::getInstance();
    battle.isBotRoom = true;
    battle.selectGameMode = GameModeType::TeamDeathMatch;
    SceneObject& scene = SceneObject::create("Battle");
    scene.setActive(false);
    SceneController::instance = &scene.add<SceneController>();
    BattleView& view = BattleView::getInstance();
    view.Open();
    qx_MPMaster& master = *qx_MPMaster::Instance();

    const struct {
        std::array<int, 2> scores;
        const char* result;
    } cases[] = {{{5, 3}, "Victory"}, {{4, 4}, "PingJu"}, {{2, 6}, "Failure"}};
    for (const auto& c : cases) {
        qx_MPMaster::Phase = qx_MPMaster::GamePhase::Playing;
        qx_MPClock::Set(100);
        battle.isShowScoreBoard = false;
        battle.teamSocre = c.scores;
        view.gameStatBar->txtTime->text.clear();
        master.StopGame();
        until([&] { return !view.gameStatBar->txtTime->text.empty(); });
        EXPECT_EQ(view.gameStatBar->txtTime->text, LocalizationText::GetText(c.result)) << c.result;
        EXPECT_TRUE(battle.isShowScoreBoard);
        EXPECT_EQ(battle.teamSocre, (std::array<int, 2>{})) << "the round's counters start again";
    }
    // Three rounds played, of which only the first was won.
    EXPECT_EQ(PlayerDataMgr::getInstance().playerDataVo->matches, 3);
    EXPECT_EQ(PlayerDataMgr::getInstance().playerDataVo->wins, 1);
}

}  // namespace
}  // namespace qv
