#pragma once

namespace qv {

/// The numbers travel in rooms' properties and in reports to the account server.
enum class GameModeType {
    None = 0,
    TeamDeathMatch = 1,
    FreeForAll = 2,
    ArmsRace = 3,
    PistolMatch = 4,
    Knives = 5,
    TeamMatch = 6,
    ZombieMode = 7,
};

enum class JoinGameType { CreateRoom = 0, JoinSelectedRoom = 1, CreateNewRoom = 2, JoinRandomRoom = 3 };

}  // namespace qv
