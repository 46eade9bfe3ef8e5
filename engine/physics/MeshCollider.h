#pragma once

#include <string>

#include "engine/physics/Collider.h"

namespace qv {

/// The triangles of a model, solid from both sides. On a rigid body it becomes their convex hull.
class MeshCollider : public Collider {
public:
    /// A model's resource path. Without one it takes the mesh that its own object draws.
    std::string mesh;
    /// Narrows the model down to one node and what lies beneath it.
    std::string node;

protected:
    ColliderShape shapeAt(Vec3 scale) const override;
};

}  // namespace qv
