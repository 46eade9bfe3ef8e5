#pragma once

#include <recastnavigation/DetourCrowd.h>

#include <vector>

#include "engine/core/Layers.h"
#include "engine/navigation/CrowdMember.h"
#include "engine/navigation/WalkMesh.h"

namespace qv {

inline Vec3 load(const float (&native)[3]) {
    return {native[0], native[1], native[2]};
}

inline void store(Vec3 vector, float (&native)[3]) {
    std::copy_n(&vector.x, 3, native);
}

/// Steers the agents on one mesh past each other and the obstacles. For the sources of this folder only.
class Crowd {
public:
    /// `groundLayers` hold the colliders that the mesh was built from.
    Crowd(WalkMesh& mesh, LayerMask groundLayers);
    ~Crowd();

    /// All that are running, whether or not a crowd has admitted them yet.
    static std::vector<CrowdMember*>& members();

    const WalkMesh& mesh() const { return mesh_; }
    LayerMask groundLayers() const { return groundLayers_; }

    dtCrowdAgent* admit(CrowdMember& member);
    void release(CrowdMember& member);
    void update(float seconds);

private:
    const WalkMesh& mesh_;
    LayerMask groundLayers_;
    dtCrowd native_;
};

}  // namespace qv
