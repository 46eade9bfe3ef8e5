#pragma once

#include <vector>

#include "engine/core/SceneObject.h"

namespace qv {

class ColliderProxy;

/// Makes the colliders on its object's descendants free until they are asked for: hit boxes on animated bones.
///
/// Casts and overlaps find them, looking only when they reach the group's sphere, which must hold every pose. They
/// block no body or controller and enter no trigger. Colliders on the group's own object are ordinary ones.
class ColliderGroup : public Component {
public:
    Vec3 center{0, 1, 0};
    float radius = 1.5f;

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;

    std::vector<ColliderProxy*> members_;
};

}  // namespace qv
