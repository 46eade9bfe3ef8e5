/*
 * Creates one named, empty object for each kind of scene item when the controller wakes, and looks
 * them up by kind. The handles are static, so lookups need no instance.
 */
#include "game/battle/SceneItemRootController.h"

#include "engine/core/Fields.h"

namespace qv {
namespace {

struct Root {
    const char* name;
    // A reference, so that assigning through the constant table fills the class's own static
    // handle.
    Handle<SceneObject>& object;
};

/// By `SceneItemRootType`.
const Root kRoots[] = {
    {"Monster", SceneItemRootController::monsterRoot},   {"Player", SceneItemRootController::playerRoot},
    {"Particle", SceneItemRootController::particleRoot}, {"Sound", SceneItemRootController::soundRoot},
    {"Item", SceneItemRootController::itemRoot},
};

}  // namespace

QV_COMPONENT(SceneItemRootController, Component) {}

void SceneItemRootController::onWake() {
    for (const Root& root : kRoots) root.object = SceneObject::create(root.name);
}

SceneObject* SceneItemRootController::getRootByType(SceneItemRootType rootType) {
    // A negative value becomes a huge index here, so the single upper bound rejects it too.
    const auto index = static_cast<std::size_t>(rootType);
    return index < std::size(kRoots) ? kRoots[index].object.get() : nullptr;
}

}  // namespace qv
