#pragma once

#include <string>

namespace qv {

/// A playable map: one row of the table "scenes".
struct ScenePo {
    /// 0 is the lobbies' random entry, which no row holds.
    int id = 0;
    std::string name;
    /// The engine scene, and a room's "Map".
    std::string scene;
    /// The text key of the displayed name, and the picture under "Image/Icon/Scene/".
    std::string icon;
    int lv = 0;
    std::string music;
    /// The two teams' player models, joined by "|".
    std::string playerPrefab;
    /// 1 leaves the largest monsters out of zombie mode.
    int refMonsterType = 0;
    int botDefaultNum = 0;
    int showShadow = 0;
    int insectCount = 0;
};

}  // namespace qv
