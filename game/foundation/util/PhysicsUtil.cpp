/*
 * Wraps the engine's ray and line casts with the layer masks the game uses. Rays take a start and
 * a direction, lines take two end points, and each function reduces the hit to a flag, a point or
 * an object.
 */
#include "game/foundation/util/PhysicsUtil.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "kit/events/qx_Layer.h"

namespace qv {

// constinit makes both masks ready before any dynamic initialization can read them.
constinit const LayerMask PhysicsUtil::layers =
    LayerMask::of(qx_Layer::Ground, qx_Layer::Building, qx_Layer::Props, qx_Layer::Tree, qx_Layer::BigProps);
constinit const LayerMask PhysicsUtil::defaultLayers = ~LayerMask::of(qx_Layer::IgnoreRaycast);

bool PhysicsUtil::rastToGround(Vec3 pos, float maxDistance) {
    return physics::castRay({pos, -kUp}, maxDistance, LayerMask::of(qx_Layer::Default)).has_value();
}

Vec3 PhysicsUtil::getPointByRayToGround(Vec3 pos, Vec3 direction, int maxDistance, LayerMask layer) {
    const auto hit = physics::castRay({pos, normalized(direction)}, static_cast<float>(maxDistance), layer);
    return hit ? hit->point : kZero;
}

bool PhysicsUtil::checkColliderByRayToPoint(Vec3 srcPos, Vec3 targetPos, float offsetY) {
    // Raising both ends equally keeps the line parallel to the one between the points.
    return physics::castLine(srcPos + kUp * offsetY, targetPos + kUp * offsetY, layers).has_value();
}

SceneObject* PhysicsUtil::getColliderObjByRayToPoint(Vec3 srcPos, Vec3 targetPos, float offsetY,
                                                     std::string_view igoneObj) {
    // Only the source is raised, so the line slopes to the target itself. If the object hit has
    // the ignored tag, no further object behind it is sought.
    const auto hit = physics::castLine(srcPos + kUp * offsetY, targetPos, defaultLayers);
    return hit && hit->object().tag() != igoneObj ? &hit->object() : nullptr;
}

}  // namespace qv
