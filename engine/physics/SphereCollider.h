#pragma once

#include "engine/physics/Collider.h"

namespace qv {

/// A sphere, which grows with the largest of its object's scales.
class SphereCollider : public Collider {
public:
    Vec3 center = kZero;
    float radius = 0.5f;

protected:
    ColliderShape shapeAt(Vec3 scale) const override;
};

}  // namespace qv
