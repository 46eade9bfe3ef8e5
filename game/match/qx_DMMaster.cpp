#include "game/match/qx_DMMaster.h"

#include "game/battle/BattleMgr.h"
#include "game/battle/SceneController.h"
#include "game/foundation/data/PlayerDataMgr.h"
#include "game/foundation/message/MessagerMgr.h"
#include "game/foundation/server/UserMsgController.h"
#include "game/foundation/ui/LocalizationText.h"
#include "game/match/qx_DMDemoScoreBoard.h"
#include "game/match/qx_DMTeamManager.h"
#include "game/match/qx_MPLocalPlayer.h"
#include "game/match/qx_MPPlayerStats.h"
#include "kit/events/qx_Gameplay.h"
#include "net/Client.h"

namespace qv {
namespace {

struct RoundResult {
    std::string key;
    bool win = false;
    int rank = 0;
};

RoundResult versus(int own, int other) {
    if (own > other) return {"Victory", true};
    return {own == other ? "PingJu" : "Failure", false};
}

/// The status bar mirrors the room's team-match scores only every few frames, and the point that ends a round comes
/// with the freeze: the result takes the scores that the master ended the round on.
void mirrorTeamMatchScores() {
    BattleMgr& battle = BattleMgr::getInstance();
    const net::RoomState* room = net::client().room();
    if (battle.isBotRoom || !room) return;
    battle.teamSocre[0] = room->properties.get<std::int32_t>(BattleMgr::TEAM_2_SCORE).value_or(0);
    battle.teamSocre[1] = room->properties.get<std::int32_t>(BattleMgr::TEAM_1_SCORE).value_or(0);
}

/// Worked out from the scores as they are now, so that every client comes to the same result.
std::optional<RoundResult> resultOfRound() {
    const BattleMgr& battle = BattleMgr::getInstance();
    qx_MPTeamManager::refresh();
    switch (battle.selectGameMode) {
        case GameModeType::TeamDeathMatch:
        case GameModeType::PistolMatch:
        case GameModeType::ArmsRace:
        case GameModeType::Knives: {
            if (qx_MPTeamManager::TeamCount() <= 1) return RoundResult{};
            const int ownNumber = SceneController::instance ? SceneController::instance->teamNumber : 0;
            std::optional<int> own;
            std::optional<int> other;
            for (int number = qx_MPTeamManager::TeamCount() - 1; number >= 1; --number) {
                (number == ownNumber ? own : other) = qx_DMTeamManager::scoreOf(number);
            }
            return own && other ? versus(*own, *other) : RoundResult{"Victory", true};
        }
        case GameModeType::TeamMatch: {
            if (!SceneController::instance) return std::nullopt;
            mirrorTeamMatchScores();
            const auto scores = qx_MPMaster::teamMatchScores();
            const int ownNumber = SceneController::instance->teamNumber;
            // The first score is team 2's.
            const int own = ownNumber == 2 ? scores[0] : scores[1];
            const int other = ownNumber == 2 ? scores[1] : scores[0];
            return versus(own, other);
        }
        case GameModeType::FreeForAll: {
            std::vector<qx_MPNetworkPlayer*> players = qx_MPNetworkPlayer::Players();
            const auto score = [](const qx_MPNetworkPlayer* player) {
                return player->Stats() ? player->Stats()->getInt("Score") : 0;
            };
            std::ranges::stable_sort(players, [&](auto* a, auto* b) { return score(a) > score(b); });
            for (std::size_t rank = 0; rank < players.size(); ++rank) {
                if (!players[rank]->isLocal()) continue;
                const bool last = players.size() >= 2 && rank + 1 == players.size();
                return RoundResult{"RankNumber", !last, static_cast<int>(rank) + 1};
            }
            return RoundResult{};
        }
        default: return RoundResult{};
    }
}

std::string textOf(const RoundResult& result) {
    if (result.key.empty()) return {};
    if (result.rank > 0) return LocalizationText::Format(result.key, result.rank);
    return LocalizationText::GetText(result.key);
}

void report(const RoundResult& result, int kills, int deaths) {
    BattleMgr& battle = BattleMgr::getInstance();
    const int wins = result.win ? 1 : 0;
    UserMsgController::getInstance().sendBattleResult(
        static_cast<int>(battle.selectGameMode), kills, deaths, wins, 1, battle.killInARow, 0, battle.explosiveKill,
        battle.headShots, battle.shots, battle.hits, battle.reloadCount, battle.throwerCount, battle.averageJumpTime);
    PlayerDataMgr::getInstance().setMPBattleData(kills, deaths, wins, 1, battle.killInARow, 0, 0, battle.explosiveKill,
                                                 battle.headShots, battle.shots, battle.hits);
    battle.reset();
}

}  // namespace

void qx_DMMaster::ReceiveFreeze() {
    BattleMgr& battle = BattleMgr::getInstance();
    // The pause's board is put up at once, not a frame later when the board next looks at the flag.
    battle.isShowScoreBoard = true;
    qx_DMDemoScoreBoard::ShowScore(true);
    qx_MPLocalPlayer::Freeze();
    std::optional<RoundResult> result = resultOfRound();
    if (!result) return;
    if (battle.isBotRoom) {
        RoundResult botResult = versus(battle.teamSocre[0], battle.teamSocre[1]);
        report(botResult, battle.kills, battle.deaths);
        MessagerMgr::getInstance().sendMessage(this, "SHOW_BATTLE_RESULT", textOf(botResult));
        return;
    }
    const std::string text = textOf(*result);
    for (qx_MPNetworkPlayer* player : qx_MPNetworkPlayer::Players()) {
        if (!player->isLocal() || !player->Stats()) continue;
        report(*result, player->Stats()->getInt("Frags"), player->Stats()->getInt("Deaths"));
        MessagerMgr::getInstance().sendMessage(this, "SHOW_BATTLE_RESULT", text);
    }
}

void qx_DMMaster::ReceiveUnFreeze() {
    BattleMgr& battle = BattleMgr::getInstance();
    battle.isShowScoreBoard = false;
    qx_DMDemoScoreBoard::ShowScore(false);
    ++battle.multiBattleCount;
    // A room's creator hands the room on after two rounds.
    if (qx_Gameplay::IsMaster() && battle.multiBattleCount > 2 && SceneController::instance) {
        // The round starts from nought for the one who takes the room over, not from the last round's final score.
        battle.addTeamMatchScore(0, true);
        SceneController::instance->backMainMenu();
        return;
    }
    qx_MPLocalPlayer::UnFreeze();
    battle.resetBotData();
    battle.addTeamMatchScore(0, true);
}

}  // namespace qv
