/*
 * Drives a battle to its end and back into play, checking the stored results, the result box, the
 * view and the player's return. The match's phase is the thread through all of it: a test sets it
 * to Playing or BetweenGames, the running scene controller notices the end at one of its periodic
 * checks and sets NotStarted, and heroRevive leads from there to Playing again. Phase, time scale,
 * mode, scores and player data are static or held by singletons, so fixtures and loops set them
 * anew before they rely on them.
 */
#include <gmock/gmock.h>

#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/battle/BattleMgr.h"
#include "game/battle/SceneController.h"
#include "game/creatures/Monster.h"
#include "game/creatures/MonsterDamageHandler.h"
#include "game/foundation/Main.h"
#include "game/foundation/data/PlayerDataMgr.h"
#include "game/foundation/ui/LocalizationText.h"
#include "game/foundation/ui/PopupMsgBox.h"
#include "game/match/qx_MPMaster.h"
#include "game/player/WeaponZoom.h"
#include "game/player/qx_FPCamera.h"
#include "game/player/qx_FPController.h"
#include "game/player/qx_FPInput.h"
#include "game/player/qx_PlayerRespawner.h"
#include "kit/damage/Damageable.h"
#include "kit/events/qx_FPPlayerEventHandler.h"
#include "kit/events/qx_Gameplay.h"
#include "kit/spawning/qx_SpawnPoint.h"
#include "tests/support/EngineTest.h"

namespace qv {
namespace {

using Phase = qx_MPMaster::GamePhase;

/// An offline single-player battle with its player ready.
class MatchEndTest : public EngineTest {
protected:
    MatchEndTest() {
        // An ended team match leaves the time scale at 0, and the scale is global, so a new test
        // has to start the time again.
        Time::setScale(1);
        BattleMgr::getInstance().selectGameMode = GameModeType::TeamDeathMatch;
        BattleMgr::getInstance().reset();
        PlayerDataMgr& data = PlayerDataMgr::getInstance();
        data.playerDataVo = std::make_unique<PlayerDataVo>();
        data.playerDataVo->lv = 5;
        data.settingVo = std::make_unique<SettingVo>();
        data.offlineMode = true;
        // A bare hero with an event handler and a disabled controller is enough, since these tests
        // look at the match and not at movement.
        battle.hero = build("components: [qx_FPPlayerEventHandler, qx_FPController: {enabled: false}]")
                          .require<qx_FPController>();
    }

    /// Runs frames until the controller's next end check, and says how many it took.
    int framesToEnd() {
        // The end shows in the phase going to NotStarted. The loop is bounded at 60 frames, so a
        // match that never ends cannot hang the test; the result is then -1.
        for (int frames = 1; frames <= 60; ++frames) {
            step();
            if (qx_MPMaster::Phase == Phase::NotStarted) return frames;
        }
        return -1;
    }

