#pragma once

#include <string_view>
#include <vector>

#include "game/foundation/config/ScenePo.h"

namespace qv {

/// The table of playable maps. It is read once, so pointers to its records last for the run; a lookup that finds
/// nothing gives null.
class SceneMgr {
public:
    static SceneMgr& getInstance();

    void loadScenesData();

    int getSceneNum() const { return static_cast<int>(sceneList_.size()); }
    const ScenePo* getSceneById(int id) const;
    const ScenePo* getScenePoByScene(std::string_view scene) const;
    const ScenePo* getSceneByIndex(int index) const;
    const ScenePo* getRandomScene() const;
    std::vector<const ScenePo*> getSceneList() const;

private:
    void loaScenesXml();

    std::vector<ScenePo> sceneList_;
};

}  // namespace qv
