#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace qv::bake {

inline constexpr int kNoBone = -1;

struct Vertex {
    Vec3 position = kZero;
    Vec3 normal = kUp;
    Vec2 uv{0};
    Vec2 lightMapUv{0};
    /// Linear; alpha is gloss, sway or opacity, as the material has it.
    Vec4 color{1};
    /// The nodes that carry the vertex; a second one takes half of it.
    std::array<int, 2> bones{kNoBone, kNoBone};

    bool operator==(const Vertex&) const = default;
};

/// Triangles of one material. The cross product of a triangle's first two edges points outward.
struct Primitive {
    std::string material;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;

    void add(const std::array<Vertex, 3>& triangle);
};

/// A flat polygon, convex or not.
struct Face {
    std::vector<Vertex> corners;
    Vec3 normal = kUp;
};

/// Triangles, grouped by material.
struct Mesh {
    std::vector<Primitive> primitives;

    Primitive& primitiveOf(const std::string& material);
    void add(const Face& face, const std::string& material);
    /// Lets triangles share their equal vertices.
    void weld();

    Bounds bounds() const;
    size_t triangleCount() const;
};

}  // namespace qv::bake
