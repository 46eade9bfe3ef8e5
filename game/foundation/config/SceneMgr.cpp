/*
 * Holds the table of scenes and finds entries by id, scene name, position or chance. The table is
 * read on the first load that finds the list empty, and the lookups do not load it themselves, so
 * loadScenesData has to run first. Results are pointers into the shared list, not copies.
 */
#include "game/foundation/config/SceneMgr.h"

#include <algorithm>

#include "engine/data/Table.h"
#include "game/foundation/util/RandomUtil.h"

namespace qv {

SceneMgr& SceneMgr::getInstance() {
    static SceneMgr instance;
    return instance;
}

void SceneMgr::loadScenesData() {
    if (sceneList_.empty()) loaScenesXml();
}

// Appends without clearing, so calling it on a filled list would double the rows and could
// invalidate pointers already handed out; loadScenesData guards against that.
void SceneMgr::loaScenesXml() {
    readTable("scenes", [this](const Record& row) {
        sceneList_.push_back({
            .id = row.integer("id"),
            .name = row.text("name"),
            .scene = row.text("scene"),
            .icon = row.text("icon"),
            .lv = row.integer("lv"),
            .music = row.textOrEmpty("music"),
            .playerPrefab = row.textOrEmpty("playerPrefab"),
            .refMonsterType = row.integer("refMonsterType"),
            .botDefaultNum = row.integer("botDefaultNum"),
            .showShadow = row.integer("showShadow"),
            .insectCount = row.integer("insectCount"),
        });
    });
}

const ScenePo* SceneMgr::getSceneById(int id) const {
    // The first matching row wins if an id occurs twice.
    const auto match = std::ranges::find(sceneList_, id, &ScenePo::id);
    return match != sceneList_.end() ? &*match : nullptr;
}

const ScenePo* SceneMgr::getScenePoByScene(std::string_view scene) const {
    const auto match = std::ranges::find(sceneList_, scene, &ScenePo::scene);
    return match != sceneList_.end() ? &*match : nullptr;
}

const ScenePo* SceneMgr::getSceneByIndex(int index) const {
    return index >= 0 && index < getSceneNum() ? &sceneList_[index] : nullptr;
}

const ScenePo* SceneMgr::getRandomScene() const {
    // Four scenes give the bounds 0 and 3. The test for an empty list avoids asking for a number
    // between 0 and -1.
    return sceneList_.empty() ? nullptr : getSceneByIndex(RandomUtil::getRandomInt(0, getSceneNum() - 1));
}

std::vector<const ScenePo*> SceneMgr::getSceneList() const {
    std::vector<const ScenePo*> list;
    // The loop variable must be a reference, as the address of a copy would dangle after each
    // pass.
    for (const ScenePo& scene : sceneList_) list.push_back(&scene);
    return list;
}

}  // namespace qv
