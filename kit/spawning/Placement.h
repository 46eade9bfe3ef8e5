#pragma once

#include "engine/core/Math.h"

namespace qv {

/// Where something spawns, and which way it faces.
struct Placement {
    Vec3 position = kZero;
    Quat rotation = kNoRotation;
};

}  // namespace qv
