#pragma once

#include <array>
#include <string>
#include <vector>

#include "tools/bake/map/MapMaterial.h"
#include "tools/bake/model/Shapes.h"

namespace qv::bake {

using Triangle = std::array<Vertex, 3>;

/// Points along the triangle's front, and is as long as twice its area.
inline Vec3 areaVectorOf(const Triangle& t) {
    return glm::cross(t[1].position - t[0].position, t[2].position - t[0].position);
}

/// A piece of a map's surface that has one rectangle of the light map: the faces of a shape that share a plane, or a
/// whole terrain.
struct Patch {
    /// A place on the patch at which light is measured.
    struct Point {
        /// A hair above the surface.
        Vec3 position = kZero;
        Vec3 normal = kUp;
    };

    std::vector<Triangle> triangles;
    const MapMaterial* material = nullptr;
    std::string layer;
    /// Whoever sees its back is inside a solid.
    bool hasInside = true;
    bool castsShadow = true;
    /// Scales the sharpness of its light.
    float detail = 1;

    /// The rectangle that holds it, in space.
    Vec3 corner = kZero;
    Vec3 across = kRight;
    Vec3 along = kForward;
    Vec2 size{0};

    /// False once it is known that no player can see it; it is then left out of the model.
    bool isSeen = true;
    /// Its rectangle of the light map; empty when it has none.
    glm::ivec2 firstTexel{0};
    glm::ivec2 texels{0};

    Bounds bounds() const;
    /// In metres from the rectangle's corner.
    Vec2 flatten(Vec3 position) const;
    /// Row by row, a grid whose outermost points lie on the rectangle's rim. A point that misses the triangles moves
    /// onto the nearest one; one far from them all has no normal.
    std::vector<Point> grid(glm::ivec2 counts) const;
    /// How many points each way keep neighbours at most `spacing` apart.
    glm::ivec2 gridCounts(float spacing) const;
};

/// Cuts a visible shape into patches, and lays its texture along each flat face.
std::vector<Patch> patchesOf(const Shape& shape, const MapMaterial& material);

}  // namespace qv::bake
