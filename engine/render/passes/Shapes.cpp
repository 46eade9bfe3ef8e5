/*
 * Merges the meshes of many renderers into one list of world positions and one of triangle
 * indices. Adding a renderer places its vertices in the world, then keeps the triangles of its
 * solid sections that face the eye. Adding only appends, so a new gathering starts with a clear.
 */
#include "engine/render/passes/Shapes.h"

#include "engine/core/SceneObject.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace qv {

// Sections beyond the list share its last material: with two materials, section 5 takes index 1.
// The list must not be empty, or the size less one wraps round.
const Material& materialOf(const SurfaceRenderer& renderer, std::size_t section) {
    const std::vector<MaterialPtr>& materials = renderer.sharedMaterials();
    return *materials[std::min(section, materials.size() - 1)];
}

bool isSolid(const Material& material) {
    switch (material.shader()) {
        case Shader::Glass:
        case Shader::Blended:
        case Shader::Additive:
        case Shader::Decal:
        case Shader::Water:
        case Shader::Projection: return false;
        default: return true;
    }
}

void appendFacing(std::span<const Vec3> positions, std::span<const std::uint32_t> corners, Vec4 eye,
                  std::uint32_t offset, std::vector<std::uint32_t>& indices) {
    std::size_t end = indices.size();
    indices.resize(end + corners.size());
    for (std::size_t i = 0; i + 2 < corners.size(); i += 3) {
        const Vec3 anchor = positions[corners[i]];
        const Vec3 normal = glm::cross(positions[corners[i + 1]] - anchor, positions[corners[i + 2]] - anchor);
        for (std::size_t k = 0; k < 3; ++k) indices[end + k] = corners[i + k] + offset;
        // A triangle is written before it is tested; one that faces away is overwritten by the
        // next or cut off by the final resize. With `eye.w` at 0 the eye is a direction, at 1 a
        // point.
        end += glm::dot(normal, Vec3(eye) - anchor * eye.w) >= 0 ? 3 : 0;
    }
    indices.resize(end);
}

void Shapes::clear() {
    positions.clear();
    indices.clear();
}

void Shapes::add(const SurfaceRenderer& renderer, Vec4 eye) {
    const Mesh& mesh = *renderer.mesh;
    if (const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(&renderer)) {
        skinned->pose(placed_);
    } else {
        const Mat4 toWorld = renderer.object().worldMatrix();
        placed_.resize(mesh.positions.size());
        std::ranges::transform(mesh.positions, placed_.begin(),
                               [&](Vec3 local) { return Vec3(toWorld * Vec4(local, 1)); });
    }
    if (placed_.size() != mesh.positions.size()) return;
    for (std::size_t section = 0; section < mesh.sections.size(); ++section) {
        const Material& material = materialOf(renderer, section);
        if (!isSolid(material) || material.values.cutoff > 0) continue;
        const auto corners =
            std::span(mesh.indices).subspan(mesh.sections[section].firstIndex, mesh.sections[section].indexCount);
        // The offset is the count of positions held before this mesh, so its own may be inserted
        // only after the loop.
        appendFacing(placed_, corners, eye, static_cast<std::uint32_t>(positions.size()), indices);
    }
    positions.insert(positions.end(), placed_.begin(), placed_.end());
}

}  // namespace qv
