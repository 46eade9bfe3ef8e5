#pragma once

#include "engine/core/Component.h"
#include "kit/events/qx_Timer.h"

namespace qv {

class qx_MPConnection;

/// Turns the lobby's choices into a connection for the chosen mode, by keeping exactly one of the hangar's game-mode
/// objects active. It draws nothing.
class MPMatchGameView : public Component {
public:
    /// Empty until the hangar has woken.
    static inline Handle<MPMatchGameView> instance;
    /// While it is set, the connection enters a room whenever it is in the lobby.
    static inline bool isStartMatch = false;

    static MPMatchGameView* getInstance() { return instance.get(); }

    /// Starts entering a room for the choices in `BattleMgr`.
    void startJoinMatch();
    void StartMatch();
    void Reset();

    void onWake() override;
    void onEnable() override;
    void onStart() override;
    void onDisable() override;

    Handle<qx_MPConnection> currMPConnection;
    bool PersistAcrossScenes = true;

private:
    Handle<SceneObject> gameModes_;
    qx_Timer switchOnTimer_;
};

}  // namespace qv
