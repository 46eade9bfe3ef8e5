/*
 * Describes a sphere to the collider base at a given scale.
 */
#include "engine/physics/SphereCollider.h"

namespace qv {

QV_COMPONENT(SphereCollider, Collider) {
    fields.add("center", &SphereCollider::center).add("radius", &SphereCollider::radius);
}

ColliderShape SphereCollider::shapeAt(Vec3 scale) const {
    // Absolute values let mirrored scales count: (1, -3, 2) multiplies the radius by 3.
    const float largest = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    return {ColliderShape::Kind::Sphere, center * scale, Vec3(radius * largest)};
}

}  // namespace qv
