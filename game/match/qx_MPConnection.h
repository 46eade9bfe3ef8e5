#pragma once

#include "engine/core/Timer.h"
#include "game/battle/GameModeType.h"
#include "net/Client.h"
#include "net/NetworkBehaviour.h"

namespace qv {

/// Keeps the game connected while online play is wanted, recovers from drops, and puts the player into a room.
/// Each game-mode object of the hangar has one; the active object's is the `Instance`.
class qx_MPConnection : public net::NetworkBehaviour {
public:
    static inline Handle<qx_MPConnection> Instance;
    static inline bool StayConnected = false;
    /// In the lobby, with no match start under way.
    static inline bool JoinedLobbySuccess = false;
    static inline JoinGameType joinGameType = JoinGameType::CreateRoom;

    /// The player level that a mode asks for; 0 for none.
    static int levelNeededFor(GameModeType mode);
    /// "Room", the number of rooms, and that number plus a draw from 1 to `mostAdded`.
    static std::string makeRoomName(int mostAdded);

    void Connect();
    void Reconnect();
    /// Gives up online play in whatever state, and leads back to the main screen.
    void Disconnect();
    /// Leaves the China region when it cannot be reached.
    void checkSwitchServer();

    /// Enters a room by `joinGameType`, if the player may play the mode and no entry is under way.
    void startJoinMatch();
    /// A quick match: any open room of the mode, or a new one.
    void TryCreateRoom();
    void TryCreateNewRoom(const std::string& roomName, const std::string& password);
    bool TryJoinSelectedRoom(const std::string& roomName);

    void onEnable() override;
    void onStart() override;
    void onUpdate() override;
    void onDisable() override;

    int MaxPlayersPerRoom = 16;
    float LogOnTimeOut = 7;
    int MaxConnectionAttempts = 10;
    float PingReportInterval = 10;
    bool PersistAcrossScenes = true;

private:
    void UpdateConnectionState();
    void UpdatePing();
    void beginAttempt();
    void onAttemptTimeOut();
    void succeed();
    bool passesKnivesCheck();
    bool passesLevelGate();
    void requestSpawnInfo() const;

    void OnJoinedLobby();
    void onRoomListChanged();
    void onRoomJoined();
    void onRoomRefused(net::Refusal reason);
    void onMemberLeft(const net::Member& leaver);

    /// A room entry under way, which nothing starts a second time.
    static inline bool entering_ = false;
    int connectionAttempts_ = 0;
    std::optional<net::ClientState> lastClientState_;
    Timer connectionTimer_;
    int lastPing_ = 0;
    double nextAllowedPingTime_ = 0;
};

}  // namespace qv
