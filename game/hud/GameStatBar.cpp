/*
 * Keeps the battle's clock and score line current from one entry, updateInfo, which ticks about
 * once a second and re-reads the scores on every kScoreEveryFrames-th frame. Offline the bar
 * itself advances BattleMgr's gameLength; online it reads qx_MPClock. Bot rooms and team matches
 * put their scores in BattleMgr's teamSocre, index 0 for blue and 1 for red, which refTeamScore
 * prints, while the other modes write the texts directly. The parts are looked up in onWake and
 * may be missing, so their uses are guarded.
 */
#include "game/hud/GameStatBar.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/battle/BattleMgr.h"
#include "game/battle/SceneController.h"
#include "game/foundation/data/PlayerDataMgr.h"
#include "game/foundation/data/PlayerDataVo.h"
#include "game/foundation/server/UserMsgController.h"
#include "game/foundation/ui/LocalizationText.h"
#include "game/foundation/ui/PopupTips.h"
#include "game/foundation/util/SoundUtil.h"
#include "game/foundation/util/TimeUtil.h"
#include "game/hud/HudParts.h"
#include "game/match/qx_DMTeamManager.h"
#include "game/match/qx_MPClock.h"
#include "game/match/qx_MPMaster.h"
#include "game/match/qx_MPNetworkPlayer.h"
#include "game/match/qx_MPPlayerStats.h"
#include "kit/events/qx_Gameplay.h"
#include "kit/events/qx_Layer.h"
#include "net/Client.h"

