#pragma once

#include <span>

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
    /// Each bone's matrix from the mesh's pose to the world's, as it is now.
    void boneMatrices(std::vector<Mat4>& matrices) const;
    /// Every vertex of `mesh` placed by `bones` (as `boneMatrices` gives them). It reads nothing but its arguments, and
    /// so can run on any thread.
    static void pose(const Mesh& mesh, std::span<const Mat4> bones, std::vector<Vec3>& positions,
                     std::vector<Vec3>* normals);

    std::vector<Handle<SceneObject>> bones;

private:
    Mat4 boneMatrix(std::size_t bone) const;
};

}  // namespace qv