    // Enabled, unlike the controllers of the revive tests, because its own updates make the end
    // check. It is built before the constructor's body fills in the player data and the hero.
    SceneController& battle = build("components: [SceneController]").require<SceneController>();
};

TEST_F(MatchEndTest, ATeamGameEndsAtTheNextCheckAfterTheClockAndStoresTheMatchWithItsWin) {
    BattleMgr& state = BattleMgr::getInstance();
    const PlayerDataVo& player = PlayerDataMgr::player();
    struct Case {
        std::array<int, 2> score;
        int wins;
    };
    // The wins add up over the three matches.
    for (const auto& [score, wins] : {Case{{3, 3}, 0}, Case{{5, 2}, 1}, Case{{1, 4}, 1}}) {
        // The match before froze the time, and this one has to run until the next check.
        Time::setScale(1);
        qx_MPMaster::Phase = Phase::Playing;
        // The clock counts down in a team game, so 0 means that time is up.
        state.gameLength = 0;
        // The player's side is the first number: 5 to 2 adds a win, while the draw at 3 to 3 and
        // the loss at 1 to 4 leave the total alone.
        state.teamSocre = score;

        EXPECT_LE(framesToEnd(), 30);
        EXPECT_EQ(Time::scale(), 0) << "frozen under the result";
        EXPECT_TRUE(PopupMsgBox::popupMsgBoxView && PopupMsgBox::popupMsgBoxView->object().active());
        EXPECT_EQ(player.spWins.get(), wins);
    }
    // Draws and losses count as matches too.
    EXPECT_EQ(player.spMatches.get(), 3);
}

/// The scope's picture goes with the end, and the view through it goes too: it comes back to the eyes' own field at
/// once, since under the result the time stands still and nothing eases.
TEST_F(MatchEndTest, APlayerLookingThroughAScopeAtTheEndSeesTheResultOverTheUnmagnifiedView) {
    SceneObject& player = battle.hero->object();
    SceneObject& head =
        build("components: [Camera, qx_FPCamera: {states: {Zoom: {RenderingFieldOfView: 42}}}]", &player);
    auto& eyes = head.require<qx_FPCamera>();
    const Camera& lens = head.require<Camera>();
    const auto& scope = build("components: [WeaponZoom]", &player).require<WeaponZoom>();
    auto& events = player.require<qx_FPPlayerEventHandler>();
    step();
    // Taken after a step and before the zoom, as the measure for the view's return.
    const float unmagnified = lens.fieldOfView;
    events.Zoom.forceStart();
    // Sets the field the lens is heading for; the lens reaches it gradually, hence the second of
    // stepping before the check.
    eyes.RenderingFieldOfView = 8;
    stepSeconds(1);
    ASSERT_NEAR(lens.fieldOfView, 8, 0.5f) << "through the scope";

    qx_MPMaster::Phase = Phase::Playing;
    BattleMgr::getInstance().gameLength = 0;
    ASSERT_LE(framesToEnd(), 30);
    step(3);
    EXPECT_FALSE(scope.enabled());
    EXPECT_FALSE(events.Zoom.active());
    EXPECT_FLOAT_EQ(lens.fieldOfView, unmagnified);
    // The target has to return along with the lens, which would otherwise move back towards 8 once
    // time runs again.
    EXPECT_FLOAT_EQ(eyes.RenderingFieldOfView, unmagnified);
}

TEST_F(MatchEndTest, AZombieGameEndsOnceThePlayerHasBeenDeadAWhileAndStoresHowLongHeLasted) {
    BattleMgr& state = BattleMgr::getInstance();
    state.selectGameMode = GameModeType::ZombieMode;
    qx_MPMaster::Phase = Phase::Playing;
    // In zombie mode this is the time survived and not the time left, so a large value does not
    // end the game.
    state.gameLength = 75;
    state.kills = 12;
    stepSeconds(1);
    // A zombie game goes on while its phase is Playing; no clock ends it here.
    EXPECT_EQ(qx_MPMaster::Phase, Phase::Playing);

    battle.uiRootMobile = SceneObject::create("UIRootMobile");
    // Stands for the player having been dead a while, which is what the next check takes as the
    // end.
    qx_MPMaster::Phase = Phase::BetweenGames;
    EXPECT_LE(framesToEnd(), 30);
    EXPECT_EQ(Time::scale(), 1) << "the dead player watches on";
    EXPECT_FALSE(battle.uiRootMobile->activeSelf()) << "the touch controls would cover the box";
    EXPECT_EQ(PlayerDataMgr::player().zombieLifeTime.get(), 75);
    EXPECT_EQ(PlayerDataMgr::player().zombieKills.get(), 12);
    ASSERT_TRUE(PopupMsgBox::popupMsgBoxView);
    EXPECT_EQ(PopupMsgBox::popupMsgBoxView->style, MessageBoxStyleType::OK_REVIVE);
    // 75 seconds are shown as one minute and 15 seconds, both padded to two digits.
    EXPECT_EQ(
        PopupMsgBox::popupMsgBoxView->object().require<ui::Text>("BG/Msg").text,
        LocalizationText::GetText("SurvivalTime") + "：01:15\n" + LocalizationText::GetText("KillZombies") + "：12");
}

TEST_F(MatchEndTest, ASignedInPlayersZombieGamePaysWhatHePickedUpAndMoreForEachKillTheHarderItWas) {
    BattleMgr& state = BattleMgr::getInstance();
    state.selectGameMode = GameModeType::ZombieMode;
    // The reward line is checked for a signed-in player; the fixture starts offline.
    PlayerDataMgr::getInstance().offlineMode = false;
    struct Case {
        DifficultyLevel difficulty;
        int reward;
    };
    // The reward is the money picked up plus a rate for each kill: 40 + 12 * 4 = 88 on Easy. On
    // Hard, 112 leaves 72 for the 12 kills, which is 6 each.
    for (const auto& [difficulty, reward] :
         {Case{DifficultyLevel::Easy, 40 + 12 * 4}, Case{DifficultyLevel::Hard, 112}}) {
        PlayerDataMgr::settings().difficulty = difficulty;
        // The check of the round before has ended the game, so the phase is set back for another
        // end.
        qx_MPMaster::Phase = Phase::BetweenGames;
        state.kills = 12;
        state.pickupMoney = 40;
        ASSERT_LE(framesToEnd(), 30);
        ASSERT_TRUE(PopupMsgBox::popupMsgBoxView);
        // Only the end of the message is compared, as the survival time and kills come before the
        // reward.
        EXPECT_THAT(PopupMsgBox::popupMsgBoxView->object().require<ui::Text>("BG/Msg").text,
                    testing::EndsWith("\n" + LocalizationText::GetText("Reward") + "：" +
                                      LocalizationText::GetText("Banknote") + "+" + std::to_string(reward)));
    }
}

/// A client left in a battle scene whose match is not running goes back to the menu, and whatever mode it played, the
/// next battle starts from a plain team deathmatch. A shipped build keeps the reason out of its log.
TEST_F(MatchEndTest, AnOnlineBattleWhoseMatchIsNotRunningLeavesForTheMenuAtTheNextCheck) {
    // A small scene under the menu's name, so that leaving the battle has something to load.
    writeContent("Scenes/Main.yaml", "objects: [{name: Menu}]");
    BattleMgr& state = BattleMgr::getInstance();
    qx_Gameplay::IsMultiplayer = true;
    qx_MPMaster::Phase = Phase::NotStarted;
    // These five fields are given values unlike those expected after the return, so that the
    // checks below prove a reset.
    state.selectGameMode = GameModeType::FreeForAll;
    state.isBotRoom = true;
    state.isShowHUD = false;
    state.multiBattleCount = 3;
    state.selectBotNum = 6;
    // Leaving destroys the controller along with its scene. The handle turns false then, where the
    // plain reference would dangle.
    const Handle<SceneController> controller = &battle;

    testing::internal::CaptureStderr();
    int frames = 0;
    // The handle is tested before the hero is read, as the controller may go during any step.
    while (controller && controller->hero && frames < 60) {
        step();
        ++frames;
    }
    const std::string logged = testing::internal::GetCapturedStderr();
    // The flag is static and would turn later tests into online games; it is cleared before the
    // expectations.
    qx_Gameplay::IsMultiplayer = false;
    step();

    EXPECT_LE(frames, 30);
    EXPECT_EQ(Scenes::current(), "Main");
    EXPECT_FALSE(SceneController::instance) << "the battle scene is gone";
    EXPECT_EQ(state.selectGameMode, GameModeType::TeamDeathMatch);
    EXPECT_FALSE(state.isBotRoom);
    EXPECT_TRUE(state.isShowHUD);
    EXPECT_EQ(state.multiBattleCount, 0);
    EXPECT_EQ(state.selectBotNum, 0);
    EXPECT_THAT(logged, testing::Not(testing::HasSubstr("游戏未开始"))) << "a diagnostic line in a shipped build";
}

/// An ended zombie game whose player lies dead away from the one "Blue" spawn point.
class ReviveTest : public EngineTest {
protected:
    ReviveTest() {
        PlayerDataMgr::getInstance().playerDataVo = std::make_unique<PlayerDataVo>();
        PlayerDataMgr::getInstance().settingVo = std::make_unique<SettingVo>();
        BattleMgr::getInstance().selectGameMode = GameModeType::ZombieMode;
        build("{layer: Ground, position: [0, -0.5, 0], components: [BoxCollider: {size: [40, 1, 40], static: true}]}");
        build("{tag: Blue, position: [6, 0, 6], components: [qx_SpawnPoint]}");
        SceneObject& player = instantiate("Prefab/Model/Player/MainPlayerMobile", {-8, 0, -8}, kNoRotation);
        // Without its respawner the rig stays dead where it fell, so only heroRevive can bring it
        // back.
        player.get<qx_PlayerRespawner>()->destroyNow();
        battle.hero = player.require<qx_FPController>();
        step();
        // Killed after a step has let the rig start up, and followed by another so that the death
        // is dealt with.
        health().setCurrentHealth(0);
        step();
        // heroRevive acts only in this phase. It is set last, once the rig has started and died.
        qx_MPMaster::Phase = Phase::NotStarted;
    }

