#pragma once

#include <string>

#include "game/battle/GameModeType.h"

namespace qv {

/// The room that the player is about to create.
struct CreateMatchVo {
    std::string roomName = "New Room1";
    /// A scene's id; 0 for a random one.
    int selectMap = 0;
    GameModeType gameMode = GameModeType::None;
    int maxPlayers = 10;
    std::string passward;
};

}  // namespace qv
