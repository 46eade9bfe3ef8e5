#pragma once

#include <span>
#include <vector>

#include "engine/assets/Mesh.h"

namespace qv {

/// One section of a rigid mesh, cut into small groups of neighbouring triangles. Leaving out a group that is out of
/// view, or a triangle that faces away, costs a fraction of sending it.
class Clusters {
public:
    struct Cluster {
        Bounds bounds;
        std::uint32_t first = 0;
        std::uint32_t count = 0;
    };

    Clusters(const Mesh& mesh, const Mesh::Section& section);

    const std::vector<Cluster>& all() const { return clusters_; }

    /// `eye` is in the mesh's space: a point (w = 1) or the direction that a parallel view comes from (w = 0).
    /// All zeros sees both sides.
    void appendFacing(const Cluster& cluster, Vec4 eye, std::vector<std::uint32_t>& indices) const;

private:
    struct Triangle {
        Vec4 plane;
        std::uint32_t corners[3];
    };

    void split(const Mesh& mesh, std::span<Triangle> triangles);

    std::vector<Triangle> triangles_;
    std::vector<Cluster> clusters_;
};

}  // namespace qv
