#pragma once

#include "engine/core/SceneObject.h"

namespace qv {

/// Marks a dropped object and flies it, in an arc, to where it will rest.
class Toss : public Component {
public:
    void launch(Vec3 target, float yaw);
};

}  // namespace qv
