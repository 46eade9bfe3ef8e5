#pragma once

#include <span>
#include <string_view>

#include "engine/core/SceneObject.h"

namespace qv {

class Camera;

/// Small operations on objects and their children. Each does nothing for a null object, and whatever is destroyed
/// goes at the end of the frame.
class SceneObjectUtil {
public:
    /// Depth first over the parent itself and its active descendants.
    static SceneObject* findChildByName(SceneObject* parent, std::string_view name);
    static void destory(SceneObject* object);
    static void DestoryChild(SceneObject* parent) { removeAllChild(parent); }
    /// All children but those of that name.
    static void removeAllChild(SceneObject* object, std::string_view ignoreView = "");
    static void clearRaycastTarget(SceneObject* object);
    static void setSceneObjectChildLayer(SceneObject* object, int layer);
    /// Writes the localized labels beneath the object again, not its own.
    static void setSceneObjectChildText(SceneObject* object);
    /// Its direct children only.
    static void setSceneObjectChildVisibel(SceneObject* object, bool visible);

    /// Where a point of the world appears on the UI's canvas; the last answer when there is no camera or canvas.
    static Vec2 worldToUI(Vec3 position);
    static bool isHaveListIntByIdx(std::span<const int> list, int value);
    /// Whether two fingers have spread.
    static bool isEnlarge(Vec2 old1, Vec2 old2, Vec2 new1, Vec2 new2);
    static bool IsVisible(const Bounds& bounds, const Camera& camera);
    /// Ahead of the main camera and inside its picture.
    static bool IsInView(Vec3 position);
};

}  // namespace qv