    Damageable& health() const { return battle.hero->object().require<Damageable>(); }

    Vec3 heroPlace() const { return battle.hero->object().position(); }

    // Disabled, so no end check interferes with the phase a test sets.
    SceneController& battle = build("components: [SceneController: {enabled: false}]").require<SceneController>();
};

TEST_F(ReviveTest, BringsTheDeadPlayerBackAtHisSpawnPointOnlyOnceTheGameHasEnded) {
    // A match between games has not ended yet, so the call must change neither place nor health.
    qx_MPMaster::Phase = Phase::BetweenGames;
    battle.heroRevive();
    EXPECT_NEAR(heroPlace().x, -8, 0.01f) << "too early";
    EXPECT_EQ(health().CurrentHealth(), 0);

    qx_MPMaster::Phase = Phase::NotStarted;
    battle.uiRootMobile = SceneObject::create("UIRootMobile");
    battle.uiRootMobile->setActive(false);
    // A sniper rifle's scope, as the end left it.
    const auto& scope = build("components: [WeaponZoom]", &battle.hero->object()).require<WeaponZoom>();
    // Switches the scope off as the match's end does, so the revival has something to undo.
    WeaponZoom::enableAll(battle.hero->object(), false);
    battle.heroRevive();
    EXPECT_TRUE(scope.enabled()) << "the sniper rifle has its scope again";
    EXPECT_EQ(qx_MPMaster::Phase, Phase::Playing);
    EXPECT_TRUE(battle.uiRootMobile->activeSelf());
    // Height is left out of the comparison, as the rig settles on the ground by itself.
    EXPECT_NEAR(glm::distance(flattened(heroPlace()), Vec3(6, 0, 6)), 0, 0.5f);
    // Compared with the rig's own maximum, so the test holds whatever health the prefab gives.
    EXPECT_EQ(health().CurrentHealth(), health().MaxHealth());
    EXPECT_FALSE(battle.hero->object().get<qx_PlayerRespawner>()) << "the player is not respawned again";
}

/// Late in the game the horde comes from any spawn point, the player's own too: he comes back at one of his that no
/// living monster stands near, or, with monsters at all of them, at the one farthest from them.
TEST_F(ReviveTest, BringsThePlayerBackAtHisSpawnPointThatLiesClearOfTheHorde) {
    build("{tag: Blue, position: [-6, 0, 6], components: [qx_SpawnPoint]}");
    const struct {
        std::vector<std::pair<Vec3, int>> monsters;  // where each stands, and its health
        Vec3 revival;
    } cases[] = {
        // Two living monsters at the point (6, 6); at (-6, 6) only one that is dying.
        {{{{7, 0, 6}, 10}, {{6, 0, 4}, 10}, {{-6, 0, 7}, 0}}, {-6, 0, 6}},
        // One at each point, the nearer at (-6, 6).
        {{{{-6, 0, 8}, 10}, {{9, 0, 6}, 10}}, {6, 0, 6}},
    };
    // In the first case the dying monster stands only 1 from (-6, 6), yet it does not count, so
    // that point is clear. In the second, the monsters stand 2 from (-6, 6) and 3 from (6, 6), so
    // the latter wins.
    for (const auto& c : cases) {
        // Removes the monsters of the case before, both the objects and their entries, as the
        // dictionary would otherwise keep references to destroyed ones.
        for (auto& [key, monster] : battle.characterDic) monster->object().destroyNow();
        battle.characterDic.clear();
        for (const auto& [place, life] : c.monsters) {
            Monster& monster =
                build(fmt::format("{{position: [{}, 0, {}], components: [Monster, MonsterDamageHandler]}}", place.x,
                                  place.z))
                    .require<Monster>();
            monster.monsterDamageHandler->setMaxHealth(10);
            // A life of 0 makes the monster a dying one that is still listed among the characters.
            monster.monsterDamageHandler->setCurrentHealth(life);
            // Listed by hand under a fresh id, since the disabled controller spawns none; this
            // list is where the revival finds the horde.
            battle.characterDic[++battle.newMonsterId] = monster;
        }
        // Each life ends far from both points.
        for (int life = 0; life < 8; ++life) {
            battle.heroRevive();
            EXPECT_LT(glm::distance(flattened(heroPlace()), c.revival), 1) << "life " << life;
            // Sets up the next revival: the player dies, is moved away from both points, and the
            // phase says again that the game is over.
            health().setCurrentHealth(0);
            battle.hero->object().setPosition({-8, 0, -8});
            step();
            qx_MPMaster::Phase = Phase::NotStarted;
        }
    }
}

TEST_F(ReviveTest, ADesktopPlayerRevivedFromTheResultBoxSteersAgain) {
    Main::platform = PlatformType::PC;
    // Showing the box takes the controls from a desktop player, which the next check confirms
    // before the revival gives them back.
    PopupMsgBox::Show("", "GAME OVER", {}, MessageBoxStyleType::OK_REVIVE);
    const auto* input = battle.hero->object().get<qx_FPInput>();
    EXPECT_FALSE(input->enabled()) << "the controls run under the result box";
    battle.heroRevive();
    // The revival closes the box itself; the test never presses its button.
    EXPECT_FALSE(PopupMsgBox::popupMsgBoxView);
    EXPECT_TRUE(input->enabled()) << "the new life has no controls";
    Main::platform = PlatformType::Mobile;
}

}  // namespace
}  // namespace qv
