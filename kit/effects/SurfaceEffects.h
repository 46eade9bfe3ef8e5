#pragma once

#include "engine/physics/Physics.h"

namespace qv {

/// What is seen and heard when something meets a surface, by what the surface is made of. The resources are named
/// after the surface; one that a surface lacks is left out.
class SurfaceEffects {
public:
    /// Dust or sparks, a sound and, on request, a hole.
    static void impact(const RayHit& hit, bool leavesHole);
    static void footstep(Surface surface, const SceneObject& walker, float volume);
};

}  // namespace qv
