#pragma once

#include <string_view>

#include "engine/core/Layers.h"
#include "engine/core/Math.h"

namespace qv {

class SceneObject;

/// The casts that creatures and the battle scene share.
class PhysicsUtil {
public:
    /// What blocks a line of sight: ground, buildings, props, trees and big props.
    static const LayerMask layers;
    /// What a cast meets when it names no layers: all but the objects that ask to be passed through.
    static const LayerMask defaultLayers;

    /// Whether something on the default layer lies within `maxDistance` straight below.
    static bool rastToGround(Vec3 pos, float maxDistance);
    /// The point hit, or the zero vector.
    static Vec3 getPointByRayToGround(Vec3 pos, Vec3 direction, int maxDistance, LayerMask layer);
    /// Whether an obstacle stands between two points, both raised by `offsetY`.
    static bool checkColliderByRayToPoint(Vec3 srcPos, Vec3 targetPos, float offsetY);
    /// The first object between the raised source and the target; null when there is none or it has the tag `igoneObj`.
    static SceneObject* getColliderObjByRayToPoint(Vec3 srcPos, Vec3 targetPos, float offsetY,
                                                   std::string_view igoneObj);
};

}  // namespace qv
