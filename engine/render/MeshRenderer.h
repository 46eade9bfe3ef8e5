#pragma once

#include "engine/render/SurfaceRenderer.h"

namespace qv {

/// Draws a rigid mesh at its object's place.
class MeshRenderer : public SurfaceRenderer {
public:
    Bounds bounds() const override;
    Vec3 vertexPosition(std::uint32_t index) const override;

private:
    mutable Bounds bounds_;
    mutable const Mesh* boundedMesh_ = nullptr;
    mutable std::uint32_t boundedMove_ = 0;
};

}  // namespace qv
