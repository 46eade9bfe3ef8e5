#pragma once

#include <span>
#include <vector>

#include "engine/render/SurfaceRenderer.h"

namespace qv {

/// The material that draws one section of a renderer's mesh.
const Material& materialOf(const SurfaceRenderer& renderer, std::size_t section);
bool isSolid(const Material& material);

/// Appends the triangles among `corners` that face `eye` (see `Clusters::appendFacing`), with `offset` added to each
/// index.
void appendFacing(std::span<const Vec3> positions, std::span<const std::uint32_t> corners, Vec4 eye,
                  std::uint32_t offset, std::vector<std::uint32_t>& indices);

/// The bare shapes of many renderers, in the world, to be drawn at once.
struct Shapes {
    void clear();
    /// Takes its solid triangles that face `eye`.
    void add(const SurfaceRenderer& renderer, Vec4 eye);

    std::vector<Vec3> positions;
    std::vector<std::uint32_t> indices;

private:
    std::vector<Vec3> placed_;
};

}  // namespace qv
