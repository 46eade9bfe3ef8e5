/*
 * Describes an upright capsule, scaled, by its half width and half height.
 */
#include "engine/physics/CapsuleCollider.h"

namespace qv {

QV_COMPONENT(CapsuleCollider, Collider) {
    fields.add("center", &CapsuleCollider::center)
        .add("radius", &CapsuleCollider::radius)
        .add("height", &CapsuleCollider::height);
}

ColliderShape CapsuleCollider::shapeAt(Vec3 scale) const {
    // The cross-section stays round, so the larger sideways scale wins.
    const float halfWidth = radius * std::max(std::abs(scale.x), std::abs(scale.z));
    // Never flatter than a sphere: radius 0.5 with height 0.6 gives 0.5, not 0.3.
    const float halfHeight = std::max(halfWidth, height * std::abs(scale.y) / 2);
    return {ColliderShape::Kind::Capsule, center * scale, {halfWidth, halfHeight, halfWidth}};
}

}  // namespace qv
