/*
 * Places a rigid mesh in the world by its object's transform, for its bounds and single vertices.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Fields.h"

namespace qv {

QV_COMPONENT(MeshRenderer, SurfaceRenderer) {}

Bounds MeshRenderer::bounds() const {
    if (!mesh) return {};
    // The bounds are worked out again only after the object has moved or been given another mesh.
    if (boundedMesh_ != mesh.get() || boundedMove_ != object().moveCount()) {
        boundedMesh_ = mesh.get();
        boundedMove_ = object().moveCount();
        bounds_ = mesh->bounds.transformed(object().worldMatrix());
    }
    return bounds_;
}

Vec3 MeshRenderer::vertexPosition(std::uint32_t index) const {
    return object().toWorldPoint(mesh->positions[index]);
}

}  // namespace qv
