#pragma once

#include "engine/render/SurfaceRenderer.h"

namespace qv {

/// Draws a mesh that follows its bones.
class SkinnedMeshRenderer : public SurfaceRenderer {
public:
    /// Generous: it holds any pose around the first bone, and so follows a ragdoll too.
    Bounds bounds() const override;
    Vec3 vertexPosition(std::uint32_t index) const override;
    /// Every vertex as it is now, in the world.
    void pose(std::vector<Vec3>& positions, std::vector<Vec3>* normals = nullptr) const;

    std::vector<Handle<SceneObject>> bones;

private:
    Mat4 boneMatrix(std::size_t bone) const;
};

}  // namespace qv