namespace qv {

QV_COMPONENT(GameStatBar, Component) {}

namespace {

bool isOnline() {
    return qx_Gameplay::IsMultiplayer;
}
bool isPlaying() {
    return qx_MPMaster::Phase == qx_MPMaster::GamePhase::Playing;
}

int roomScore(const char* key) {
    const net::RoomState* room = net::client().room();
    // Without a room, or before the property is set, the score reads 0.
    return room ? room->properties.get<std::int32_t>(key).value_or(0) : 0;
}

// The player must not be null. One without stats counts as 0 and so ranks level with those who
// have not scored.
int scoreStat(const qx_MPNetworkPlayer* player) {
    const qx_MPPlayerStats* stats = player->Stats();
    return stats ? stats->getInt("Score") : 0;
}

}  // namespace

void GameStatBar::onWake() {
    const SceneObject* self = &object();
    txtBlueScore = hud::findPart<ui::Text>(self, "TxtBlueScore");
    txtRedScore = hud::findPart<ui::Text>(self, "TxtRedScore");
    txtTime = hud::findPart<ui::Text>(self, "TxtTime");
    txtGameInfo = hud::findPart<ui::Text>(self, "ImgGameInfo/TxtGameInfo");
    btnOpenStat = hud::findPart<ui::Button>(self, "BtnOpenStat");
    if (btnOpenStat) btnOpenStat->clicked.connect(this, &GameStatBar::OnOpenStatPointerDown);
}

void GameStatBar::onStart() {
    // Only an online battle or a bot room has a scoreboard for the button to open.
    if (btnOpenStat) btnOpenStat->object().setActive(isOnline() || BattleMgr::getInstance().isBotRoom);
    if (BattleMgr::getInstance().isMode(GameModeType::TeamMatch)) {
        if (txtGameInfo) {
            txtGameInfo->text = LocalizationText::Format("FirstTo", BattleMgr::TEAM_MATCH_SCORE);
            // The text sits inside the ImgGameInfo panel, so the panel has to be switched on for
            // it to show.
            txtGameInfo->object().parent()->setActive(true);
        }
        refTeamMatchScore();
    } else {
        refTeamScore();
    }
}

void GameStatBar::updateInfo() {
    // refTime is set to the present moment at each tick, so a gap of three seconds between calls
    // gives one tick, not three, and the clock does not catch up.
    if (Time::now() - refTime >= 1) tick();
    updateTeamScoreInfo();
}

void GameStatBar::tick() {
    refTime = Time::now();
    BattleMgr& battle = BattleMgr::getInstance();
    // The survival clock stands still once the game is over.
    if (!isOnline() && isPlaying()) battle.gameLength += battle.isZombieMode() ? 1 : -1;
    showGameTime();
    showCountDown();
    // Equality is enough because tick moves the clock by exactly one: a countdown at 201 lands on
    // 200 and reports, without stepping over it.
    if (!battle.isZombieMode() && battle.gameLength == kReportAt) {
        UserMsgController::getInstance().sendCheckUserState(battle.shots, battle.reloadCount, battle.throwerCount,
                                                            battle.averageJumpTime);
    }
}

void GameStatBar::showGameTime() {
    if (!isPlaying() || !txtTime) return;
    txtTime->text = isOnline() ? TimeUtil::GetFormattedTime(qx_MPClock::TimeLeft())
                               : TimeUtil::GetFormattedTime2(BattleMgr::getInstance().gameLength);
}

void GameStatBar::showCountDown() {
    const BattleMgr& battle = BattleMgr::getInstance();
    if (isOnline()) {
        const float left = qx_MPClock::TimeLeft();
        if (isPlaying() && left > 0 && left < kTipsBelow) {
            // The cast drops the fraction, so 5.9 seconds left shows 5 and 0.4 shows 0.
            PopupTips::showCDTimeTips(std::to_string(static_cast<int>(left)), kTipFontSize, kTipOffset);
        }
    } else if (!battle.isZombieMode() && battle.gameLength > 0 && battle.gameLength < kTipsBelow) {
        PopupTips::showCDTimeTips(fmt::format("{}", battle.gameLength), kTipFontSize, kTipOffset);
    }
}

void GameStatBar::refTeamScore() {
    const auto& score = BattleMgr::getInstance().teamSocre;
    if (txtBlueScore) txtBlueScore->text = std::to_string(score[0]);
    if (txtRedScore) txtRedScore->text = std::to_string(score[1]);
}

void GameStatBar::refTeamMatchScore() {
    BattleMgr& battle = BattleMgr::getInstance();
    // A bot room's scores are summed by refBotRoomScore; reading the room's properties here would
    // overwrite them.
    if (battle.isBotRoom) return;
    // The numbers cross over: blue, at index 0, takes TEAM_2_SCORE and red takes TEAM_1_SCORE.
    // refTeamsScore pairs them the same way, 1 with red and 2 with blue.
    battle.teamSocre[0] = roomScore(BattleMgr::TEAM_2_SCORE);
    battle.teamSocre[1] = roomScore(BattleMgr::TEAM_1_SCORE);
    refTeamScore();
}

// The text lasts only once the phase has left Playing, when showGameTime stops writing. Before
// that, the next tick puts the clock over it.
void GameStatBar::showResult(const std::string& text) {
    if (txtTime) txtTime->text = text;
}

void GameStatBar::OnOpenStatPointerDown() {
    BattleMgr& battle = BattleMgr::getInstance();
    // The same test as the button's visibility in onStart, and in addition the game must be in
    // play.
    if ((!isOnline() && !battle.isBotRoom) || !isPlaying()) return;
    SoundUtil::playUISound("click");
    battle.isShowScoreBoard = !battle.isShowScoreBoard;
}

void GameStatBar::updateTeamScoreInfo() {
    const BattleMgr& battle = BattleMgr::getInstance();
    // With kScoreEveryFrames at 20 the scores are read on frames 20, 40, 60 and so on, about three
    // times a second at 60 frames per second, which spares the sorting and summing on the frames
    // between.
    if ((!isOnline() && !battle.isBotRoom) || !isPlaying() || Time::frame() % kScoreEveryFrames != 0) return;
    // Tested before the modes, because a bot room in team match mode would otherwise reach
    // refTeamMatchScore, which returns at once for it.
    if (battle.isBotRoom) {
        refBotRoomScore();
    } else if (battle.isMode(GameModeType::TeamMatch)) {
        refTeamMatchScore();
    } else if (battle.isMode(GameModeType::FreeForAll)) {
        refRankScore();
    } else {
        refTeamsScore();
    }
}

void GameStatBar::refBotRoomScore() {
    SceneController* controller = SceneController::instance.get();
    if (!controller || controller->botDataList.empty()) return;
    BattleMgr& battle = BattleMgr::getInstance();
    const PlayerDataVo* player = PlayerDataMgr::getInstance().playerDataVo.get();
    if (player) {
        // The player's own row is brought up to date from the battle's counters before the sums
        // are taken, so the team's total includes the latest kills.
        if (const auto own = controller->botDataList.find(player->name); own != controller->botDataList.end()) {
            own->second.int2 = battle.kills;
            own->second.int3 = battle.deaths;
            own->second.int4 = battle.kills - battle.deaths;
        }
    }
    // Cleared and summed afresh on each call, so repeated calls do not pile up. Two rows with int1
    // of 1 and int2 of 3 and 4 give blue 7; a row whose int1 is neither 1 nor 2 counts for no
    // side.
    battle.teamSocre = {};
    for (const auto& [key, row] : controller->botDataList) {
        if (row.int1 == 1) battle.teamSocre[0] += row.int2;
        if (row.int1 == 2) battle.teamSocre[1] += row.int2;
    }
    refTeamScore();
}

void GameStatBar::refRankScore() {
    std::vector<qx_MPNetworkPlayer*> players;
    for (qx_MPNetworkPlayer* player : qx_MPNetworkPlayer::Players()) {
        if (player) players.push_back(player);
    }
    // Ties keep the registry's order, as on the scoreboard.
    for (std::size_t i = 1; i < players.size(); ++i) {
        for (std::size_t j = 0; j + i < players.size(); ++j) {
            // The strict comparison keeps equal scores in place: 5, 9, 9 becomes 9, 9, 5 with the
            // two nines in their first order. Since i starts at 1, j + 1 stays within the list.
            if (scoreStat(players[j]) < scoreStat(players[j + 1])) std::swap(players[j], players[j + 1]);
        }
    }
    for (std::size_t rank = 0; rank < players.size(); ++rank) {
        // The local player is recognised by the object's layer. If nobody is on it, both texts
        // stay as they were.
        if (players[rank]->object().layer() != qx_Layer::LocalPlayer) continue;
        // rank counts from 0, so the player at index 1 is shown as number 2.
        if (txtBlueScore) txtBlueScore->text = LocalizationText::Format("RankNumber", rank + 1) + "    ";
        if (txtRedScore) txtRedScore->text.clear();
        return;
    }
}

void GameStatBar::refTeamsScore() {
    if (qx_MPTeamManager::TeamCount() < 2) return;
    // Called ahead of both scoreOf reads, so that they follow the refresh.
    qx_MPTeamManager::refresh();
    if (txtRedScore) txtRedScore->text = std::to_string(qx_DMTeamManager::scoreOf(1));
    // Index 2 exists only from three teams on; with exactly two, only the red text is written.
    if (txtBlueScore && qx_MPTeamManager::TeamCount() > 2) {
        txtBlueScore->text = std::to_string(qx_DMTeamManager::scoreOf(2));
    }
}

}  // namespace qv
