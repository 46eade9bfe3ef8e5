#pragma once

#include "engine/physics/Physics.h"
#include "kit/effects/SoundSet.h"

namespace qv {

/// What is seen and heard when something meets a surface, by what the surface is made of. The resources are named
/// after the surface ("Prefab/Effect/ImpactWood", "Prefab/Effect/HoleWood", "Audio/Impact/Wood1" ...); one that a
/// surface lacks is left out.
class SurfaceEffects {
public:
    /// Dust or sparks, a sound and, on request, a hole. A hole in something that moves goes with it.
    static void impact(const RayHit& hit, bool leavesHole);
    static void footstep(Surface surface, const SceneObject& walker, float volume);
    /// The variants of a step on the surface; none for `Surface::None`.
    static const SoundSet& footstepSounds(Surface surface);
    /// Takes away the holes in an object and all beneath it.
    static void removeHoles(const SceneObject& within);
};

}  // namespace qv
