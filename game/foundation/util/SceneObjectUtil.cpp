/*
 * Searches, clears and adjusts object trees, and answers questions about what the camera shows.
 * The tree functions differ in reach: some touch direct children only, others the whole subtree
 * with its inactive members. The position functions read the main camera at each call, and
 * worldToUI also keeps its last result.
 */
#include "game/foundation/util/SceneObjectUtil.h"

#include <ranges>

#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/ui/Element.h"
#include "game/foundation/ui/LocalizationLabel.h"
#include "game/foundation/ui/UIMgr.h"

namespace qv {

// The first test also returns a null parent as null. The parent's own active state is not checked,
// but an inactive child is skipped with everything beneath it.
SceneObject* SceneObjectUtil::findChildByName(SceneObject* parent, std::string_view name) {
    if (!parent || parent->name() == name) return parent;
    for (SceneObject* child : parent->children()) {
        if (SceneObject* found = child->activeSelf() ? findChildByName(child, name) : nullptr) return found;
    }
    return nullptr;
}

void SceneObjectUtil::destory(SceneObject* object) {
    if (object) object->destroy();
}

void SceneObjectUtil::removeAllChild(SceneObject* object, std::string_view ignoreView) {
    if (!object) return;
    const auto& children = object->children();
    // Destruction waits for the end of the frame, so the child list holds still during the walk.
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (ignoreView.empty() || (*child)->name() != ignoreView) (*child)->destroy();
    }
}

void SceneObjectUtil::clearRaycastTarget(SceneObject* object) {
    if (!object) return;
    // Inactive elements are included so that they do not block the pointer when shown later.
    for (auto* element : object->getAllInChildren<ui::Element>(Inactive::Include)) element->blocksPointer = false;
}

void SceneObjectUtil::setSceneObjectChildLayer(SceneObject* object, int layer) {
    if (object) object->visit([layer](SceneObject& member) { member.setLayer(layer); });
}

void SceneObjectUtil::setSceneObjectChildText(SceneObject* object) {
    if (!object) return;
    for (auto* label : object->getAllInChildren<LocalizationLabel>(Inactive::Include)) {
        if (&label->object() != object) label->setText();
    }
}

void SceneObjectUtil::setSceneObjectChildVisibel(SceneObject* object, bool visible) {
    if (!object) return;
    // Looping over a copy stays valid even if switching a child changes the parent's list.
    for (SceneObject* child : std::vector(object->children())) child->setActive(visible);
}

Vec2 SceneObjectUtil::worldToUI(Vec3 position) {
    // Shared by all callers and zero at first, so a fallback answer may belong to a different
    // point.
    static Vec2 last{0};
    const Camera* camera = Camera::main();
    if (camera && UIMgr::canvas) last = ui::Placement::of(*UIMgr::canvas).toLocal(camera->worldToScreen(position));
    return last;
}

bool SceneObjectUtil::isHaveListIntByIdx(std::span<const int> list, int value) {
    // Despite the name, this looks for the value itself, not for an index.
    return std::ranges::find(list, value) != list.end();
}

bool SceneObjectUtil::isEnlarge(Vec2 old1, Vec2 old2, Vec2 new1, Vec2 new2) {
    // The comparison is strict: an unchanged distance does not count as enlarged.
    return glm::distance(new1, new2) > glm::distance(old1, old2);
}

bool SceneObjectUtil::IsVisible(const Bounds& bounds, const Camera& camera) {
    // The view matrix applies first, then the projection, which yields the frustum in world space.
    return Frustum(camera.deviceProjectionMatrix() * camera.viewMatrix()).touches(bounds);
}

bool SceneObjectUtil::IsInView(Vec3 position) {
    const Camera* camera = Camera::main();
    if (!camera) return false;
    const Vec3 point = camera->worldToViewport(position);
    // The depth test is needed because a point behind the camera can still project into the 0 to 1
    // range.
    return point.z > 0 && point.x >= 0 && point.x <= 1 && point.y >= 0 && point.y <= 1;
}

}  // namespace qv
