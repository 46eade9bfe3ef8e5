#pragma once

#include "engine/assets/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Running.h"

namespace qv {

class LodGroup;

/// What rigid and skinned meshes have in common.
class SurfaceRenderer : public Listed<SurfaceRenderer, Renderer> {
public:
    /// Where one of the mesh's vertices is now, in the world.
    virtual Vec3 vertexPosition(std::uint32_t index) const = 0;

    MeshPtr mesh;
    /// A surface with a light map casts none whatever this says: its shadow is baked.
    bool castShadows = true;

    /// Set by the group that shows it at one level of detail.
    Handle<LodGroup> lodGroup;
    int lodLevel = 0;
};

}  // namespace qv
