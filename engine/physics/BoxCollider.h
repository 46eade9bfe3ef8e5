#pragma once

#include "engine/physics/Collider.h"

namespace qv {

/// A box along its object's axes.
class BoxCollider : public Collider {
public:
    Vec3 center = kZero;
    Vec3 size = kOne;

protected:
    ColliderShape shapeAt(Vec3 scale) const override;
};

}  // namespace qv
