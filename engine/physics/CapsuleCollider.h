#pragma once

#include "engine/physics/Collider.h"

namespace qv {

/// A capsule along its object's y axis.
class CapsuleCollider : public Collider {
public:
    Vec3 center = kZero;
    float radius = 0.5f;
    /// From tip to tip.
    float height = 2;

protected:
    ColliderShape shapeAt(Vec3 scale) const override;
};

}  // namespace qv
