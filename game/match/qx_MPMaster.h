#pragma once

#include <array>

#include "net/NetworkBehaviour.h"

namespace qv {

class qx_MPNetworkPlayer;
struct ItemDrop;

/// Runs an online match under the authority of the room's master client, which decides the phase, tells newcomers what
/// to load and where to spawn, and sends the game state. On the other clients it applies what the master sends, ready
/// to take over. The operations that transmit do nothing on those clients, unless they speak for the local player.
class qx_MPMaster : public net::NetworkBehaviour {
public:
    enum class GamePhase { NotStarted = 0, Playing = 1, BetweenGames = 2 };

    /// Some stats of one player.
    struct StatSelection {
        qx_MPNetworkPlayer& player;
        std::vector<std::string> stats;
    };

    /// Of single-player battles too.
    static inline GamePhase Phase = GamePhase::NotStarted;
    static bool isPlaying() { return Phase == GamePhase::Playing; }

    /// The active game-mode object's; null outside online play.
    static qx_MPMaster* Instance() { return instance_.get(); }

    /// 0 and null where there is none.
    static int GetViewIDOfTransform(const SceneObject* object);
    static SceneObject* GetTransformOfViewID(int id);

    /// Team 2's and team 1's points in a team match, in the order of `BattleMgr::teamSocre`.
    static std::array<int, 2> teamMatchScores();

    void StartGame();
    void StopGame();
    void ResetGame();

    void TransmitGameState(net::Target target = net::Target::others());
    void TransmitPlayerState(const std::vector<StatSelection>& selections);
    void TransmitLoadLevel(net::MemberId targetPlayer, const std::string& levelName);
    /// For the local player: changes its team if that evens the teams, at the price of a death.
    void TransmitSwitchTeam(SceneObject* targetTransform);
    void TransmitPlayerSuicide(SceneObject* targetTransform);

    void DebugDumpPlayers() const;

    void onWake() override;
    void onEnable() override;
    void onUpdate() override;
    void onDisable() override;

    float GameLength = 300;
    float PauseLength = 20;
    std::string CurrentLevel;

protected:
    virtual void ReceiveFreeze();
    virtual void ReceiveUnFreeze();

private:
    static inline Handle<qx_MPMaster> instance_;

    void DeactivateOtherMasters();
    bool roundIsOver() const;
    void onSceneLoaded(const std::string& scene);
    void onMemberLeft();
    void TransmitInitialSpawnInfo(net::MemberId player, int id);
    void TransmitDropItem(const ItemDrop& drop);

    static net::Table AssembleGameState();
    net::Table ExtractPlayerStats(const StatSelection& selection) const;

    void RequestInitialSpawnInfo(net::MemberRef player, int id, const std::string& name, net::Sender sender);
    void ReceiveLoadLevel(const std::string& levelName);
    void ReceiveGameState(const net::Table& state);
    void ReceivePlayerState(const net::Table& state);
    void ReceiveSceneCleanup();
    void ReceiveSwitchTeam(int playerID, int teamNumber, net::Sender sender);
    void ReceivePlayerSuicide(int playerID, net::Sender sender);

    bool tookOverGame_ = false;
};

}  // namespace qv
