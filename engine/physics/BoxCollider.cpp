/*
 * Describes a box, scaled, as a collider shape.
 */
#include "engine/physics/BoxCollider.h"

namespace qv {

QV_COMPONENT(BoxCollider, Collider) {
    fields.add("center", &BoxCollider::center).add("size", &BoxCollider::size);
}

ColliderShape BoxCollider::shapeAt(Vec3 scale) const {
    // Half extents stay positive under mirroring: size 2 at scale -3 gives 3.
    return {ColliderShape::Kind::Box, center * scale, glm::abs(size * scale) / 2.f};
}

}  // namespace qv
